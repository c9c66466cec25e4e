/*
 * Tests ParseWindowDefinitions, which turns line-based definition text into WindowDefinition
 * records or stops at the first fault with an error naming its line. Lines builds the text from a
 * list, and Parsed runs the parser and turns a failure into a failed expectation that shows the
 * error message. One large text exercises every control kind and most settings. Two tests cover
 * per-window numbering and comment lines, and a table of faulty texts checks the line number and
 * reason in each error.
 */
#include "window/window_definitions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace {

// Definition texts as the build stores them: every line ends in a line break.
std::string Lines(std::initializer_list<const char*> lines, const char* lineEnd = "\n") {
    std::string text;
    for (const char* line : lines) {
        text += line;
        // Every line, the last one included, gets lineEnd, so a text never ends in an unterminated
        // line.
        text += lineEnd;
    }
    return text;
}

std::vector<WindowDefinition> Parsed(const std::string& text) {
    std::string error;
    auto windows = ParseWindowDefinitions(text, error);
    // Reports the parser's message but goes on, so the caller's size ASSERT stops the test on the
    // empty result.
    EXPECT_TRUE(windows.has_value()) << error;
    return windows.value_or(std::vector<WindowDefinition>{});
}

TEST(WindowDefinitionsTest, ReadsAWindowWithEveryKindOfControlAndKeepsTheDefaultsOfWhatIsLeftOut) {
    // CR LF line ends, comments and blank lines, as an editor on Windows may leave them.
    const std::string text = Lines(
        {
            "# the program's windows",
            "",
            "window 7 \"主窗口\"",
            "    size 300 200",
            "    \t",
            "    stored-position -20 30",
            "    maximize-box no",
            // A '#' inside a quoted text starts no comment; \" and \\ stand for " and \.
            R"(    title "#1 \"main\" C:\\dir\\")",
            "control 11 WindowEx \"Frame\"",
            "    place 0 0 48 48",
            "    # a comment between the settings of a control",
            "control 12 ButtonEx \"Go\"",
            "    place 40 121 200 112",
            "    caption \"变  身\"",
            "    font \"Arial\" 16 bold italic",
            "    skin 101",
            "control 13 LabelEx \"Status\"",
            // A character beyond the 16-bit range becomes a surrogate pair.
            "    text \"宋体 \xF0\x9D\x84\x9E\"",
            "    align 5",
            // A control's place may come after its other settings.
            "    place 16 69 544 32",
            "    background 1 2 3 4",
            "    hover-colours off",
            "    opacity 128",
            "    visible no",
            "control 14 ProgressbarEx \"Bar\"",
            "    place 14 37 544 24",
            "    range 10 50",
            "    position 20",
            "on 12 0 OnGo",
            "on 13 4 OnStatusPressed",
            "on 13 6 OnStatusDoubleClicked",
        },
        "\r\n");
    const std::vector<WindowDefinition> windows = Parsed(text);
    ASSERT_EQ(windows.size(), 1u);
    const WindowDefinition& window = windows[0];
    EXPECT_EQ(window.number, 7);
    // The quoted window name is decoded from UTF-8 into the wide string.
    EXPECT_EQ(window.name, L"主窗口");
    EXPECT_EQ(window.width, 300);
    EXPECT_EQ(window.height, 200);
    EXPECT_EQ(window.storedLeft, -20);
    EXPECT_EQ(window.storedTop, 30);
    EXPECT_FALSE(window.centred);
    // No line sets the border, the minimize box or the system menu, so these check the parser's
    // defaults; only maximize-box no changes one.
    EXPECT_EQ(window.border, WindowBorder::Fixed);
    EXPECT_TRUE(window.minimizeBox);
    EXPECT_FALSE(window.maximizeBox);
    EXPECT_TRUE(window.systemMenu);
    EXPECT_EQ(window.title, LR"(#1 "main" C:\dir\)");

    ASSERT_EQ(window.controls.size(), 4u);
    const std::vector<std::int32_t> order{window.controls[0].number, window.controls[1].number,
                                          window.controls[2].number, window.controls[3].number};
    // Controls keep the order of their control lines.
    EXPECT_EQ(order, (std::vector<std::int32_t>{11, 12, 13, 14}));

    const ControlDefinition& frame = window.controls[0];
    EXPECT_EQ(frame.name, L"Frame");
    // The trailing 255 is what a control gets without an opacity line; the label below shows
    // visible no and opacity 128 landing in the same fields.
    EXPECT_EQ(frame.place, (ControlPlace{0, 0, 48, 48, true, true, 255}));
    const auto* frameSettings = std::get_if<WindowExSettings>(&frame.settings);
    ASSERT_NE(frameSettings, nullptr);
    // A frame with only a place line must keep every setting of a default-constructed
    // WindowExSettings.
    const WindowExSettings kitFrame;
    EXPECT_EQ(frameSettings->caption, kitFrame.caption);
    EXPECT_EQ(frameSettings->programIcon, kitFrame.programIcon);
    EXPECT_EQ(frameSettings->captionStyle, kitFrame.captionStyle);
    EXPECT_EQ(frameSettings->borderType, kitFrame.borderType);
    EXPECT_EQ(frameSettings->windowOpacity, kitFrame.windowOpacity);
    EXPECT_EQ(frameSettings->captionButtons, kitFrame.captionButtons);

    const ControlDefinition& button = window.controls[1];
    EXPECT_EQ(button.name, L"Go");
    EXPECT_EQ(button.place, (ControlPlace{40, 121, 200, 112, true, true, 255}));
    const auto* buttonSettings = std::get_if<ButtonExSettings>(&button.settings);
    ASSERT_NE(buttonSettings, nullptr);
    EXPECT_EQ(buttonSettings->caption, L"变  身");
    TextStyle boldItalic;
    boldItalic.face = L"Arial";
    boldItalic.pixels = 16;
    boldItalic.bold = true;
    boldItalic.italic = true;
    // The font line's quoted face, its size, and the bold and italic words all land in one
    // TextStyle.
    EXPECT_EQ(buttonSettings->captionStyle, boldItalic);

    const ControlDefinition& label = window.controls[2];
    EXPECT_EQ(label.name, L"Status");
    // Its place line came after its other settings and still fills the place, together with
    // visible and opacity.
    EXPECT_EQ(label.place, (ControlPlace{16, 69, 544, 32, false, true, 128}));
    const auto* labelSettings = std::get_if<LabelExSettings>(&label.settings);
    ASSERT_NE(labelSettings, nullptr);
    EXPECT_EQ(labelSettings->text, L"宋体 \xD834\xDD1E");
    EXPECT_EQ(labelSettings->alignment, 5);
    EXPECT_EQ(labelSettings->background, (Rgba{1, 2, 3, 4}));
    // Word wrap and style have no line in the text, so they stay at the LabelExSettings defaults.
    EXPECT_EQ(labelSettings->wordWrap, LabelExSettings{}.wordWrap);
    EXPECT_EQ(labelSettings->style, TextStyle{});

    const ControlDefinition& bar = window.controls[3];
    const auto* barSettings = std::get_if<ProgressbarExSettings>(&bar.settings);
    ASSERT_NE(barSettings, nullptr);
    EXPECT_EQ(bar.name, L"Bar");
    // The range line sets minimum and maximum; the position 20 lies inside that range.
    EXPECT_EQ(barSettings->position, 20);
    EXPECT_EQ(barSettings->minimum, 10);
    EXPECT_EQ(barSettings->maximum, 50);
    EXPECT_EQ(barSettings->vertical, ProgressbarExSettings{}.vertical);
    EXPECT_EQ(barSettings->reversed, ProgressbarExSettings{}.reversed);

    // Bindings keep file order and are not grouped by control.
    ASSERT_EQ(window.events.size(), 3u);
    EXPECT_EQ(window.events[0].control, 12);
    EXPECT_EQ(window.events[0].event, 0);
    EXPECT_EQ(window.events[0].handler, "OnGo");
    EXPECT_EQ(window.events[1].control, 13);
    EXPECT_EQ(window.events[1].event, 4);
    EXPECT_EQ(window.events[1].handler, "OnStatusPressed");
    EXPECT_EQ(window.events[2].event, 6);
    EXPECT_EQ(window.events[2].handler, "OnStatusDoubleClicked");
}

TEST(WindowDefinitionsTest, ControlNumbersAndBindingsBelongToTheirOwnWindow) {
    // Both windows use control number 5 for different kinds, and the parser must accept this.
    const std::string text = Lines({
        "window 1 \"First\"",
        "    size 10 10",
        "control 5 LabelEx \"Same number\"",
        "    place 0 0 1 1",
        "window 2 \"Second\"",
        "    size 20 20",
        "control 5 ButtonEx \"Same number\"",
        "    place 0 0 1 1",
        "on 5 0 OnClicked",
    });
    const std::vector<WindowDefinition> windows = Parsed(text);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].events.size(), 0u);
    ASSERT_EQ(windows[1].events.size(), 1u);
    // The binding after window 2 attaches to window 2 only.
    EXPECT_EQ(windows[1].events[0].handler, "OnClicked");

    // A label's press event, bound in the second window, finds no label there.
    std::string error;
    // Event 4 is bound on control 5, which is a ButtonEx in window 2. The text fails even though
    // control 5 in window 1 is a label.
    EXPECT_FALSE(ParseWindowDefinitions(text + "on 5 4 OnPressed\n", error).has_value());
}

TEST(WindowDefinitionsTest, CommentLinesMayHoldAnyText) {
    // A comment is not read: a quote that it leaves open or bytes that are not UTF-8 are no fault.
    const std::string text = Lines({
        "# the caption reads \"Quillmere",
        "window 1 \"Main\"",
        "    # size \"300",
        "    size 300 200",
        "\t# \xFF\xFE",
    });
    // The commented size line with its open quote is skipped, and the real size line gives the
    // width.
    const std::vector<WindowDefinition> windows = Parsed(text);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].width, 300);
}

// The start of a valid window, to which a case adds its faulty lines: a label at line 3.
constexpr const char* kWindow = "window 1 \"Main\"";
constexpr const char* kSize = "    size 300 200";
constexpr const char* kLabel = "control 7 LabelEx \"Status\"";
constexpr const char* kLabelPlace = "    place 10 10 200 20";

struct FaultCase {
    // Printed with any failed expectation to tell the rows apart.
    const char* what;
    std::initializer_list<const char*> lines;
    int line;            // the line that the fault is on
    const char* reason;  // a part of what the message says about it
};

TEST(WindowDefinitionsTest, NamesTheLineAndTheReasonOfTheFirstFault) {
    // Some rows show where a fault is charged. A window without size is charged to its window
    // line, even when the fault is found only at the next window or at the end. A control without
    // place is charged to its control line, and a duplicate number to its second use. A wrong
    // binding is charged to its own line even when valid controls follow. A skin of the wrong kind
    // names the skin that kind takes: 100 for WindowEx, 101 for ButtonEx and 110 for
    // ProgressbarEx.
    const FaultCase cases[] = {
        {"unknown window setting", {kWindow, kSize, "    colour 1 2 3"}, 3, "colour"},
        {"unknown control setting", {kWindow, kSize, kLabel, kLabelPlace, "    caption \"x\""}, 5, "caption"},
        {"window setting below a control", {kWindow, kSize, kLabel, kLabelPlace, "    title \"x\""}, 5, "title"},
        {"unknown kind", {kWindow, kSize, "control 8 TreeView \"Tree\""}, 3, "TreeView"},
        {"quoted text not closed", {kWindow, kSize, kLabel, kLabelPlace, "    text \"Ready"}, 5, "not closed"},
        {"quoted text closed by an escaped quote", {kWindow, kSize, "    title \"C:\\\"", kLabel}, 3, "not closed"},
        {"invalid UTF-8", {kWindow, kSize, kLabel, kLabelPlace, "    text \"\xC3\x28\""}, 5, "UTF-8"},
        {"truncated UTF-8", {kWindow, kSize, "    title \"ab\xE5\xAE\"", kLabel}, 3, "UTF-8"},
        {"colour 256", {kWindow, kSize, kLabel, kLabelPlace, "    text-colour 0 256 0"}, 5, "range"},
        {"align 9", {kWindow, kSize, kLabel, kLabelPlace, "    align 9"}, 5, "range"},
        {"opacity -1", {kWindow, kSize, kLabel, kLabelPlace, "    opacity -1"}, 5, "range"},
        {"number beyond 32 bits", {"window 4294967297 \"Main\"", kSize}, 1, "4294967297"},
        {"word for a number", {kWindow, "    size 300 wide"}, 2, "wide"},
        {"number with a tail", {kWindow, "    size 300 200px"}, 2, "200px"},
        {"quoted text for a word", {kWindow, kSize, kLabel, kLabelPlace, "    word-wrap \"on\""}, 5, "quoted"},
        {"quoted text for a number", {kWindow, "    size \"300\" 200"}, 2, "quoted"},
        {"word for a quoted text", {kWindow, kSize, kLabel, kLabelPlace, "    text Ready"}, 5, "quoted"},
        {"word for a window name", {"window 1 Main", kSize}, 1, "quoted"},
        {"trailing value", {kWindow, kSize, kLabel, kLabelPlace, "    align 4 5"}, 5, "'5'"},
        {"trailing value of a binding", {kWindow, kSize, kLabel, kLabelPlace, "on 7 4 OnPressed now"}, 5, "now"},
        {"missing value", {kWindow, "    size 300"}, 2, "missing"},
        {"setting before any window", {"# no window yet", kSize, kWindow}, 2, "before"},
        {"binding before any window", {"on 7 4 OnPressed", kWindow, kSize}, 1, "before"},
        {"window without size, another following",
         {kWindow, "    title \"x\"", "window 2 \"Other\"", kSize},
         1,
         "size"},
        {"last window without size", {kWindow, kLabel, kLabelPlace}, 1, "size"},
        {"control without place",
         {kWindow, kSize, kLabel, "    text \"x\"", "control 8 ButtonEx \"B\"", kLabelPlace},
         3,
         "place"},
        {"duplicate window number", {kWindow, kSize, "window 1 \"Again\"", kSize}, 3, "twice"},
        {"duplicate control number", {kWindow, kSize, kLabel, kLabelPlace, "control 7 ButtonEx \"Again\""}, 5, "twice"},
        {"binding to a missing control", {kWindow, kSize, kLabel, kLabelPlace, "on 8 4 OnPressed"}, 5, "control 8"},
        {"binding to a missing control, another window following",
         {kWindow, kSize, "on 8 4 OnPressed", kLabel, kLabelPlace, "window 2 \"Other\"", kSize},
         3,
         "control 8"},
        {"click bound on a label", {kWindow, kSize, kLabel, kLabelPlace, "on 7 0 OnClicked"}, 5, "event 0"},
        {"press bound on a button",
         {kWindow, kSize, "control 8 ButtonEx \"B\"", kLabelPlace, "on 8 4 OnPressed", kLabel, kLabelPlace},
         5,
         "event 4"},
        {"click bound on a frame",
         {kWindow, kSize, "control 8 WindowEx \"F\"", kLabelPlace, "on 8 0 OnClicked", kLabel, kLabelPlace},
         5,
         "event 0"},
        {"click bound on a progress bar",
         {kWindow, kSize, "control 8 ProgressbarEx \"P\"", kLabelPlace, "on 8 0 OnClicked", kLabel, kLabelPlace},
         5,
         "event 0"},
        {"frame with the button skin",
         {kWindow, kSize, "control 8 WindowEx \"F\"", "    skin 101", kLabelPlace},
         4,
         "100"},
        {"button with the frame skin",
         {kWindow, kSize, "control 8 ButtonEx \"B\"", "    skin 100", kLabelPlace},
         4,
         "101"},
        {"progress bar with the button skin",
         {kWindow, kSize, "control 8 ProgressbarEx \"P\"", "    skin 101", kLabelPlace},
         4,
         "110"},
        {"hover colours on", {kWindow, kSize, kLabel, kLabelPlace, "    hover-colours on"}, 5, "hover"},
        {"a menu", {kWindow, kSize, "    menu main", kLabel, kLabelPlace}, 3, "menu"},
    };
    for (const FaultCase& fault : cases) {
        // Preset so that a parser that fails without writing a message cannot pass the starts_with
        // check.
        std::string error = "not set";
        const auto windows = ParseWindowDefinitions(Lines(fault.lines), error);
        EXPECT_FALSE(windows.has_value()) << fault.what;
        // Every message must open with "line N: ", with N counting from 1.
        const std::string line = "line " + std::to_string(fault.line) + ": ";
        EXPECT_TRUE(error.starts_with(line)) << fault.what << ": expected " << line << "..., got " << error;
        // Only a fragment of the message is checked, so the wording around it may change.
        EXPECT_NE(error.find(fault.reason), std::string::npos) << fault.what << ": " << error;
    }
}

}  // namespace

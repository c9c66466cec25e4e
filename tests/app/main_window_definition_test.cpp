/*
 * Reads the window definitions stored in the program's resources, parses them, and checks the
 * single main window against values written out here. The checks cover the window's size and
 * frame, its six controls in order with their kinds, numbers and places, the settings of each
 * control kind, and the three event bindings. SetUp parses the definitions anew for each test and
 * keeps the one window. SettingsOf then finds a control's settings by its number and by the
 * settings kind it expects. Each binding must also name a handler that the program actually
 * provides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/event_handlers.h"
#include "app/main_window.h"
#include "runtime/resource_bytes.h"
#include "runtime/resource_ids.h"
#include "window/window_definitions.h"

// The window definition that the program carries, read back from the resource the program reads it from. The
// expected values are written out here, not taken from the kit's defaults or the program's constants, so that a
// changed default shows, and so does a constant by which the code would address a control that is not there.

namespace {

// Widens one char to one wchar_t, which is correct only for ASCII text such as the site address
// macro.
std::wstring Widened(const char* ascii) {
    return std::wstring(ascii, ascii + std::strlen(ascii));
}

// "宋体" at `pixels`, regular, drawn at alpha 254 over a white glow at alpha 235.
TextStyle SongTi(int pixels, Rgba colour) {
    // Every field is set explicitly, so the equality checks catch a change in any field, not only
    // in those that differ from TextStyle's defaults.
    TextStyle style;
    style.face = L"宋体";
    style.pixels = pixels;
    style.bold = false;
    style.italic = false;
    style.underline = false;
    style.strikeout = false;
    style.colour = colour;
    style.alpha = 254;
    style.glow = Rgba{255, 255, 255, 235};
    return style;
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kGrey{128, 128, 128, 255};

// std::visit needs an overload callable with each alternative of the settings variant; the
// returned name makes a control of the wrong kind show up readably in a failure.
struct KindName {
    const char* operator()(const WindowExSettings&) const { return "WindowEx"; }
    const char* operator()(const ButtonExSettings&) const { return "ButtonEx"; }
    const char* operator()(const LabelExSettings&) const { return "LabelEx"; }
    const char* operator()(const ProgressbarExSettings&) const { return "ProgressbarEx"; }
};

class MainWindowDefinitionTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::span<const std::uint8_t> stored = ResourceBytes(RUNTIME_WINDOW_DEFINITIONS);
        // An empty span means the resource is absent, and the ASSERT in SetUp stops the test
        // before its body runs.
        ASSERT_FALSE(stored.empty()) << "no window definitions in the program's resources";
        std::string error;
        // The parser signals failure with an empty optional and puts the reason into error.
        auto windows = ParseWindowDefinitions(
            std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()), error);
        ASSERT_TRUE(windows.has_value()) << error;
        // Exactly one window is expected, and it is moved into window_ so the tests can read it.
        ASSERT_EQ(windows->size(), 1u);
        window_ = std::move(windows->front());
    }

    // The settings of control `number`, or nullptr when there is no such control of that kind.
    template <typename Settings>
    const Settings* SettingsOf(std::int32_t number) const {
        auto control = std::find_if(window_.controls.begin(), window_.controls.end(),
                                    [&](const ControlDefinition& c) { return c.number == number; });
        // Returns nullptr both when no control has the number and when the control holds settings
        // of another kind; if two controls shared a number, the first would be used.
        return control != window_.controls.end() ? std::get_if<Settings>(&control->settings) : nullptr;
    }

    WindowDefinition window_;
};

TEST_F(MainWindowDefinitionTest, WindowOpensCentredWithAFixedFrameAndTheTitleTheTaskBarShows) {
    EXPECT_EQ(window_.number, 1375797249);
    // kMainWindow must match the stored number, or code that addresses the window by this constant
    // would find nothing.
    EXPECT_EQ(kMainWindow, 1375797249);
    EXPECT_EQ(window_.name, L"MainWindow");
    EXPECT_EQ(window_.width, 566);
    EXPECT_EQ(window_.height, 312);
    EXPECT_EQ(window_.storedLeft, 50);
    EXPECT_EQ(window_.storedTop, 50);
    EXPECT_TRUE(window_.centred);
    EXPECT_EQ(window_.border, WindowBorder::Fixed);
    EXPECT_TRUE(window_.minimizeBox);
    EXPECT_FALSE(window_.maximizeBox);
    EXPECT_TRUE(window_.systemMenu);
    EXPECT_EQ(window_.title, L"123456");
}

TEST_F(MainWindowDefinitionTest, SixControlsInTheirCreationOrderAtTheirPlaces) {
    const struct {
        const wchar_t* name;
        const char* kind;
        std::int32_t number;
        std::int32_t constant;  // the program's name for it
        ControlPlace place;
    } expected[] = {
        {L"窗口EX1", "WindowEx", 369164290, kWindowFrame, {0, 0, 48, 48, true, true, 255}},
        {L"按钮_开启", "ButtonEx", 369164296, kApplyButton, {40, 121, 200, 112, true, true, 255}},
        {L"按钮_关闭", "ButtonEx", 369164297, kRestoreButton, {312, 121, 200, 112, true, true, 255}},
        {L"标签EX1", "LabelEx", 369164301, kSiteLink, {8, 272, 544, 32, true, true, 255}},
        {L"进度条EX1", "ProgressbarEx", 369172151, kProgressBar, {14, 37, 544, 24, true, true, 255}},
        {L"标签_进度", "LabelEx", 369172152, kProgressLabel, {16, 69, 544, 32, true, true, 255}},
    };
    ASSERT_EQ(window_.controls.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const ControlDefinition& control = window_.controls[index];
        // The index is attached to every failure inside the loop, so a mismatch names its control.
        SCOPED_TRACE(testing::Message() << "control " << index);
        EXPECT_EQ(control.name, expected[index].name);
        EXPECT_STREQ(std::visit(KindName{}, control.settings), expected[index].kind);
        EXPECT_EQ(control.number, expected[index].number);
        // Ties each program constant to a number that exists in the definition, so a constant for
        // a control that is not there fails.
        EXPECT_EQ(expected[index].constant, expected[index].number);
        EXPECT_EQ(control.place, expected[index].place);
    }
}

TEST_F(MainWindowDefinitionTest, FrameDrawsTheCaptionWithTheProgramIconAndTheKitsButtons) {
    const auto* frame = SettingsOf<WindowExSettings>(369164290);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->caption, L"Quillmere  --Norvale");
    EXPECT_TRUE(frame->programIcon);
    EXPECT_EQ(frame->captionStyle, SongTi(12, kBlack));
    EXPECT_EQ(frame->borderType, 3);
    EXPECT_EQ(frame->windowOpacity, 255);
    // All three caption buttons are listed, Maximize included, even though the window itself has
    // maximizeBox set to false.
    EXPECT_EQ(frame->captionButtons,
              (std::vector<CaptionButton>{CaptionButton::Minimize, CaptionButton::Maximize, CaptionButton::Close}));
}

TEST_F(MainWindowDefinitionTest, ButtonsShowTheirCaptionsOnTheKitsButtonSkin) {
    const struct {
        std::int32_t number;
        const wchar_t* caption;
    } buttons[] = {{369164296, L"变  身"}, {369164297, L"恢  复"}};
    for (const auto& [number, caption] : buttons) {
        SCOPED_TRACE(number);
        const auto* button = SettingsOf<ButtonExSettings>(number);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption, caption);
        EXPECT_EQ(button->captionStyle, SongTi(20, kBlack));
    }
}

TEST_F(MainWindowDefinitionTest, LabelsAreTransparentWrappedTextsWithoutHoverColours) {
    const struct {
        std::int32_t number;
        std::wstring text;
        int alignment;
        TextStyle style;
    } labels[] = {
        {369164301, L"Norvale官网   " + Widened(DRIVEICONS_SITE_ADDRESS), 4, SongTi(14, kBlack)},
        {369172152, L"", 1, SongTi(12, kGrey)},
    };
    for (const auto& [number, text, alignment, style] : labels) {
        SCOPED_TRACE(number);
        const auto* label = SettingsOf<LabelExSettings>(number);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, text);
        EXPECT_EQ(label->alignment, alignment);
        EXPECT_TRUE(label->wordWrap);
        EXPECT_EQ(label->style, style);
        // A background alpha of 0 is what makes both labels transparent.
        EXPECT_EQ(label->background.alpha, 0);
    }
}

TEST_F(MainWindowDefinitionTest, ProgressBarStandsAt60Of100) {
    const auto* bar = SettingsOf<ProgressbarExSettings>(369172151);
    ASSERT_NE(bar, nullptr);
    // The bar starts at 60 within the range 0 to 100.
    EXPECT_EQ(bar->position, 60);
    EXPECT_EQ(bar->minimum, 0);
    EXPECT_EQ(bar->maximum, 100);
    EXPECT_FALSE(bar->vertical);
    EXPECT_FALSE(bar->reversed);
}

TEST_F(MainWindowDefinitionTest, BindsExactlyTheThreeHandlersThatTheProgramHas) {
    const struct {
        std::int32_t control;
        std::int32_t event;
        const char* handler;
    } expected[] = {
        {369164296, 0, "OnApplyClicked"},
        {369164297, 0, "OnRestoreClicked"},
        {369164301, 4, "OnSiteLinkClicked"},
    };
    // Both the count and the order of the bindings are checked, not just whether each is present.
    ASSERT_EQ(window_.events.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(window_.events[index].control, expected[index].control) << index;
        EXPECT_EQ(window_.events[index].event, expected[index].event) << index;
        EXPECT_EQ(window_.events[index].handler, expected[index].handler) << index;
    }

    // Start-up refuses definitions that bind a handler the program lacks.
    const std::span<const NamedEventHandler> handlers = ProgramEventHandlers();
    for (const EventBinding& binding : window_.events) {
        EXPECT_TRUE(std::any_of(handlers.begin(), handlers.end(), [&](const NamedEventHandler& named) {
            return named.name == binding.handler && named.handler != nullptr;
        })) << binding.handler;
    }
}

}  // namespace

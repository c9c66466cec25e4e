// The main window as the user first sees it, and how it changes while a handler writes to it.
#include <gtest/gtest.h>

#include <set>

#include "main_window_test_support.h"
#include "runtime/unique_handle.h"
#include "ui/progressbar_ex.h"

namespace {

bool IsColourful(std::uint32_t rgb) {
    const int high = std::max({RedOf(rgb), GreenOf(rgb), BlueOf(rgb)});
    const int low = std::min({RedOf(rgb), GreenOf(rgb), BlueOf(rgb)});
    return high - low > 80;
}

TEST_F(MainWindowTest, OpensCentredWithItsTitleAndFixedFrame) {
    StartProgram();
    HWND window = program->Window();
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 566) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 312) / 2;
    const RECT rect = program->Rect();
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right - rect.left, 566);
    EXPECT_EQ(rect.bottom - rect.top, 312);

    // The task bar's title is the window's, not the skinned caption's.
    EXPECT_EQ(WindowTextOf(window), L"123456");
    EXPECT_TRUE(Xdotool("search --onlyvisible --name '^123456$'")) << "X knows no window named 123456";
    EXPECT_FALSE(Xdotool("search --name 'Quillmere'")) << "the skinned caption became a title";

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not be sizable";
    EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION) << "the system's caption is still there";
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "it would leave the task bar";
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_TRUE(GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 566) << "the skin draws the whole window";
    EXPECT_EQ(client.bottom, 312);
}

TEST_F(MainWindowTest, StartsWithTheBarAtSixtyAnEmptyLabelAndEveryText) {
    StartProgram();
    const ScreenArea look = program->Capture();

    EXPECT_NEAR(BarFill(look), FilledLength(544, 60, 0, 100), 3) << "the bar does not stand at 60 of 100";
    EXPECT_EQ(look.Count(OnScreen(kProgressLabelArea), IsInk), 0) << "the progress label is not empty";

    struct Text {
        const char* what;
        RECT area;
    };
    for (const Text& text : {Text{"apply caption", {100, 160, 180, 195}}, Text{"restore caption", {372, 160, 452, 195}},
                             Text{"link label", kLinkArea}, Text{"window caption", {38, 4, 200, 28}},
                             Text{"minimise glyph", {480, 6, 500, 26}}, Text{"maximise glyph", {510, 6, 530, 26}},
                             Text{"close glyph", {540, 6, 560, 26}}}) {
        EXPECT_GT(look.Count(OnScreen(text.area), IsInk), 8) << text.what << " shows nothing";
    }
    // The two blanks between a caption's characters leave a gap in the middle of the button.
    EXPECT_EQ(look.Count(OnScreen({138, 160, 142, 195}), IsInk), 0) << "the apply caption has no gap";
    EXPECT_GT(look.Count(OnScreen({6, 2, 34, 30}), IsColourful), 40) << "no program icon in the caption";
}

// A handler that writes the bar and the label several times and never returns to the message
// loop: each write shows at once. After each write the handler waits for the test to let it go
// on, so the test looks while the thread is held, however long the look takes.
TEST_F(MainWindowTest, PropertyWritesShowWhileTheHandlerHoldsTheThread) {
    const std::wstring nextName = L"DriveIconsTests.NextWrite." + std::to_wstring(GetCurrentProcessId());
    const UniqueKernelHandle nextWrite(CreateEventW(nullptr, FALSE, FALSE, nextName.c_str()));
    ASSERT_TRUE(nextWrite);
    StartProbe(L"progress " + nextName);
    ASSERT_TRUE(program->Click(CentreOf(kApplyArea).x, CentreOf(kApplyArea).y));

    struct Step {
        int written;
        int shown;
    };
    for (const Step& step :
         {Step{20, 20}, Step{40, 40}, Step{60, 60}, Step{80, 80}, Step{100, 100}, Step{150, 100}, Step{-5, 0}}) {
        const std::string wrote = "wrote " + std::to_string(step.written);
        ASSERT_TRUE(WaitForLines(log, [&](const auto& lines) { return CountLines(lines, wrote) == 1; }))
            << "the handler never wrote " << step.written;
        const int expected = FilledLength(544, step.shown, 0, 100);
        const bool seen =
            program->WaitForLook([&](const ScreenArea& look) { return std::abs(BarFill(look) - expected) <= 3; });
        EXPECT_TRUE(seen) << "position " << step.written << " should show as " << step.shown << ", the bar shows "
                          << BarFill(program->Capture()) << " of 544 pixels";
        const std::vector<std::string> lines = Log();
        EXPECT_EQ(CountLines(lines, "apply done"), 0) << "the handler returned before the look was checked";

        // The label shows its new text: one line, or, for the last text, two.
        const ScreenArea look = program->Capture();
        std::set<int> inkRows;
        const RECT label = OnScreen(kProgressLabelArea);
        for (int y = label.top; y < label.bottom; ++y) {
            if (look.Count({label.left, y, label.right, y + 1}, IsInk) > 0) {
                inkRows.insert(y);
            }
        }
        EXPECT_FALSE(inkRows.empty()) << "the label shows no text after writing " << step.written;
        if (step.written == -5) {
            EXPECT_GT(inkRows.size(), 18u) << "a text longer than the label did not wrap onto a second line";
            EXPECT_GT(look.Count({label.right - 60, label.top, label.right, label.bottom}, IsInk), 0)
                << "the first line does not run to the label's end";
        } else {
            EXPECT_LT(inkRows.size(), 16u);
        }
        SetEvent(nextWrite.get());
    }
    EXPECT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "apply done") == 1; }));
}

// Normal, hot while the pointer is over it, pressed while the button is held on it; leaving
// while held shows it normal again, and coming back pressed.
TEST_F(MainWindowTest, ButtonsShowThreeLooks) {
    StartProbe();
    const POINT face{60, 220};  // on the button, clear of its caption
    auto faceColour = [&] {
        const RECT window = program->Rect();
        return program->Capture().At(window.left + face.x, window.top + face.y);
    };
    auto waitForChange = [&](std::uint32_t from) {
        std::uint32_t now = from;
        program->WaitForLook([&](const ScreenArea&) { return (now = faceColour()) != from; }, 3000);
        return now;
    };
    const std::uint32_t normal = faceColour();
    ASSERT_TRUE(program->MoveTo(face.x, face.y));
    const std::uint32_t hot = waitForChange(normal);
    ASSERT_TRUE(program->Press(face.x, face.y));
    const std::uint32_t pressed = waitForChange(hot);
    EXPECT_NE(normal, hot);
    EXPECT_NE(hot, pressed);
    EXPECT_NE(normal, pressed);

    ASSERT_TRUE(program->MoveTo(280, 180));  // between the buttons, still held
    EXPECT_EQ(waitForChange(pressed), normal);
    ASSERT_TRUE(program->MoveTo(face.x, face.y));
    EXPECT_EQ(waitForChange(normal), pressed);
    ASSERT_TRUE(program->Release(face.x, face.y));
    EXPECT_EQ(waitForChange(pressed), hot);
    ASSERT_TRUE(program->MoveTo(280, 180));
    EXPECT_EQ(waitForChange(hot), normal);
}

}  // namespace

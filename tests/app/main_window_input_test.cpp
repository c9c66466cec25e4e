// What the mouse does on the main window: the buttons' clicks, the link label's presses, the
// caption buttons, the caption drag, and closing.
#include <gtest/gtest.h>

#include <ostream>

#include "main_window_test_support.h"

namespace {

const POINT kApply = CentreOf(kApplyArea);
const POINT kRestore = CentreOf(kRestoreArea);
const POINT kLink = CentreOf(kLinkArea);
const POINT kOutside{280, 250};  // on the window, on no control

// A click on Restore as a marker: once its line is in the log, everything the mouse did before
// has been handled.
void ClickRestoreAndWait(ProgramWindow& program, const std::string& log) {
    ASSERT_TRUE(program.Click(kRestore.x, kRestore.y));
    ASSERT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "restore") == 1; }))
        << "the marker click on Restore was not handled";
}

struct PressCase {
    const char* name;
    POINT press;
    POINT release;
    int applyRuns;
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.name;
}

class ButtonPressTest : public MainWindowTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, RunsTheHandlerOnlyForAPressAndReleaseOnTheButton) {
    StartProbe();
    ASSERT_TRUE(program->Press(GetParam().press.x, GetParam().press.y));
    ASSERT_TRUE(program->Release(GetParam().release.x, GetParam().release.y));
    ClickRestoreAndWait(*program, log);
    EXPECT_EQ(CountLines(Log(), "apply*"), GetParam().applyRuns);
}

INSTANTIATE_TEST_SUITE_P(Presses,
                         ButtonPressTest,
                         testing::Values(PressCase{"OnTheButton", kApply, {kApply.x + 60, kApply.y + 40}, 1},
                                         PressCase{"ReleasedOutside", kApply, kOutside, 0},
                                         PressCase{"PressedOutside", kOutside, kApply, 0},
                                         PressCase{"ReleasedOnTheOtherButton", kApply, kRestore, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ADoubleClickOnAButtonRunsItOnce) {
    StartProbe();
    ASSERT_TRUE(program->Click(kApply.x, kApply.y, 2));
    ClickRestoreAndWait(*program, log);
    EXPECT_EQ(CountLines(Log(), "apply*"), 1);
}

TEST_F(MainWindowTest, TheLinkLabelActsOnThePressItself) {
    StartProbe();
    ASSERT_TRUE(program->Press(kLink.x, kLink.y));
    EXPECT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "link*") == 1; }))
        << "the press alone did not run the handler";
    ASSERT_TRUE(program->Release(kOutside.x, kOutside.y));
    ClickRestoreAndWait(*program, log);
    const std::vector<std::string> lines = Log();
    EXPECT_EQ(CountLines(lines, "link*"), 1);
    // The handler's arguments: where the press went down, in the label's own coordinates.
    EXPECT_EQ(CountLines(lines, "link " + std::to_string(kLink.x - kLinkArea.left) + " " +
                                    std::to_string(kLink.y - kLinkArea.top)),
              1);
}

// The second press of a double-click is no press: a double-click runs the handler once, and a
// third press runs it again.
TEST_F(MainWindowTest, TheLinkLabelCountsADoubleClickAsOnePress) {
    StartProbe();
    ASSERT_TRUE(program->Click(kLink.x, kLink.y, 2));
    ClickRestoreAndWait(*program, log);
    EXPECT_EQ(CountLines(Log(), "link*"), 1);

    Sleep(700);  // clear of the double-click time
    ASSERT_TRUE(program->Click(kLink.x, kLink.y, 3));
    ASSERT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "link*") >= 3; }));
    ASSERT_TRUE(program->Click(kRestore.x, kRestore.y));
    ASSERT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "restore") == 2; }));
    EXPECT_EQ(CountLines(Log(), "link*"), 3);
}

TEST_F(MainWindowTest, TheMaximiseButtonMaximisesAndRestores) {
    StartProbe();
    const RECT normal = program->Rect();
    ASSERT_TRUE(program->Click(kMaximizeButton.x, kMaximizeButton.y));
    ASSERT_TRUE(program->WaitForLook([&](const ScreenArea&) { return IsZoomed(program->Window()) != FALSE; }))
        << "not maximised, although the frame is fixed and has no maximise box";
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT maximised = program->Rect();
    EXPECT_EQ(maximised.right - maximised.left, work.right - work.left);
    EXPECT_EQ(maximised.bottom - maximised.top, work.bottom - work.top);

    // The button has moved with the window's right edge.
    const int fromRight = 566 - kMaximizeButton.x;
    ASSERT_TRUE(program->WaitForLook([&](const ScreenArea& look) {
        return look.Count(OnScreen({kBarArea.left, kBarRow, kBarArea.right, kBarRow + 1}), IsBarFill) > 0;
    }));
    ASSERT_TRUE(program->Click(maximised.right - maximised.left - fromRight, kMaximizeButton.y));
    ASSERT_TRUE(program->WaitForLook([&](const ScreenArea&) { return IsZoomed(program->Window()) == FALSE; }));
    const RECT restored = program->Rect();
    EXPECT_TRUE(EqualRect(&restored, &normal));
}

TEST_F(MainWindowTest, TheMinimiseButtonMinimises) {
    StartProbe();
    ASSERT_TRUE(program->Click(kMinimizeButton.x, kMinimizeButton.y));
    EXPECT_TRUE(program->WaitForLook([&](const ScreenArea&) { return IsIconic(program->Window()) != FALSE; }));
    ShowWindow(program->Window(), SW_RESTORE);
    EXPECT_TRUE(program->WaitForLook([&](const ScreenArea&) { return IsIconic(program->Window()) == FALSE; }));
}

TEST_F(MainWindowTest, DraggingTheCaptionMovesTheWindow) {
    StartProbe();
    const RECT before = program->Rect();
    ASSERT_TRUE(program->Press(300, 16));
    ASSERT_TRUE(Xdotool("mousemove_relative 20 15 sleep 0.1 mousemove_relative 20 15 sleep 0.1"));
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(program->WaitForLook([&](const ScreenArea&) { return program->Rect().left != before.left; }));
    const RECT after = program->Rect();
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(after.right - after.left, 566);
}

// Closing ends the loop once the window is gone; the exit routines run after that, the tools
// are released, and the process ends with exit code 0.
TEST_F(MainWindowTest, TheCloseButtonEndsTheProgram) {
    StartProbe();
    ASSERT_TRUE(program->Click(kCloseButton.x, kCloseButton.y));
    EXPECT_EQ(program->ExitCodeWithin(15000), std::optional<DWORD>(0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"exit-routine window=gone tools=held", "end code=0 tools=released"}));
}

TEST_F(MainWindowTest, ARunningBackgroundTaskDoesNotHoldTheEnd) {
    StartProbe(L"long-task");
    ClickRestoreAndWait(*program, log);  // starts a thread that runs for a minute
    ASSERT_TRUE(program->Click(kCloseButton.x, kCloseButton.y));
    EXPECT_EQ(program->ExitCodeWithin(15000), std::optional<DWORD>(0));
}

}  // namespace

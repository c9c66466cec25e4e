#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program_window.h"
#include "test_files.h"

// Places of the main window's parts, in the window's own coordinates, as its definition sets
// them: left, top, right, bottom.
inline constexpr RECT kBarArea{14, 37, 558, 61};
inline constexpr int kBarRow = 49;
inline constexpr RECT kProgressLabelArea{16, 69, 560, 101};
inline constexpr RECT kApplyArea{40, 121, 240, 233};
inline constexpr RECT kRestoreArea{312, 121, 512, 233};
inline constexpr RECT kLinkArea{8, 272, 552, 304};
inline constexpr POINT kMinimizeButton{490, 16};
inline constexpr POINT kMaximizeButton{520, 16};
inline constexpr POINT kCloseButton{550, 16};

[[nodiscard]] inline POINT CentreOf(const RECT& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// A test of the program's window: the built program, or the probe (the program with handlers
// that write what they are asked to do into a log). Every such test takes its turn on the screen.
class MainWindowTest : public testing::Test {
  protected:
    void StartProgram();
    void StartProbe(const std::wstring& options = L"");

    // An area of the window (window coordinates) on the screen.
    [[nodiscard]] RECT OnScreen(const RECT& area) const;
    // How many pixels of the bar's middle row show its fill.
    [[nodiscard]] int BarFill(const ScreenArea& look) const;
    [[nodiscard]] std::vector<std::string> Log() const { return LinesOf(log); }

    ScratchFolder scratch;
    std::string log = scratch / "probe.log";
    std::optional<ProgramWindow> program;
};

/*
 * Starts the program or the probe as the test's ProgramWindow and maps window coordinates onto the
 * screen for pixel checks, such as how much of the progress bar's middle row is filled.
 */
#include "main_window_test_support.h"

void MainWindowTest::StartProgram() {
    program.emplace(WinePathOf(DRIVEICONS_PROGRAM), L"");
    ASSERT_NE(program->Window(), nullptr) << "the program's window did not come";
}

void MainWindowTest::StartProbe(const std::wstring& options) {
    // The probe takes the quoted log path as its first argument, before any options; the narrow
    // path is widened one byte per character.
    program.emplace(WinePathOf(DRIVEICONS_PROBE), L"\"" + std::wstring(log.begin(), log.end()) + L"\" " + options);
    ASSERT_NE(program->Window(), nullptr) << "the probe's window did not come";
}

RECT MainWindowTest::OnScreen(const RECT& area) const {
    const RECT window = program->Rect();
    // Each edge is shifted by the window's top-left corner: a window at (100, 200) puts kBarArea's
    // left edge 14 at screen x 114.
    return {window.left + area.left, window.top + area.top, window.left + area.right, window.top + area.bottom};
}

int MainWindowTest::BarFill(const ScreenArea& look) const {
    return look.Count(OnScreen({kBarArea.left, kBarRow, kBarArea.right, kBarRow + 1}), IsBarFill);
}

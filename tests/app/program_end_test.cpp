// The program's end when its window is closed while an action runs: the close is handled as soon
// as the action returns, right after the action started its Explorer stop. On the probe, which
// runs the program's own Restore, with a stand-in Explorer.
#include <gtest/gtest.h>

#include "action_test_support.h"
#include "main_window_test_support.h"

namespace {

class ProgramEndTest : public MainWindowTest {
  protected:
    void SetUp() override { system = std::make_unique<ActionSystem>(scratch, false); }
    void TearDown() override {
        program.reset();
        system.reset();
    }

    // Clicks Restore, then the close button while Restore still holds the thread.
    void RestoreAndCloseMeanwhile() {
        const POINT restore = CentreOf(kRestoreArea);
        ASSERT_TRUE(program->Click(restore.x, restore.y));
        ASSERT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "restore") == 1; }));
        ASSERT_TRUE(program->Click(kCloseButton.x, kCloseButton.y));
        EXPECT_EQ(program->ExitCodeWithin(30000), std::optional<DWORD>(0));
        EXPECT_EQ(CountLines(Log(), "restore done"), 1) << "the close did not wait for the handler";
    }

    std::unique_ptr<ActionSystem> system;
};

// The stop is held until the exit routines have run, and a little longer: without a wait for it
// at the end, the process is gone before it ends Explorer.
TEST_F(ProgramEndTest, AnExplorerStopStartedBeforeTheEndStillEndsExplorer) {
    StartProbe(L"actions slow-explorer-stop");
    RestoreAndCloseMeanwhile();
    EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0)) << "Explorer was not ended";
}

// The end waits for the stop only for a while: a stop that hangs does not hold the program.
TEST_F(ProgramEndTest, AnExplorerStopThatHangsDoesNotHoldTheEnd) {
    StartProbe(L"actions hung-explorer-stop");
    RestoreAndCloseMeanwhile();
    EXPECT_FALSE(system->ExplorerExitCodeWithin(0)) << "the hung stop ended Explorer";
}

}  // namespace

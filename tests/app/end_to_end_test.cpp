// Apply and then Restore on the built program, clicked with the real mouse, with a stand-in
// rar.exe and a stand-in Explorer: what the registry, the Windows folder, Explorer and the
// window show afterwards, and the bar advancing while each handler runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "action_test_support.h"
#include "main_window_test_support.h"
#include "ui/progressbar_ex.h"

namespace {

class EndToEndTest : public MainWindowTest {
  protected:
    void SetUp() override {
        system = std::make_unique<ActionSystem>(scratch, true);
        StartProgram();
    }
    void TearDown() override {
        program.reset();
        system.reset();
    }

    // Clicks `button` and samples the bar until the action has ended Explorer, its last step.
    std::vector<int> ClickAndWatchTheBar(const RECT& button) {
        std::vector<int> fills;
        const POINT centre = CentreOf(button);
        EXPECT_TRUE(program->Click(centre.x, centre.y));
        for (DWORD waited = 0; waited < 30000 && !system->ExplorerExitCodeWithin(0); waited += 40) {
            fills.push_back(BarFill(ScreenArea(OnScreen({kBarArea.left, kBarRow, kBarArea.right, kBarRow + 1}))));
            Sleep(40);
        }
        EXPECT_EQ(system->ExplorerExitCodeWithin(0), std::optional<DWORD>(0)) << "Explorer was not ended";
        return fills;
    }

    // Whether the samples show the bar at `position`, give or take its rounded ends.
    static bool Showed(const std::vector<int>& fills, int position) {
        const int expected = FilledLength(544, position, 0, 100);
        return std::any_of(fills.begin(), fills.end(), [&](int fill) { return std::abs(fill - expected) <= 3; });
    }

    // How many of the items' positions 20, 30, ... 90 the samples show.
    static int ItemPositionsShown(const std::vector<int>& fills) {
        int shown = 0;
        for (int position : {20, 30, 40, 50, 60, 70, 80, 90}) {
            shown += Showed(fills, position) ? 1 : 0;
        }
        return shown;
    }

    std::unique_ptr<ActionSystem> system;
};

TEST_F(EndToEndTest, ApplyThenRestoreAsTheUserSeesIt) {
    // Position 13 stands only while the first item is written, too short to be sure to see.
    const std::vector<int> applying = ClickAndWatchTheBar(kApplyArea);
    EXPECT_TRUE(Showed(applying, 6)) << "the bar did not show the unpacking";
    EXPECT_GE(ItemPositionsShown(applying), 5) << "the bar did not advance item by item while the handler ran";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::optional<StoredValue> value = DefaultIconValue(std::string(1, letter));
        ASSERT_TRUE(value) << letter;
        EXPECT_EQ(value->bytes, std::string("c:\\\\Windows\\\\diskicon\\\\") + letter + ".ico,0" + '\0');
    }
    EXPECT_TRUE(IconFolderHoldsTheArchivedIcons());
    ScreenArea look = program->Capture();
    EXPECT_NEAR(BarFill(look), 544, 3);
    EXPECT_GT(look.Count(OnScreen(kProgressLabelArea), IsInk), 50) << "the label shows no item text";

    system->StartExplorer();
    const std::vector<int> restoring = ClickAndWatchTheBar(kRestoreArea);
    EXPECT_GE(ItemPositionsShown(restoring), 5) << "the bar did not advance item by item while the handler ran";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        EXPECT_FALSE(DefaultIconValue(std::string(1, letter))) << letter;
        EXPECT_TRUE(DefaultIconKeyExists(std::string(1, letter))) << letter;
    }
    EXPECT_TRUE(WaitUntil([] { return !IconFolderExists(); }));
    look = program->Capture();
    EXPECT_NEAR(BarFill(look), 544, 3);
    EXPECT_GT(look.Count(OnScreen(kProgressLabelArea), IsInk), 50);
    // The window is still there and answers: neither action ends the program.
    EXPECT_FALSE(program->ExitCodeWithin(0));
}

}  // namespace

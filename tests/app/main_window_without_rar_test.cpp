// The window on a system without WinRAR. Run with the tests of the actions: in their prefix only
// they register WinRAR and take its registration away again.
#include <gtest/gtest.h>

#include "main_window_test_support.h"

namespace {

// rar.exe is looked for before the window exists, and a system without it still gets its window.
TEST_F(MainWindowTest, StartsWithoutARarTool) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "WinRAR");
    StartProbe();
    const POINT apply = CentreOf(kApplyArea);
    ASSERT_TRUE(program->Click(apply.x, apply.y));
    ASSERT_TRUE(WaitForLines(log, [](const auto& lines) { return CountLines(lines, "apply*") == 1; }));
    EXPECT_EQ(CountLines(Log(), "apply rar="), 1) << "rarPath is not empty";
}

}  // namespace

// Opening a key by its path through the tool, and the tool object itself: its table of
// operations and its copies.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"

namespace {

class OpenKeyByPathTest : public RegistryTest {};

TEST_F(OpenKeyByPathTest, OpensWithoutCreatingAndCreatesOnlyWhenAsked) {
    RecordingRegistryKeyTool tool;

    EXPECT_EQ(tool.OpenKeyByPath(Path("missing")), nullptr);
    EXPECT_FALSE(KeyExistsRaw("missing"));

    UniqueKey created(tool.OpenKeyByPath(Path("new\\deeper\\deepest"), true));
    ASSERT_TRUE(created);
    EXPECT_TRUE(KeyExistsRaw("new\\deeper\\deepest"));

    // An existing key opened with create is simply opened: its values are still there.
    WriteRaw("new", "kept", REG_SZ, Bytes{0x78, 0});
    UniqueKey reopened(tool.OpenKeyByPath(Path("new"), true));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(RegQueryValueExA(reopened.get(), "kept", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);

    UniqueKey opened(tool.OpenKeyByPath(Path("new\\deeper")));
    EXPECT_TRUE(opened);
}

TEST_F(OpenKeyByPathTest, RootNameWithOneBackslashOpensTheRootItself) {
    RegistryKeyTool tool;
    UniqueKey root(tool.OpenKeyByPath("HKEY_CURRENT_USER\\"));
    ASSERT_TRUE(root);
    // The handle names HKEY_CURRENT_USER: our test key is reachable below it.
    UniqueKey child;
    EXPECT_EQ(RegOpenKeyExA(root.get(), SubKey().c_str(), 0, KEY_READ, child.put()), ERROR_SUCCESS);
}

TEST_F(OpenKeyByPathTest, RefusedPathsCreateNothing) {
    RegistryKeyTool tool;
    // The same sub-key under a root name in the wrong case: nothing may appear under any root.
    EXPECT_EQ(tool.OpenKeyByPath("hkey_current_user\\" + SubKey("made"), true), nullptr);
    EXPECT_EQ(tool.OpenKeyByPath(" HKEY_CURRENT_USER\\" + SubKey("made"), true), nullptr);
    EXPECT_FALSE(KeyExistsRaw("made"));
}

TEST_F(OpenKeyByPathTest, CurrentConfigInAnyCaseReachesTheSameKey) {
    RegistryKeyTool tool;
    const std::string subKey = "Software\\DriveIconsTests.CurrentConfig." + std::to_string(GetCurrentProcessId());
    UniqueKey created(tool.OpenKeyByPath("hKey_Current_Config\\" + subKey, true));
    ASSERT_TRUE(created);
    UniqueKey raw;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_CONFIG, subKey.c_str(), 0, KEY_READ, raw.put()), ERROR_SUCCESS);
    raw.reset();
    created.reset();
    RegDeleteKeyA(HKEY_CURRENT_CONFIG, subKey.c_str());
}

TEST(DriveIconKeyPath, CreatesTheKeysBelowLocalMachineWithTheTrailingBackslash) {
    RecordingRegistryKeyTool tool;
    const std::string driveIcons = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons";
    const std::string letter = "DriveIconsTest" + std::to_string(GetCurrentProcessId());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (driveIcons + "\\" + letter).c_str());

    const std::string path = "HKEY_LOCAL_MACHINE\\" + driveIcons + "\\" + letter + "\\DefaultIcon\\";
    EXPECT_EQ(tool.OpenKeyByPath(path), nullptr);
    UniqueKey key(tool.OpenKeyByPath(path, true));
    ASSERT_TRUE(key);

    UniqueKey raw;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (driveIcons + "\\" + letter + "\\DefaultIcon").c_str(), 0, KEY_READ,
                            raw.put()),
              ERROR_SUCCESS);
    raw.reset();
    key.reset();
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (driveIcons + "\\" + letter).c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (driveIcons + "\\" + letter).c_str());
}

// The operations' places in the table are part of the tool's contract. Under the Itanium C++
// ABI, which MinGW's g++ follows, a pointer to a virtual member holds 1 + its byte offset in
// the table.
template <typename Member>
std::ptrdiff_t SlotOf(Member member) {
    std::ptrdiff_t raw = 0;
    static_assert(sizeof(member) >= sizeof(raw));
    std::memcpy(&raw, &member, sizeof(raw));
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(RegistryKeyToolTable, OperationsKeepTheirPlaces) {
    using T = RegistryKeyTool;
    EXPECT_EQ(SlotOf(&T::Destroy), 0);
    EXPECT_EQ(SlotOf(&T::Copy), 1);
    EXPECT_EQ(SlotOf(&T::OpenKeyByPath), 2);
    EXPECT_EQ(SlotOf(&T::EnumSubkeys), 3);
    EXPECT_EQ(SlotOf(&T::EnumValues), 4);
    EXPECT_EQ(SlotOf(&T::DescribeValueType), 5);
    EXPECT_EQ(SlotOf(&T::Exists), 6);
    EXPECT_EQ(SlotOf(&T::Flush), 7);
    EXPECT_EQ(SlotOf(&T::WriteValue), 8);
    EXPECT_EQ(SlotOf(&T::ReadValue), 9);
    EXPECT_EQ(SlotOf(&T::WriteValueUnderRoot), 10);
    EXPECT_EQ(SlotOf(&T::WriteDword), 11);
    EXPECT_EQ(SlotOf(&T::ReadDword), 12);
    EXPECT_EQ(SlotOf(&T::WriteBinary), 13);
    EXPECT_EQ(SlotOf(&T::ReadBinary), 14);
    EXPECT_EQ(SlotOf(&T::WriteText), 15);
    EXPECT_EQ(SlotOf(&T::ReadText), 16);
    EXPECT_EQ(SlotOf(&T::WriteMultiText), 17);
    EXPECT_EQ(SlotOf(&T::ReadMultiText), 18);
    EXPECT_EQ(SlotOf(&T::WriteExpandText), 19);
    EXPECT_EQ(SlotOf(&T::ReadExpandText), 20);
    EXPECT_EQ(SlotOf(&T::DeleteKeyTree), 21);
    EXPECT_EQ(SlotOf(&T::DeleteValue), 22);
}

TEST(RegistryKeyToolCopy, GivesAWorkingToolOfItsOwn) {
    RegistryKeyTool tool;
    std::unique_ptr<RegistryKeyTool> copy = tool.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &tool);
    UniqueKey key(copy->OpenKeyByPath("HKEY_CURRENT_USER\\Software"));
    EXPECT_TRUE(key);
    copy->Destroy();
}

}  // namespace

/*
 * Checks the drive-icon helpers: the registry key path and the value text built from a drive
 * letter, the folder constants, the letter and bar position given to each of the 26 items, and the
 * wide texts the progress label shows.
 */
#include "app/drive_icons.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveIconsTest, KeyPathAndValueTextOfALetter) {
    // DriveLetter counts items from 1, so item 3 is "c".
    const std::string letter = DriveLetter(3);
    EXPECT_EQ(letter, "c");
    const std::string keyPath = DriveIconKeyPath(letter);
    EXPECT_EQ(keyPath,
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons\\c"
              "\\DefaultIcon\\");
    // The length of 95 catches a separator that is missing or added, including the trailing one
    // after DefaultIcon.
    EXPECT_EQ(keyPath.size(), 95u);
    // Three doubled backslashes, unlike the folder the icons are unpacked into.
    const std::string value = DriveIconValueText(letter);
    // Each "\\\\" literal puts two backslash characters into the value, so the length is 2 + 3×2 +
    // 7 + 8 + 7 = 30.
    EXPECT_EQ(value, std::string("c:") + "\\\\" + "Windows" + "\\\\" + "diskicon" + "\\\\" + "c.ico,0");
    EXPECT_EQ(value.size(), 30u);
    EXPECT_EQ(std::string(kIconFolder), "c:\\Windows\\diskicon\\");
    // The folder to delete has the same path as kIconFolder but without its trailing backslash.
    EXPECT_EQ(std::string(kIconFolderToDelete), "c:\\Windows\\diskicon");
}

TEST(DriveIconsTest, EveryItemHasItsLetterAndPosition) {
    const int positions[kDriveLetterCount] = {16, 20, 23, 26, 30, 33, 36, 40, 43, 46, 50, 53, 56,
                                              60, 63, 66, 70, 73, 76, 80, 83, 86, 90, 93, 96, 100};
    for (int item = 1; item <= kDriveLetterCount; ++item) {
        EXPECT_EQ(DriveLetter(item), std::string(1, static_cast<char>('a' + item - 1)));
        EXPECT_EQ(ItemProgress(item), positions[item - 1]) << "item " << item;
        // Integer division sets each position: item 1 gives 50/3 = 16, item 2 gives 60/3 = 20, and
        // item 26 gives 300/3 = 100.
        EXPECT_EQ(ItemProgress(item), (item + 4) * 10 / 3) << "item " << item;
    }
}

TEST(DriveIconsTest, ProgressTexts) {
    EXPECT_EQ(std::wstring(kApplyPreparingText), L"图标变身准备中\u00B7\u00B7\u00B7");
    EXPECT_EQ(std::wstring(kApplyStartingText), L"图标变身开始\u00B7\u00B7\u00B7");
    // The item number is written in decimal, and the flag chooses between the success ending and
    // the failure ending.
    EXPECT_EQ(ApplyItemText(1, true), L"图标变身修改项第1项\uFF0C修改完成!");
    EXPECT_EQ(ApplyItemText(26, true), L"图标变身修改项第26项\uFF0C修改完成!");
    EXPECT_EQ(ApplyItemText(7, false), L"图标变身修改项第7项\uFF0C修改失败!");
    EXPECT_EQ(RestoreItemText(12, true), L"图标恢复修改项第12项\uFF0C恢复完成!");
    EXPECT_EQ(RestoreItemText(7, false), L"图标恢复修改项第7项\uFF0C恢复失败!");
}

}  // namespace

#pragma once

#include <string>

// What the two actions write, delete and show, item by item: one item for each drive letter.

inline constexpr int kDriveLetterCount = 26;

// Where the icons are unpacked to, and the folder that Restore deletes (the same folder, written
// without its last backslash).
inline constexpr char kIconFolder[] = "c:\\Windows\\diskicon\\";
inline constexpr char kIconFolderToDelete[] = "c:\\Windows\\diskicon";

// The lower-case letter of item 1 to 26: "a" to "z".
[[nodiscard]] std::string DriveLetter(int item);

// "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\DriveIcons\" + letter +
// "\DefaultIcon\": the key whose default value names the letter's icon.
[[nodiscard]] std::string DriveIconKeyPath(const std::string& letter);

// The text of that default value: "c:\\Windows\\diskicon\\" + letter + ".ico,0", every backslash
// doubled, as Explorer has always been given it.
[[nodiscard]] std::string DriveIconValueText(const std::string& letter);

// The progress bar's position after item 1 to 26: (item + 4) x 10/3, in double precision,
// truncated: 16, 20, 23, ... 96, 100.
[[nodiscard]] int ItemProgress(int item);

// The progress label's texts.
inline constexpr wchar_t kApplyPreparingText[] = L"图标变身准备中\u00B7\u00B7\u00B7";
inline constexpr wchar_t kApplyStartingText[] = L"图标变身开始\u00B7\u00B7\u00B7";
inline constexpr wchar_t kNoRarText[] = L"未找到 WinRAR 的 rar.exe，图标未能解压，未作修改!";
inline constexpr wchar_t kUnpackFailedText[] = L"图标解压失败，未作修改!";
// "图标变身修改项第" + item + "项，修改完成!", or "修改失败!" when the value was not written.
[[nodiscard]] std::wstring ApplyItemText(int item, bool written);
// "图标恢复修改项第" + item + "项，恢复完成!", or "恢复失败!" when the value is still there.
[[nodiscard]] std::wstring RestoreItemText(int item, bool gone);
// The last text of a run in which `failed` items (one or more) failed, in place of the last
// item's: "图标变身结束，" + failed + " 项修改失败!", and "图标恢复结束，" + failed + " 项恢复失败!".
[[nodiscard]] std::wstring ApplyFailuresText(int failed);
[[nodiscard]] std::wstring RestoreFailuresText(int failed);

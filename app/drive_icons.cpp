#include "app/drive_icons.h"

std::string DriveLetter(int item) {
    return std::string(1, static_cast<char>(item + 96));
}

std::string DriveIconKeyPath(const std::string& letter) {
    return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons\\" + letter +
           "\\DefaultIcon\\";
}

std::string DriveIconValueText(const std::string& letter) {
    return "c:\\\\Windows\\\\diskicon\\\\" + letter + ".ico,0";
}

int ItemProgress(int item) {
    // The sum first, then the product, in double precision: for every item the same as the whole
    // quotient of (item + 4) x 10 by 3.
    return static_cast<int>((item + 4) * 3.3333333333333335);
}

std::wstring ApplyItemText(int item, bool written) {
    return L"图标变身修改项第" + std::to_wstring(item) + (written ? L"项，修改完成!" : L"项，修改失败!");
}

std::wstring RestoreItemText(int item, bool gone) {
    return L"图标恢复修改项第" + std::to_wstring(item) + (gone ? L"项，恢复完成!" : L"项，恢复失败!");
}

std::wstring ApplyFailuresText(int failed) {
    return L"图标变身结束，" + std::to_wstring(failed) + L" 项修改失败!";
}

std::wstring RestoreFailuresText(int failed) {
    return L"图标恢复结束，" + std::to_wstring(failed) + L" 项恢复失败!";
}

#include "ui/program_icon.h"

namespace {

BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<LPWSTR*>(found) = name;
    return FALSE;
}

}  // namespace

UniqueIcon LoadProgramIcon(int size) {
    HMODULE program = GetModuleHandleW(nullptr);
    LPWSTR name = nullptr;
    EnumResourceNamesW(program, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TakeFirstName,
                       reinterpret_cast<LONG_PTR>(&name));
    // Not LR_SHARED: a shared icon comes back at whatever size it was first loaded.
    return UniqueIcon(name != nullptr ? static_cast<HICON>(LoadImageW(program, name, IMAGE_ICON, size, size, 0))
                                      : nullptr);
}

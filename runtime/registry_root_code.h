#pragma once

#include <windows.h>

// The numbers by which a root key is given where no path names it, in alphabetical order of
// the root names: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER,
// 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS. nullptr for any other code.
[[nodiscard]] HKEY RootKeyByCode(int code) noexcept;

#pragma once

#include <string>

// The text of one registry value, named by a root code (1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG,
// 3 HKEY_CURRENT_USER, 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS) and a path whose last true backslash
// (double-byte aware) parts the sub-key from the value name; an empty name after it is the key's
// default value, and a path without a backslash names a value of the root key itself.
//
// REG_SZ gives its text and REG_EXPAND_SZ its text with %VARIABLE% references expanded, each up
// to the first NUL. A value of any other type, a missing key or value, an unknown root code or a
// failed read gives `defaultText`.
[[nodiscard]] std::string GetRegistryText(int rootCode, const std::string& path, const std::string& defaultText);

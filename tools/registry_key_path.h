#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// A registry key path: a root name, one backslash, and the sub-key, which is everything after
// that first backslash, passed to the system exactly as written (it may be empty, hold more
// backslashes or end in one).
struct KeyPath {
    HKEY root;
    std::string subKey;
};

// The root key for a root name: "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"
// and "HKEY_USERS" byte for byte, "HKEY_CURRENT_CONFIG" in any letter case; nullptr otherwise.
[[nodiscard]] HKEY RootKeyByName(std::string_view rootName) noexcept;

// nullopt when the path has no backslash or its root name is not recognised.
[[nodiscard]] std::optional<KeyPath> ParseKeyPath(std::string_view path);

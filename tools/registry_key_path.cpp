/*
 * Splits a registry path text into a root key handle and a sub-key. ParseKeyPath cuts the text at
 * its first backslash and asks RootKeyByName for the part before it.
 */
#include "tools/registry_key_path.h"

#include <algorithm>
#include <array>

namespace {

// Only A to Z are folded, so bytes of any other character must match exactly. Texts of different
// lengths fail before any byte is compared.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

HKEY RootKeyByName(std::string_view rootName) noexcept {
    struct ExactRoot {
        std::string_view name;
        HKEY key;
    };
    static const std::array<ExactRoot, 4> kExactRoots = {{
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
    }};
    for (const ExactRoot& root : kExactRoots) {
        if (rootName == root.name) {
            return root.key;
        }
    }
    // Only this root matches in any letter case. For example, "hkey_current_user" finds nothing in
    // the table above and is refused here, giving nullptr.
    if (EqualsIgnoringAsciiCase(rootName, "HKEY_CURRENT_CONFIG")) {
        return HKEY_CURRENT_CONFIG;
    }
    return nullptr;
}

std::optional<KeyPath> ParseKeyPath(std::string_view path) {
    std::size_t backslash = path.find('\\');
    if (backslash == std::string_view::npos) {
        return std::nullopt;
    }
    HKEY root = RootKeyByName(path.substr(0, backslash));
    if (root == nullptr) {
        return std::nullopt;
    }
    // "HKEY_USERS\S-1\Software" gives HKEY_USERS and "S-1\Software". "HKEY_USERS\" gives
    // HKEY_USERS with an empty sub-key.
    return KeyPath{root, std::string(path.substr(backslash + 1))};
}

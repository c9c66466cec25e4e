#include "tools/registry_key_tool.h"

#include <algorithm>

#include "runtime/ansi_text.h"
#include "runtime/unique_handle.h"

bool RegistryKeyTool::DeleteKeyTree(const std::string& keyPath) {
    // A path ending in a backslash names no key to delete; refusing it also keeps
    // "HKEY_CURRENT_USER\" from ever being taken for a key. Only the last byte is looked at,
    // so a path ending in a double-byte character whose second byte is 5C is refused too.
    if (!keyPath.empty() && keyPath.back() == '\\') {
        return false;
    }
    // The second byte of a code page 936 character may be 5C: only a backslash that is a
    // character of its own splits the path.
    const std::size_t last = FindLastBackslash(keyPath);
    const std::string parentPath = last == std::string::npos ? std::string() : keyPath.substr(0, last + 1);
    const std::string leaf = last == std::string::npos ? keyPath : keyPath.substr(last + 1);

    // Without a backslash the parent path is empty and does not open: a root is never deleted.
    UniqueKey parent(OpenKeyByPath(parentPath));
    if (!parent) {
        return false;
    }
    // The whole list is taken before anything goes, so deleting cannot disturb the listing.
    TextArray children;
    const int listed = EnumSubkeys(keyPath, children);
    // -1 (the key does not open) counts as none; the count never reaches past the names.
    const int count = std::min(listed, static_cast<int>(children.size()));
    for (int i = 0; i < count; ++i) {
        // A child that stays is passed over: the rest are still tried, and this key's own
        // deletion below then fails. Nothing already deleted is put back.
        DeleteKeyTree(keyPath + "\\" + children[i]);
    }
    // RegDeleteKeyA removes only a key that has no sub-keys left.
    return RegDeleteKeyA(parent.get(), leaf.c_str()) == ERROR_SUCCESS;
}

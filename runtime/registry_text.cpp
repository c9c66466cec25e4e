#include "runtime/registry_text.h"

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/ansi_text.h"
#include "runtime/registry_root_code.h"
#include "runtime/unique_handle.h"

namespace {

// A stored text need not end in a NUL, and may hold one before its end: the text is what
// comes before the first.
std::string TextBeforeNul(const char* data, std::size_t size) {
    std::string_view text(data, size);
    return std::string(text.substr(0, text.find('\0')));
}

std::optional<std::string> ExpandEnvironmentReferences(const std::string& text) {
    DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<char> expanded(needed);
    DWORD written = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), needed);
    // A variable that grew between the two calls makes the second report a larger size and
    // leave the buffer unfinished.
    if (written == 0 || written > needed) {
        return std::nullopt;
    }
    return TextBeforeNul(expanded.data(), expanded.size());
}

}  // namespace

std::string GetRegistryText(int rootCode, const std::string& path, const std::string& defaultText) {
    HKEY root = RootKeyByCode(rootCode);
    if (root == nullptr) {
        return defaultText;
    }
    std::size_t split = FindLastBackslash(path);
    std::string subKey = split == std::string::npos ? std::string() : path.substr(0, split);
    std::string valueName = split == std::string::npos ? path : path.substr(split + 1);

    UniqueKey key;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return defaultText;
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return defaultText;
    }
    std::vector<char> data(size + 1);  // never empty, so never a null buffer
    // The value may have changed since the size was taken: its type is taken again with the data.
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS) {
        return defaultText;
    }
    std::string text = TextBeforeNul(data.data(), size);
    if (type == REG_SZ) {
        return text;
    }
    if (type == REG_EXPAND_SZ) {
        return ExpandEnvironmentReferences(text).value_or(defaultText);
    }
    return defaultText;
}

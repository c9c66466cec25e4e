#include "tools/registry_key_tool.h"

#include <cstring>

#include "runtime/unique_handle.h"

namespace {

// The texts are code page 936 bytes, the system's own, not the UTF-8 of this file. The comma
// and the colon are the full-width ones (A3 AC, A3 BA).
const char* TypeText(std::int32_t type) {
    switch (type) {
        case REG_NONE:  // "REG_NONE - 字节集，值为："
            return "REG_NONE - \xD7\xD6\xBD\xDA\xBC\xAF\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA";
        case REG_SZ:  // "REG_SZ - 字符串值，值为："
            return "REG_SZ - \xD7\xD6\xB7\xFB\xB4\xAE\xD6\xB5\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA";
        case REG_EXPAND_SZ:  // "REG_REG_EXPAND_SZ - 可扩充字符串值，值为："
            return "REG_REG_EXPAND_SZ - "
                   "\xBF\xC9\xC0\xA9\xB3\xE4\xD7\xD6\xB7\xFB\xB4\xAE\xD6\xB5\xA3\xAC\xD6\xB5\xCE\xAA"
                   "\xA3\xBA";
        case REG_BINARY:  // "REG_BINARY - 二进制，值为："
            return "REG_BINARY - \xB6\xFE\xBD\xF8\xD6\xC6\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA";
        case REG_DWORD:  // "REG_DWORD - DWORD，值为："
            return "REG_DWORD - DWORD\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA";
        case REG_MULTI_SZ:  // "REG_MULTI_SZ - 多字符串值，值为："
            return "REG_MULTI_SZ - \xB6\xE0\xD7\xD6\xB7\xFB\xB4\xAE\xD6\xB5\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA";
        default:
            return nullptr;
    }
}

}  // namespace

std::string RegistryKeyTool::DescribeValueType(const std::string& keyPath, const std::string& valueName) {
    UniqueKey key(OpenKeyByPath(keyPath));
    // 0 until a value has been looked at, -1 once one was passed over.
    std::int32_t type = REG_NONE;
    if (key) {
        char name[256];
        std::memset(name, ' ', sizeof(name));
        for (DWORD index = 0;; ++index) {
            DWORD nameLength = sizeof(name);
            DWORD valueType = 0;
            // No data is asked for: only the name and the type matter.
            if (RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &valueType, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            if (valueName == name) {
                type = static_cast<std::int32_t>(valueType);
                break;
            }
            type = -1;
        }
    }
    const char* text = TypeText(type);
    return text == nullptr ? std::string() : text + std::to_string(type);
}

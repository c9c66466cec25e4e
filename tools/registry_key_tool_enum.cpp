#include "tools/registry_key_tool.h"

#include "runtime/process_events.h"
#include "runtime/unique_handle.h"

namespace {

// Names of up to 255 bytes and their terminator; a longer one does not fit and its call fails.
constexpr DWORD kNameCapacity = 256;

}  // namespace

int RegistryKeyTool::EnumSubkeys(const std::string& keyPath, TextArray& names) {
    names.clear();
    UniqueKey key(OpenKeyByPath(keyPath));
    if (!key) {
        return -1;
    }
    char name[kNameCapacity + 1];
    // No count is taken first: the listing runs until the system says no, also when a window
    // handler run in between has changed or deleted the key.
    for (DWORD index = 0; RegEnumKeyA(key.get(), index, name, kNameCapacity) == ERROR_SUCCESS; ++index) {
        names.emplace_back(name);
        ProcessEvents();
    }
    return static_cast<int>(names.size());
}

int RegistryKeyTool::EnumValues(const std::string& keyPath,
                                TextArray& names,
                                std::vector<Bytes>& data,
                                std::vector<std::int32_t>& types) {
    names.clear();
    data.clear();
    types.clear();
    UniqueKey key(OpenKeyByPath(keyPath));
    if (!key) {
        return -1;
    }
    DWORD subKeyCount = 0;
    DWORD longestSubKey = 0;
    DWORD longestClass = 0;
    DWORD valueCount = 0;
    DWORD longestValueName = 0;
    DWORD longestValueData = 0;
    DWORD securityDescriptorSize = 0;
    FILETIME lastWrite{};
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subKeyCount, &longestSubKey, &longestClass, &valueCount,
                         &longestValueName, &longestValueData, &securityDescriptorSize, &lastWrite) != ERROR_SUCCESS) {
        return 0;
    }
    char name[kNameCapacity + 1];
    // Carried from one value to the next: a size query that fails leaves the last figure.
    DWORD size = 0;
    for (DWORD index = 0; index < valueCount; ++index) {
        DWORD nameLength = kNameCapacity;
        DWORD type = 0;
        RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, nullptr, &size);
        // One byte more than the system is offered, so every entry ends in a zero byte that is
        // not part of the value, even a text stored without its terminator.
        Bytes value(static_cast<std::size_t>(size) + 1, 0);
        nameLength = kNameCapacity;
        if (RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, value.data(), &size) != ERROR_SUCCESS) {
            continue;  // a value that changed or went since the count leaves no gap
        }
        names.emplace_back(name);
        data.push_back(std::move(value));
        types.push_back(static_cast<std::int32_t>(type));
    }
    return static_cast<int>(names.size());
}

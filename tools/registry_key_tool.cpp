/*
 * Implements the registry tool's key and value operations. Each operation opens its key through
 * the virtual OpenKeyByPath and hands the handle to a UniqueKey for the rest of the call. Failure
 * is reported as false, nullptr or empty bytes, never thrown. ReadValue and WriteValue carry raw
 * bytes and a type code. Exists, Flush and DeleteValue make one system call on the opened key.
 */
#include "tools/registry_key_tool.h"

#include "runtime/unique_handle.h"
#include "tools/registry_key_path.h"

void RegistryKeyTool::Destroy() {}

std::unique_ptr<RegistryKeyTool> RegistryKeyTool::Copy() const {
    // Makes a fresh default object rather than copying *this. The class has no fields, so nothing
    // is lost.
    return std::make_unique<RegistryKeyTool>();
}

HKEY RegistryKeyTool::OpenKeyByPath(const std::string& keyPath, bool create) {
    std::optional<KeyPath> path = ParseKeyPath(keyPath);
    if (!path) {
        return nullptr;
    }
    HKEY key = nullptr;
    LSTATUS status = create ? RegCreateKeyA(path->root, path->subKey.c_str(), &key)
                            : RegOpenKeyA(path->root, path->subKey.c_str(), &key);
    // On failure `key` is not relied on, so nullptr is returned explicitly.
    return status == ERROR_SUCCESS ? key : nullptr;
}

bool RegistryKeyTool::Exists(const std::string& keyPath, const std::optional<std::string>& valueName) {
    UniqueKey key(OpenKeyByPath(keyPath));
    if (!key) {
        return false;
    }
    if (!valueName) {
        return true;
    }
    // No data buffer: a present value counts whatever the size of its data.
    return RegQueryValueExA(key.get(), valueName->c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryKeyTool::Flush(const std::string& keyPath) {
    UniqueKey key(OpenKeyByPath(keyPath));
    return key && RegFlushKey(key.get()) == ERROR_SUCCESS;
}

bool RegistryKeyTool::WriteValue(const std::string& keyPath,
                                 const std::string& valueName,
                                 const Bytes& data,
                                 DWORD valueType) {
    UniqueKey key(OpenKeyByPath(keyPath, true));
    if (!key) {
        return false;
    }
    // An empty buffer is passed as nullptr with length 0, which stores a value of the given type
    // with no data.
    return RegSetValueExA(key.get(), valueName.c_str(), 0, valueType, data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

Bytes RegistryKeyTool::ReadValue(const std::string& keyPath, const std::string& valueName, DWORD* valueType) {
    UniqueKey key(OpenKeyByPath(keyPath));
    if (!key) {
        return {};
    }
    // The probe's own status does not matter: the read below decides.
    DWORD size = 0;
    RegQueryValueExA(key.get(), valueName.c_str(), nullptr, valueType, nullptr, &size);
    // For a 12-byte value, the probe sets size to 12, the buffer gets 12 bytes and the read fills
    // them. With a size of 0 the buffer stays empty and the read passes nullptr.
    Bytes data(size);
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, valueType, data.empty() ? nullptr : data.data(),
                         &size) != ERROR_SUCCESS) {
        return {};
    }
    // The read reports what it really copied, which can be less than the probe's figure.
    data.resize(size);
    return data;
}

bool RegistryKeyTool::DeleteValue(const std::string& keyPath, const std::string& valueName) {
    UniqueKey key(OpenKeyByPath(keyPath));
    // The && skips the delete when the open fails, so a missing key and a missing value both give
    // false.
    return key && RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}

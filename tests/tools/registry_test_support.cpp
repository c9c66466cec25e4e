/*
 * Implements the RegistryTest helpers, which reach the test's subkey under HKEY_CURRENT_USER
 * through the Win32 API alone, plus a tool subclass that logs every key it opens. ReadRaw,
 * WriteRaw, KeyExistsRaw and CreateKeyRaw each open or create the key and act once on it. The key
 * is closed when its UniqueKey goes out of scope.
 */
#include "registry_test_support.h"

#include "runtime/unique_handle.h"

std::string RegistryTest::SubKey(const std::string& relative) const {
    // An empty relative path names the test key itself, with no trailing backslash.
    return relative.empty() ? testKey_.SubKey() : testKey_.SubKey() + "\\" + relative;
}

std::string RegistryTest::Path(const std::string& relative) const {
    return "HKEY_CURRENT_USER\\" + SubKey(relative);
}

RegistryTest::RawValue RegistryTest::ReadRaw(const std::string& relative, const std::string& name) const {
    RawValue value;
    UniqueKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SubKey(relative).c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return value;
    }
    DWORD size = 0;
    // The first query passes no buffer and only learns the size; a failure leaves present false.
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
        return value;
    }
    value.data.resize(size);
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS) {
        return value;
    }
    // Shrinks the buffer to the size the second query reports.
    value.data.resize(size);
    value.present = true;
    return value;
}

void RegistryTest::WriteRaw(const std::string& relative, const std::string& name, DWORD type, const Bytes& data) const {
    UniqueKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SubKey(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    // Empty data is passed as a null pointer with size zero.
    ASSERT_EQ(RegSetValueExA(key.get(), name.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
}

bool RegistryTest::KeyExistsRaw(const std::string& relative) const {
    UniqueKey key;
    // Opens with KEY_READ and never creates, so the check does not change the key it checks.
    return RegOpenKeyExA(HKEY_CURRENT_USER, SubKey(relative).c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

void RegistryTest::CreateKeyRaw(const std::string& relative) const {
    UniqueKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SubKey(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
}

HKEY RecordingRegistryKeyTool::OpenKeyByPath(const std::string& keyPath, bool create) {
    HKEY key = RegistryKeyTool::OpenKeyByPath(keyPath, create);
    // Recorded whatever the base call returned; StillOpen skips null handles.
    openings.push_back({keyPath, create, key});
    return key;
}

std::vector<HKEY> RecordingRegistryKeyTool::StillOpen() const {
    std::vector<HKEY> open;
    for (const Opening& opening : openings) {
        if (opening.key != nullptr && !IsPredefinedKey(opening.key) && IsKeyHandleOpen(opening.key)) {
            open.push_back(opening.key);
        }
    }
    return open;
}

bool IsKeyHandleOpen(HKEY key) {
    DWORD subKeys = 0;
    // Only ERROR_INVALID_HANDLE counts as closed; any other failure still reports the handle as
    // open.
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr) != ERROR_INVALID_HANDLE;
}

Bytes AsBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

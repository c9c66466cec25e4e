/*
 * Gives each test a registry key of its own under HKEY_CURRENT_USER: the name is built from the
 * suite, the test and the process id, and the constructor first deletes any tree left under that
 * name and then creates it empty.
 */
#include "test_registry_key.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/unique_handle.h"

TestRegistryKey::TestRegistryKey() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    subKey_ = "Software\\DriveIconsTests\\" + std::string(info->test_suite_name()) + "." + info->name() + "." +
              std::to_string(GetCurrentProcessId());
    for (char& c : subKey_) {
        if (c == '/') {
            c = '_';  // parameterised tests have slashes in their names
        }
    }
    // Clears values left under the same name by an earlier run, so they cannot leak into this
    // test.
    RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str());
    UniqueKey key;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
        ERROR_SUCCESS)
        << subKey_;
}

TestRegistryKey::~TestRegistryKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, subKey_.c_str());
}

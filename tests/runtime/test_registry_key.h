#pragma once

#include <string>

// A key of the running test's own below HKEY_CURRENT_USER, "Software\DriveIconsTests\" and the
// test's name and process id: made empty when the object is, removed with everything below it
// when the object goes. Build it in the test fixture, where the test's name is known.
class TestRegistryKey {
  public:
    TestRegistryKey();
    ~TestRegistryKey();
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // The sub-key below HKEY_CURRENT_USER.
    const std::string& SubKey() const { return subKey_; }

  private:
    std::string subKey_;
};

#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/byte_buffer.h"
#include "test_registry_key.h"
#include "tools/registry_key_tool.h"

// A key of the test's own under HKEY_CURRENT_USER, created empty before each test and
// removed with everything below it afterwards. The raw helpers use the Win32 API directly,
// never the tool, so that they check the tool instead of agreeing with it.
class RegistryTest : public testing::Test {
  public:
    // "Software\DriveIconsTests\<test>" + "\" + relative, when relative is not empty.
    std::string SubKey(const std::string& relative = "") const;
    // The same as a full key path for the tool: "HKEY_CURRENT_USER\..." .
    std::string Path(const std::string& relative = "") const;

    struct RawValue {
        bool present = false;
        DWORD type = 0;
        Bytes data;
    };
    RawValue ReadRaw(const std::string& relative, const std::string& name) const;
    void WriteRaw(const std::string& relative, const std::string& name, DWORD type, const Bytes& data) const;
    bool KeyExistsRaw(const std::string& relative) const;
    void CreateKeyRaw(const std::string& relative) const;

  private:
    TestRegistryKey testKey_;
};

// Passes every call on, and keeps each key handle that OpenKeyByPath hands out with the path
// and create flag it was asked for.
class RecordingRegistryKeyTool : public RegistryKeyTool {
  public:
    struct Opening {
        std::string path;
        bool create;
        HKEY key;
    };

    HKEY OpenKeyByPath(const std::string& keyPath, bool create = false) override;

    // Handles handed out that are still open. A predefined root key is not counted: the tool
    // gives it back as it is and never closes it.
    std::vector<HKEY> StillOpen() const;

    std::vector<Opening> openings;
};

// True when `key` is a handle that is open now: a closed one makes the query fail with
// ERROR_INVALID_HANDLE.
bool IsKeyHandleOpen(HKEY key);

Bytes AsBytes(const std::string& text);

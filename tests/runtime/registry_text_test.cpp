#include "runtime/registry_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/unique_handle.h"
#include "test_files.h"
#include "test_registry_key.h"

namespace {

constexpr int kCurrentUser = 3;

// A key of the test's own under HKEY_CURRENT_USER, removed with everything in it afterwards.
// Values are written with the raw API, never through the code under test.
class RegistryTextTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKey_.SubKey().c_str(), 0, KEY_ALL_ACCESS, key_.put()),
                  ERROR_SUCCESS);
    }

    void Write(const std::string& name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key_.get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    // A text value in its usual stored form, with its terminating NUL.
    void WriteText(const std::string& name, DWORD type, const std::string& text) {
        Write(name, type, std::string(text.c_str(), text.size() + 1));
    }
    // The path of a value of the test key: the sub-key, a backslash and the value's name.
    std::string ValuePath(const std::string& name) const { return testKey_.SubKey() + "\\" + name; }

  private:
    TestRegistryKey testKey_;
    UniqueKey key_;  // closed before the test key goes
};

TEST_F(RegistryTextTest, ReadsTextValuesByName) {
    WriteText("Plain", REG_SZ, "C:\\Program Files\\WinRAR\\WinRAR.exe,0");
    WriteText("", REG_SZ, "the default value");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Plain"), "-"), "C:\\Program Files\\WinRAR\\WinRAR.exe,0");
    // A path ending in a backslash names the key's default value.
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath(""), "-"), "the default value");
}

TEST_F(RegistryTextTest, ExpandsOnlyExpandableTexts) {
    ScopedEnvironmentVariable folder("DRIVEICONS_TEST_FOLDER", "C:\\Tools");
    WriteText("Expandable", REG_EXPAND_SZ, "%DRIVEICONS_TEST_FOLDER%\\WinRAR.exe,0");
    WriteText("Plain", REG_SZ, "%DRIVEICONS_TEST_FOLDER%\\WinRAR.exe,0");
    WriteText("Unknown", REG_EXPAND_SZ, "%DRIVEICONS_NO_SUCH_VARIABLE%\\x");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Expandable"), "-"), "C:\\Tools\\WinRAR.exe,0");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Plain"), "-"), "%DRIVEICONS_TEST_FOLDER%\\WinRAR.exe,0");
    // A reference to a variable that is not set stays as it is.
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Unknown"), "-"), "%DRIVEICONS_NO_SUCH_VARIABLE%\\x");
}

TEST_F(RegistryTextTest, TakesTheTextBeforeTheFirstNulAndNoFixedLength) {
    Write("Unterminated", REG_SZ, "abc");
    Write("InnerNul", REG_SZ, std::string("ab\0cd", 5));
    Write("Empty", REG_SZ, "");
    const std::string longText(5000, 'x');
    WriteText("Long", REG_EXPAND_SZ, longText);
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Unterminated"), "-"), "abc");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("InnerNul"), "-"), "ab");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Empty"), "-"), "");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("Long"), "-"), longText);
}

TEST_F(RegistryTextTest, GivesTheDefaultForOtherTypesAndForWhatIsMissing) {
    Write("Dword", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
    Write("Binary", REG_BINARY, std::string("C:\\x\0", 5));
    Write("Multi", REG_MULTI_SZ, std::string("C:\\x\0\0", 6));
    Write("None", REG_NONE, std::string("C:\\x\0", 5));
    for (const char* name : {"Dword", "Binary", "Multi", "None", "Missing"}) {
        EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath(name), "default"), "default") << name;
    }
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath("NoSuchKey\\"), "default"), "default");
    WriteText("Plain", REG_SZ, "text");
    for (int rootCode : {0, 6, -1}) {
        EXPECT_EQ(GetRegistryText(rootCode, ValuePath("Plain"), "default"), "default") << rootCode;
    }
}

TEST_F(RegistryTextTest, SplitsAtTheLastBackslashThatIsACharacterOfItsOwn) {
    // The value's name holds a double-byte character whose second byte is 5C: the path is not
    // split there, so the whole name is read under the test key.
    const std::string name = "x\xD5\x5Cy";
    WriteText(name, REG_SZ, "found");
    EXPECT_EQ(GetRegistryText(kCurrentUser, ValuePath(name), "-"), "found");
}

}  // namespace

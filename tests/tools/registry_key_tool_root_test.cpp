/*
 * Checks WriteValueUnderRoot, which picks its root by an integer code instead of a root name and
 * takes the sub-key, value name, data and an optional type. A parameterized suite writes once
 * below each of the five roots, reads the value back with the system API on the matching HKEY and
 * removes its own per-process tree afterward. The other tests use the fixture's key under
 * HKEY_CURRENT_USER to check the default type, the exact stored length, the creation of missing
 * levels and what the system refuses.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"

namespace {

struct RootCase {
    const char* name;
    // The integer passed to WriteValueUnderRoot, 1 to 5 in the table below.
    int code;
    // The HKEY that code must select; used to read the result back and to clean up.
    HKEY root;
    const char* under;  // where below that root a test may write
};

// Lets gtest print the case's name in messages instead of the struct's raw bytes.
void PrintTo(const RootCase& rootCase, std::ostream* out) {
    *out << rootCase.name;
}

class WriteValueUnderRootCodeTest : public testing::TestWithParam<RootCase> {
  protected:
    void SetUp() override {
        // For CurrentUser with process id 1234 this gives
        // Software\DriveIconsTests\RootCode.1234\one\two, so the write must create at least two
        // missing levels, and the process id keeps parallel runs apart.
        subKey = std::string(GetParam().under) + "DriveIconsTests\\RootCode." + std::to_string(GetCurrentProcessId()) +
                 "\\one\\two";
    }
    void TearDown() override {
        // Cutting at \one leaves the per-process key; the two calls below remove it and everything
        // under it.
        const std::string top = subKey.substr(0, subKey.find("\\one"));
        RegDeleteTreeA(GetParam().root, top.c_str());
        RegDeleteKeyA(GetParam().root, top.c_str());
        // Below the other roots no other test writes: the then empty parent goes too.
        if (GetParam().root != HKEY_CURRENT_USER) {
            RegDeleteKeyA(GetParam().root, (std::string(GetParam().under) + "DriveIconsTests").c_str());
        }
    }

    std::string subKey;
};

TEST_P(WriteValueUnderRootCodeTest, WritesBelowTheRootOfTheCode) {
    RegistryKeyTool tool;
    // The data carries its own NUL and no type is given, so the read below expects REG_SZ and the
    // three bytes "ok\0".
    ASSERT_TRUE(tool.WriteValueUnderRoot(GetParam().code, subKey, "v", Bytes{'o', 'k', 0}));

    UniqueKey key;
    ASSERT_EQ(RegOpenKeyExA(GetParam().root, subKey.c_str(), 0, KEY_READ, key.put()), ERROR_SUCCESS)
        << "nothing was written below " << GetParam().name;
    // Eight bytes hold the three stored; size returns the stored length, so the comparison also
    // catches extra bytes.
    char data[8] = {};
    DWORD size = sizeof(data);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key.get(), "v", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(data, size), std::string("ok", 3));
}

// The codes number the root names in alphabetical order, not the system's.
INSTANTIATE_TEST_SUITE_P(Codes,
                         WriteValueUnderRootCodeTest,
                         testing::Values(RootCase{"ClassesRoot", 1, HKEY_CLASSES_ROOT, ""},
                                         RootCase{"CurrentConfig", 2, HKEY_CURRENT_CONFIG, "Software\\"},
                                         RootCase{"CurrentUser", 3, HKEY_CURRENT_USER, "Software\\"},
                                         RootCase{"LocalMachine", 4, HKEY_LOCAL_MACHINE, "Software\\"},
                                         RootCase{"Users", 5, HKEY_USERS, ".DEFAULT\\Software\\"}),
                         [](const auto& info) { return std::string(info.param.name); });

class WriteValueUnderRootTest : public RegistryTest {
  protected:
    // The code for HKEY_CURRENT_USER in the table above, the root under which SubKey() lies.
    static constexpr int kCurrentUser = 3;
    RegistryKeyTool tool;
};

TEST_F(WriteValueUnderRootTest, TheTypeIsTextWhenLeftOutAndUsedAsGivenOtherwise) {
    // The two characters 't' and a NUL, written with no type argument, come back typed REG_SZ.
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(), "default", AsBytes(std::string("t", 2))));
    EXPECT_EQ(ReadRaw("", "default").type, static_cast<DWORD>(REG_SZ));

    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(), "none", Bytes{1, 2}, REG_NONE));
    EXPECT_EQ(ReadRaw("", "none").type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(ReadRaw("", "none").data, (Bytes{1, 2}));

    // A type that is none of the named constants is stored unchanged.
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(), "odd", Bytes{3}, 0x4242));
    EXPECT_EQ(ReadRaw("", "odd").type, 0x4242u);

    // A zero-length write still creates the value.
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(), "empty", Bytes{}, REG_BINARY));
    RawValue empty = ReadRaw("", "empty");
    EXPECT_TRUE(empty.present);
    EXPECT_TRUE(empty.data.empty());
}

TEST_F(WriteValueUnderRootTest, TextBytesAreStoredAsGivenWithoutANul) {
    // The byte after the data is made non-zero: RegSetValueExA counts a following zero byte in.
    Bytes abc = AsBytes("abcX");
    // pop_back keeps the storage, so the 'X' stays just past the three data bytes.
    abc.pop_back();
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(), "abc", abc));
    // RegQueryValueExA would add a NUL to a text stored without one: the wide size tells.
    UniqueKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SubKey().c_str(), 0, KEY_READ, key.put()), ERROR_SUCCESS);
    DWORD wideSize = 0;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key.get(), L"abc", nullptr, &type, nullptr, &wideSize), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Three ANSI bytes read back as three wide units, 6 bytes; a stored terminator would make it
    // 8.
    EXPECT_EQ(wideSize, 3 * sizeof(wchar_t));
}

TEST_F(WriteValueUnderRootTest, CreatesEveryMissingLevel) {
    // Three missing levels are created in one call.
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey("new\\deeper\\deepest"), "", Bytes{'d', 0}));
    EXPECT_EQ(ReadRaw("new\\deeper\\deepest", "").data, (Bytes{'d', 0}));
    // An existing key is opened and written.
    ASSERT_TRUE(tool.WriteValueUnderRoot(kCurrentUser, SubKey("new"), "", Bytes{'n', 0}));
    EXPECT_EQ(ReadRaw("new", "").data, (Bytes{'n', 0}));
}

TEST_F(WriteValueUnderRootTest, WhatTheSystemRefusesGivesFalse) {
    // A key name may have at most 255 characters, a value name at most 16383.
    EXPECT_FALSE(tool.WriteValueUnderRoot(kCurrentUser, SubKey(std::string(300, 'k')), "v", Bytes{1}));
    // The over-long key name is refused, and no key of that name appears.
    EXPECT_FALSE(KeyExistsRaw(std::string(300, 'k')));
    EXPECT_FALSE(tool.WriteValueUnderRoot(kCurrentUser, SubKey("k"), std::string(20000, 'n'), Bytes{1}));
    // Here the key is created before the value name is refused, so a failed write can leave the
    // key behind.
    EXPECT_TRUE(KeyExistsRaw("k"));
}

}  // namespace

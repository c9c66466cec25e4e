/*
 * Tests FindLastBackslash and LowerAscii on code page 936 bytes, where a lead byte makes the
 * following byte the second half of one character, so a 0x5C or a capital letter in that place is
 * neither a backslash nor a letter. Each suite is parameterised by a case struct whose name field
 * becomes the test's name.
 */
#include "runtime/ansi_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The double-byte cases here and in the registry, RAR and process tests only mean something
// under the users' code page; Wine falls back to 1252 when the Linux locale is missing.
TEST(CodePage, IsTheUsersDoubleByteCodePage) {
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_TRUE(IsDBCSLeadByte(0xD5));
}

// "\xD5\x5C" is one code page 936 character whose second byte is the backslash byte.
struct BackslashCase {
    const char* name;
    std::string text;
    // Offset of the last backslash that stands on its own, or npos when there is none.
    std::size_t expected;
};

class FindLastBackslashTest : public testing::TestWithParam<BackslashCase> {};

TEST_P(FindLastBackslashTest, FindsTheLastTrueBackslash) {
    EXPECT_EQ(FindLastBackslash(GetParam().text), GetParam().expected);
}

constexpr auto npos = std::string::npos;

// In DoubleByteBeforeRealOne the bytes are a, backslash, D5 5C, backslash, b, so the answer is
// offset 4 and the 5C at offset 3 is passed over. In LoneLeadByteAtEnd a lead byte with nothing
// after it still leaves the backslash at offset 1.
INSTANTIATE_TEST_SUITE_P(Cases,
                         FindLastBackslashTest,
                         testing::Values(BackslashCase{"Empty", "", npos},
                                         BackslashCase{"NoBackslash", "WinRAR.exe,0", npos},
                                         BackslashCase{"Plain", "C:\\Program Files\\WinRAR\\WinRAR.exe,0", 23},
                                         BackslashCase{"TrailingBackslash", "a\\b\\", 3},
                                         BackslashCase{"OnlyInsideDoubleByte", "x\xD5\x5Cy", npos},
                                         BackslashCase{"DoubleByteBeforeRealOne", "a\\\xD5\x5C\\b", 4},
                                         BackslashCase{"DoubleByteAtEnd", "a\\\xD5\x5C", 1},
                                         BackslashCase{"LoneLeadByteAtEnd", "a\\b\xD5", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LowerCase {
    const char* name;
    std::string text;
    std::string expected;
};

class LowerAsciiTest : public testing::TestWithParam<LowerCase> {};

TEST_P(LowerAsciiTest, LowersOnlyAsciiCapitalsOutsideDoubleByteCharacters) {
    EXPECT_EQ(LowerAscii(GetParam().text), GetParam().expected);
}

// LeadByteLast shows that a lead byte with no second byte is dropped from the result. NonLetters
// takes the bytes just outside A to Z and a to z.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LowerAsciiTest,
                         testing::Values(LowerCase{"Ascii", "Explorer.EXE", "explorer.exe"},
                                         LowerCase{"Empty", "", ""},
                                         LowerCase{"SecondByteIsCapital", "A\x81\x41Z", "a\x81\x41z"},
                                         LowerCase{"NonLetters", "@[`{09", "@[`{09"},
                                         LowerCase{"LeadByteLast", "AB\x81", "ab"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

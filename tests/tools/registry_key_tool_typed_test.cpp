/*
 * Checks each typed read and write of RegistryKeyTool against the raw Win32 helpers of
 * RegistryTest, so the tool is never checked by itself. Write cases run a tool call on a key that
 * does not exist yet, then read the stored type and bytes back raw. Read cases store hand-made
 * bytes raw, then run a typed read on them. Each parameter list is a table of WriteCase or
 * ReadCase rows, and each row's name becomes its test name. Three plain tests cover missing
 * values, an unknown root and the multi-text round trip.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "registry_test_support.h"
#include "tools/registry_value_forms.h"

namespace {

// Each typed write, checked by reading the stored value back with the raw API.
struct WriteCase {
    // Becomes the test's name through the generator at the end of the suite, so each must be
    // unique and a valid identifier.
    const char* name;
    // The tool call under test; it must return true before the stored value is checked.
    std::function<bool(RegistryKeyTool&, const std::string& path)> write;
    DWORD type;
    // Exact bytes expected in the registry: text keeps one trailing NUL, and a DWORD is four
    // little-endian bytes, e.g. 258 = 0x0102 is stored as 02 01 00 00 and -1 as four 0xFF.
    Bytes stored;
};

class TypedWriteTest : public RegistryTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(TypedWriteTest, StoresTheValueInItsByteForm) {
    RegistryKeyTool tool;
    ASSERT_TRUE(GetParam().write(tool, Path("fresh")));  // the key does not exist yet
    RawValue value = ReadRaw("fresh", "v");
    ASSERT_TRUE(value.present);
    EXPECT_EQ(value.type, GetParam().type);
    // Comparing the whole byte vector also checks the length, so a missing or extra terminator
    // fails here.
    EXPECT_EQ(value.data, GetParam().stored);
}

// The multi-text rows fix the splitting rule: only CR LF separates strings, each string gets a NUL
// and the list gets one more. So a CR LF b gives a 0 b 0 0, empty text gives 0 0, and a CR LF
// gives a 0 0 0. A lone CR or LF stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    TypedWriteTest,
    testing::Values(
        WriteCase{"Text", [](auto& t, auto& p) { return t.WriteText(p, "v", "abc"); }, REG_SZ,
                  Bytes{0x61, 0x62, 0x63, 0x00}},
        WriteCase{"EmptyText", [](auto& t, auto& p) { return t.WriteText(p, "v", ""); }, REG_SZ, Bytes{0x00}},
        WriteCase{"ChineseText", [](auto& t, auto& p) { return t.WriteText(p, "v", "\xCD\xBC\xB1\xEA"); }, REG_SZ,
                  Bytes{0xCD, 0xBC, 0xB1, 0xEA, 0x00}},
        WriteCase{"ExpandText", [](auto& t, auto& p) { return t.WriteExpandText(p, "v", "abc"); }, REG_EXPAND_SZ,
                  Bytes{0x61, 0x62, 0x63, 0x00}},
        WriteCase{"DwordOne", [](auto& t, auto& p) { return t.WriteDword(p, "v", 1); }, REG_DWORD,
                  Bytes{0x01, 0x00, 0x00, 0x00}},
        WriteCase{"DwordMinusOne", [](auto& t, auto& p) { return t.WriteDword(p, "v", -1); }, REG_DWORD,
                  Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
        WriteCase{"Dword258", [](auto& t, auto& p) { return t.WriteDword(p, "v", 258); }, REG_DWORD,
                  Bytes{0x02, 0x01, 0x00, 0x00}},
        WriteCase{"MultiTwoLines", [](auto& t, auto& p) { return t.WriteMultiText(p, "v", "a\r\nb"); }, REG_MULTI_SZ,
                  Bytes{0x61, 0x00, 0x62, 0x00, 0x00}},
        WriteCase{"MultiEmpty", [](auto& t, auto& p) { return t.WriteMultiText(p, "v", ""); }, REG_MULTI_SZ,
                  Bytes{0x00, 0x00}},
        WriteCase{"MultiTrailingLineBreak", [](auto& t, auto& p) { return t.WriteMultiText(p, "v", "a\r\n"); },
                  REG_MULTI_SZ, Bytes{0x61, 0x00, 0x00, 0x00}},
        WriteCase{"MultiLoneLineFeed", [](auto& t, auto& p) { return t.WriteMultiText(p, "v", "a\nb"); }, REG_MULTI_SZ,
                  Bytes{0x61, 0x0A, 0x62, 0x00, 0x00}},
        WriteCase{"MultiLoneCarriageReturn", [](auto& t, auto& p) { return t.WriteMultiText(p, "v", "a\r\rb"); },
                  REG_MULTI_SZ, Bytes{0x61, 0x0D, 0x0D, 0x62, 0x00, 0x00}},
        WriteCase{"Binary",
                  [](auto& t, auto& p) {
                      // The zero byte inside the data is stored as data and does not end it.
                      return t.WriteBinary(p, "v", Bytes{0, 1, 0xFE});
                  },
                  REG_BINARY, Bytes{0x00, 0x01, 0xFE}},
        WriteCase{"EmptyBinary", [](auto& t, auto& p) { return t.WriteBinary(p, "v", Bytes{}); }, REG_BINARY, Bytes{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each typed read of a value written by hand. The reads never look at the stored type.
struct ReadCase {
    const char* name;
    DWORD type;
    // Written as is by WriteRaw, with no terminator added, so rows can store text without a NUL or
    // bytes under an unrelated type.
    Bytes stored;
    std::function<void(RegistryKeyTool&, const std::string& path)> check;
};

class TypedReadTest : public RegistryTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(TypedReadTest, ConvertsTheStoredBytes) {
    // An empty relative path writes into the test key itself, the same key that Path() names for
    // the tool.
    WriteRaw("", "v", GetParam().type, GetParam().stored);
    RegistryKeyTool tool;
    GetParam().check(tool, Path());
}

// The reads take the bytes whatever the stored type. Text stops at the first NUL or at the end of
// the data. A DWORD is the first four bytes, little-endian, with shorter data padded by zeros: 01
// 02 gives 0x0201 = 513, and 31 32 00 gives 0x3231. Multi-text puts CR LF after each string,
// including the final empty one.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    TypedReadTest,
    testing::Values(ReadCase{"TextWithNul", REG_SZ, Bytes{0x61, 0x62, 0x63, 0x00},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadText(p, "v"), "abc"); }},
                    ReadCase{"TextWithoutNul", REG_SZ, Bytes{0x61, 0x62, 0x63},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadText(p, "v"), "abc"); }},
                    ReadCase{"TextStopsAtFirstNul", REG_BINARY, Bytes{0x61, 0x00, 0x62},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadText(p, "v"), "a"); }},
                    ReadCase{"TextOfDword", REG_DWORD, Bytes{0x41, 0x42, 0x00, 0x00},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadText(p, "v"), "AB"); }},
                    ReadCase{"ExpandTextUnexpanded", REG_EXPAND_SZ, TextToBytes("%SystemRoot%\\x"),
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadExpandText(p, "v"), "%SystemRoot%\\x"); }},
                    ReadCase{"DwordTwoBytes", REG_BINARY, Bytes{0x01, 0x02},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadDword(p, "v"), 513); }},
                    ReadCase{"DwordFifthByteIgnored", REG_BINARY, Bytes{0x01, 0x02, 0x03, 0x04, 0x05},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadDword(p, "v"), 0x04030201); }},
                    ReadCase{"DwordNegative", REG_DWORD, Bytes{0xFE, 0xFF, 0xFF, 0xFF},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadDword(p, "v"), -2); }},
                    ReadCase{"DwordOfText", REG_SZ, Bytes{0x31, 0x32, 0x00},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadDword(p, "v"), 0x3231); }},
                    ReadCase{"MultiText", REG_MULTI_SZ, Bytes{0x61, 0x00, 0x62, 0x00, 0x00},
                             [](auto& t, auto& p) { EXPECT_EQ(t.ReadMultiText(p, "v"), "a\r\nb\r\n\r\n"); }},
                    ReadCase{"Binary", REG_BINARY, Bytes{0x00, 0xFF, 0x00},
                             [](auto& t, auto& p) {
                                 EXPECT_EQ(t.ReadBinary(p, "v"), (Bytes{0x00, 0xFF, 0x00}));
                             }},
                    ReadCase{"EmptyBinary", REG_BINARY, Bytes{},
                             [](auto& t, auto& p) { EXPECT_TRUE(t.ReadBinary(p, "v").empty()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, TypedReadsOfMissingValuesGiveEmptyResultsAndCreateNothing) {
    RegistryKeyTool tool;
    for (const std::string& path : {Path(), Path("missing")}) {
        EXPECT_EQ(tool.ReadDword(path, "none"), 0);
        EXPECT_TRUE(tool.ReadBinary(path, "none").empty());
        EXPECT_EQ(tool.ReadText(path, "none"), "");
        EXPECT_EQ(tool.ReadMultiText(path, "none"), "");
        EXPECT_EQ(tool.ReadExpandText(path, "none"), "");
    }
    // The reads must open without creating, or the loop's second pass would leave the missing
    // subkey behind.
    EXPECT_FALSE(KeyExistsRaw("missing"));
}

TEST_F(RegistryTest, TypedWritesFailUnderAnUnknownRoot) {
    RegistryKeyTool tool;
    // The trailing underscore makes the root name unknown while the rest of the path stays valid,
    // so only the root lookup can make these fail.
    const std::string bad = "HKEY_CURRENT_USER_\\" + SubKey("x");
    EXPECT_FALSE(tool.WriteDword(bad, "v", 1));
    EXPECT_FALSE(tool.WriteBinary(bad, "v", Bytes{1}));
    EXPECT_FALSE(tool.WriteText(bad, "v", "a"));
    EXPECT_FALSE(tool.WriteMultiText(bad, "v", "a"));
    EXPECT_FALSE(tool.WriteExpandText(bad, "v", "a"));
}

TEST_F(RegistryTest, MultiTextComesBackWithTheListTerminators) {
    RegistryKeyTool tool;
    ASSERT_TRUE(tool.WriteMultiText(Path(), "v", "one\r\ntwo"));
    // The text is stored as one 0 two 0 0, and the read adds CR LF after each of the three
    // strings, the last of them empty.
    EXPECT_EQ(tool.ReadMultiText(Path(), "v"), "one\r\ntwo\r\n\r\n");
}

}  // namespace

/*
 * Tests DescribeValueType of RecordingRegistryKeyTool against values written straight into the
 * test key through RegistryTest's raw helpers. The expected description is a fixed type text in
 * code page 936 followed by the type's number in decimal, or empty for types with no text. The
 * wide texts are converted here with WideCharToMultiByte, so the tool's bytes are checked against
 * the system's own conversion. Further tests cover how the value is looked up by name among the
 * key's values, and what comes back when there is nothing to look at or a value cannot be read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"

namespace {

// The code page 936 bytes of a text, converted by the system apart from the tool.
std::string InCodePage936(const std::wstring& text) {
    // The first call, with no output buffer, only asks for the byte count. The second fills a
    // string of exactly that size, so no terminator is added.
    int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// data is only what gets stored; the expected text depends on type alone.
struct TypeCase {
    const char* name;
    DWORD type;
    Bytes data;
    std::wstring text;  // empty: no description
};

void PrintTo(const TypeCase& typeCase, std::ostream* out) {
    *out << typeCase.name;
}

class DescribeValueTypeTest : public RegistryTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(DescribeValueTypeTest, NamesTheTypeInCodePage936AndEndsInItsNumber) {
    // A second value before it: the search walks past values of other names.
    WriteRaw("", "another", REG_SZ, AsBytes(std::string("x", 2)));
    WriteRaw("", "value", GetParam().type, GetParam().data);
    RecordingRegistryKeyTool tool;

    // For Dword, for example, the expected string is the converted text followed by "4",
    // REG_DWORD's number, and not the stored 9.
    const std::string expected =
        GetParam().text.empty() ? "" : InCodePage936(GetParam().text) + std::to_string(GetParam().type);
    EXPECT_EQ(tool.DescribeValueType(Path(), "value"), expected);
    EXPECT_TRUE(tool.StillOpen().empty());
}

INSTANTIATE_TEST_SUITE_P(Types,
                         DescribeValueTypeTest,
                         testing::Values(TypeCase{"None", REG_NONE, Bytes{1, 2}, L"REG_NONE - 字节集，值为："},
                                         TypeCase{"Text", REG_SZ, AsBytes(std::string("t", 2)),
                                                  L"REG_SZ - 字符串值，值为："},
                                         TypeCase{"ExpandText", REG_EXPAND_SZ, AsBytes(std::string("%t%", 4)),
                                                  L"REG_REG_EXPAND_SZ - 可扩充字符串值，值为："},
                                         TypeCase{"Binary", REG_BINARY, Bytes{}, L"REG_BINARY - 二进制，值为："},
                                         // The number at the end is the type's, not the value's.
                                         TypeCase{"Dword", REG_DWORD, Bytes{9, 0, 0, 0}, L"REG_DWORD - DWORD，值为："},
                                         TypeCase{"MultiText", REG_MULTI_SZ, AsBytes(std::string("a\0\0", 3)),
                                                  L"REG_MULTI_SZ - 多字符串值，值为："},
                                         TypeCase{"BigEndianDword", REG_DWORD_BIG_ENDIAN, Bytes{0, 0, 0, 1}, L""},
                                         TypeCase{"Link", REG_LINK, Bytes{'l', 0}, L""},
                                         TypeCase{"Qword", REG_QWORD, Bytes(8, 1), L""}),
                         [](const auto& info) { return std::string(info.param.name); });

class DescribeValueTypeSearchTest : public RegistryTest {
  protected:
    // Builds an expected description. For instance, the REG_DWORD text with 4 gives the text's
    // code page 936 bytes followed by "4".
    std::string Described(std::wstring text, int type) { return InCodePage936(text) + std::to_string(type); }

    RecordingRegistryKeyTool tool;
};

TEST_F(DescribeValueTypeSearchTest, TheTextsHoldFullWidthPunctuation) {
    WriteRaw("", "d", REG_DWORD, Bytes{1, 0, 0, 0});
    // The bytes are spelled out by hand, apart from InCodePage936, so a conversion that went wrong
    // in both the tool and the helper would still be caught here.
    EXPECT_EQ(tool.DescribeValueType(Path(), "d"),
              "REG_DWORD - DWORD\xA3\xAC\xD6\xB5\xCE\xAA\xA3\xBA"
              "4");
}

TEST_F(DescribeValueTypeSearchTest, NoValueToLookAtGivesTheNoneText) {
    // The key holds no values at all here, so every call below gets the REG_NONE text with 0. A
    // key that has values, but none of the asked name, gives an empty string instead (see
    // NamesMatchByteForByte).
    const std::string none = Described(L"REG_NONE - 字节集，值为：", 0);
    EXPECT_EQ(tool.DescribeValueType(Path(), "anything"), none);
    EXPECT_EQ(tool.DescribeValueType(Path(), ""), none);
    EXPECT_EQ(tool.DescribeValueType(Path("missing"), "anything"), none);
    // HKEY_CURRENT_USR is not a root name, so this path cannot even be parsed.
    EXPECT_EQ(tool.DescribeValueType("HKEY_CURRENT_USR\\" + SubKey(), "anything"), none);
    // None of the failed lookups may create the key they asked about, which the openings record
    // also checks.
    EXPECT_FALSE(KeyExistsRaw("missing"));
    for (const auto& opening : tool.openings) {
        EXPECT_FALSE(opening.create);
    }
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DescribeValueTypeSearchTest, NamesMatchByteForByte) {
    WriteRaw("", "Value", REG_DWORD, Bytes{1, 0, 0, 0});
    EXPECT_EQ(tool.DescribeValueType(Path(), "Value"), Described(L"REG_DWORD - DWORD，值为：", 4));
    // A name in another case, or a prefix of the name, does not match. The result is empty rather
    // than the REG_NONE text, because this key does have values.
    EXPECT_EQ(tool.DescribeValueType(Path(), "value"), "");
    EXPECT_EQ(tool.DescribeValueType(Path(), "Valu"), "");
    // The empty name asks for the default value, which this key does not have.
    EXPECT_EQ(tool.DescribeValueType(Path(), ""), "");

    WriteRaw("", "", REG_EXPAND_SZ, AsBytes(std::string("%x%", 4)));
    // Once a default value exists, the empty name finds it; 2 is REG_EXPAND_SZ's number.
    EXPECT_EQ(tool.DescribeValueType(Path(), ""), Described(L"REG_REG_EXPAND_SZ - 可扩充字符串值，值为：", 2));
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DescribeValueTypeSearchTest, TheSearchStopsAtAValueItCannotRead) {
    // A name of 256 bytes does not fit: the search ends there, as if the values ended.
    const std::string tooLong(256, 'a');
    WriteRaw("", tooLong, REG_BINARY, Bytes{1});
    WriteRaw("", "b", REG_DWORD, Bytes{1, 0, 0, 0});
    // Large enough for the 256-byte name and its terminator, so this direct read succeeds where
    // the tool's own buffer is too small.
    char first[300];
    DWORD length = sizeof(first);
    UniqueKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SubKey().c_str(), 0, KEY_READ, key.put()), ERROR_SUCCESS);
    ASSERT_EQ(RegEnumValueA(key.get(), 0, first, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The test depends on the system listing the long name at index 0. If the order differs here,
    // this fails with a message instead of giving a misleading result.
    ASSERT_EQ(std::string(first), tooLong) << "the long name is not listed first here";

    // Although "b" exists as a REG_DWORD, the search stopped at the unreadable first value, so the
    // tool answers as though nothing were found: the REG_NONE text with 0.
    EXPECT_EQ(tool.DescribeValueType(Path(), "b"), Described(L"REG_NONE - 字节集，值为：", 0));
    EXPECT_TRUE(tool.StillOpen().empty());
}

}  // namespace

/*
 * Checks RegistryKeyTool's plain value operations (WriteValue, ReadValue, DeleteValue, Exists,
 * Flush) by calling them on Path(...) and checking the result with the fixture's raw helpers,
 * which reach the same key by a relative name: "" is the test key itself. The KeyHandleTest table
 * then runs each typed and plain operation on a RecordingRegistryKeyTool. It checks that every key
 * opening went through the object's own OpenKeyByPath with the create flag the operation should
 * use, and that no handle stays open afterward.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"

namespace {

// One tool per test; tool calls take full paths from Path(), while ReadRaw, WriteRaw and
// KeyExistsRaw take names relative to the test key.
class PlainValueTest : public RegistryTest {
  protected:
    RegistryKeyTool tool;
};

TEST_F(PlainValueTest, WriteValueStoresExactlyTheBytesAndType) {
    // RegSetValueExA counts a string's terminator in when the byte after the data is zero (NT
    // does the same): the byte behind these six is made non-zero, so the stored length shows
    // what the tool passed.
    Bytes abcdef = AsBytes("abcdefX");
    // pop_back shrinks the size but keeps the storage, so the 'X' byte stays in memory just past
    // the six data bytes.
    abcdef.pop_back();
    ASSERT_TRUE(tool.WriteValue(Path(), "six", abcdef, REG_SZ));
    RawValue six = ReadRaw("", "six");
    EXPECT_TRUE(six.present);
    EXPECT_EQ(six.type, static_cast<DWORD>(REG_SZ));
    // RegQueryValueExA appends a NUL to a string stored without one, as NT does, so the
    // stored form is checked through the wide API: six UTF-16 units and no terminator.
    UniqueKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SubKey().c_str(), 0, KEY_READ, key.put()), ERROR_SUCCESS);
    DWORD wideSize = 0;
    EXPECT_EQ(RegQueryValueExW(key.get(), L"six", nullptr, nullptr, nullptr, &wideSize), ERROR_SUCCESS);
    // Six ANSI bytes stored as REG_SZ read back as six wide units, 12 bytes; seven units would
    // mean a terminator had been stored.
    EXPECT_EQ(wideSize, 6 * sizeof(wchar_t));

    // A zero-length write must still create the value, with its type and no data.
    ASSERT_TRUE(tool.WriteValue(Path(), "empty", Bytes{}, REG_BINARY));
    RawValue empty = ReadRaw("", "empty");
    EXPECT_TRUE(empty.present);
    EXPECT_EQ(empty.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(empty.data.empty());

    // With no type argument WriteValue stores REG_NONE, not text; WriteValueUnderRoot's default
    // differs.
    ASSERT_TRUE(tool.WriteValue(Path(), "untyped", AsBytes("z")));
    EXPECT_EQ(ReadRaw("", "untyped").type, static_cast<DWORD>(REG_NONE));

    // Replaces a value of the same name, type and all.
    ASSERT_TRUE(tool.WriteValue(Path(), "six", Bytes{1, 2}, REG_BINARY));
    EXPECT_EQ(ReadRaw("", "six").type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(ReadRaw("", "six").data, (Bytes{1, 2}));
}

TEST_F(PlainValueTest, WriteValueCreatesMissingKeysButNotUnderAnUnknownRoot) {
    // None of a, b or c exists yet, so the write must create all three levels; the empty value
    // name writes the key's default value.
    EXPECT_TRUE(tool.WriteValue(Path("a\\b\\c"), "", AsBytes("v"), REG_SZ));
    EXPECT_EQ(ReadRaw("a\\b\\c", "").data, AsBytes("v"));

    // The root name is misspelled, so the write fails and, as the check below shows, creates
    // nothing under the test key.
    EXPECT_FALSE(tool.WriteValue("HKEY_CURRENT_USR\\" + SubKey("x"), "", AsBytes("v"), REG_SZ));
    // A bare root name with no backslash is refused even though that root exists.
    EXPECT_FALSE(tool.WriteValue("HKEY_CURRENT_USER", "", AsBytes("v"), REG_SZ));
    EXPECT_FALSE(KeyExistsRaw("x"));
}

TEST_F(PlainValueTest, ReadValueGivesTheStoredBytesAndType) {
    // The value is far too large to fit a small fixed buffer, so it must be read back whole; i*7
    // is cut to a byte, e.g. i = 37 gives 259, stored as 3, so a misplaced chunk changes the
    // comparison.
    Bytes big(100000);
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<std::uint8_t>(i * 7);
    }
    WriteRaw("", "big", REG_BINARY, big);
    WriteRaw("", "", REG_SZ, Bytes{'d', 0});

    DWORD type = 0;
    EXPECT_EQ(tool.ReadValue(Path(), "big", &type), big);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(tool.ReadValue(Path(), "", &type), (Bytes{'d', 0}));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(tool.ReadValue(Path(), "big"), big);  // the type is optional
}

TEST_F(PlainValueTest, ReadValueGivesNothingWhenThereIsNothingToRead) {
    // A sentinel that no read here sets, so the check after each call shows whether ReadValue
    // wrote the type.
    const DWORD untouched = 0xDEAD;
    DWORD type = untouched;
    // Reading from a missing key gives empty data, leaves type alone and must not create the key.
    EXPECT_TRUE(tool.ReadValue(Path("missing"), "v", &type).empty());
    EXPECT_EQ(type, untouched);
    EXPECT_FALSE(KeyExistsRaw("missing"));

    EXPECT_TRUE(tool.ReadValue(Path(), "missing", &type).empty());

    // A value with no data reads as empty too, but its type comes back.
    WriteRaw("", "nodata", REG_DWORD, Bytes{});
    // Reset so that the REG_DWORD check proves the type came from this read.
    type = untouched;
    EXPECT_TRUE(tool.ReadValue(Path(), "nodata", &type).empty());
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
}

TEST_F(PlainValueTest, DeleteValueRemovesTheValueAndKeepsTheKey) {
    WriteRaw("DefaultIcon", "", REG_SZ, Bytes{'x', 0});
    WriteRaw("DefaultIcon", "other", REG_SZ, Bytes{'y', 0});

    // The trailing backslash names the same key; the empty name removes only the default value,
    // leaving "other" and the key itself.
    EXPECT_TRUE(tool.DeleteValue(Path("DefaultIcon\\"), ""));
    EXPECT_FALSE(ReadRaw("DefaultIcon", "").present);
    EXPECT_TRUE(ReadRaw("DefaultIcon", "other").present);
    EXPECT_TRUE(KeyExistsRaw("DefaultIcon"));

    // A second delete has nothing to remove and fails; a missing key fails too and is not created.
    EXPECT_FALSE(tool.DeleteValue(Path("DefaultIcon\\"), ""));
    EXPECT_FALSE(tool.DeleteValue(Path("missing"), ""));
    EXPECT_FALSE(KeyExistsRaw("missing"));
}

TEST_F(PlainValueTest, ExistsTellsKeysAndValuesApart) {
    WriteRaw("k", "small", REG_SZ, Bytes{'s', 0});
    WriteRaw("k", "large", REG_BINARY, Bytes(300, 0xAB));  // more than 256 bytes is present too

    // Without a value name Exists asks about the key; with one, about that value.
    EXPECT_TRUE(tool.Exists(Path("k")));
    EXPECT_FALSE(tool.Exists(Path("missing")));
    EXPECT_FALSE(KeyExistsRaw("missing"));

    EXPECT_TRUE(tool.Exists(Path("k"), "small"));
    EXPECT_TRUE(tool.Exists(Path("k"), "large"));
    EXPECT_FALSE(tool.Exists(Path("k"), "absent"));
    EXPECT_FALSE(tool.Exists(Path("missing"), "small"));

    // A given empty name asks about the default value, which this key does not have yet.
    EXPECT_FALSE(tool.Exists(Path("k"), ""));
    WriteRaw("k", "", REG_SZ, Bytes{0});
    EXPECT_TRUE(tool.Exists(Path("k"), ""));
}

TEST_F(PlainValueTest, FlushNeedsAnExistingKey) {
    // Flush succeeds on the test key and fails wherever no key can be opened, whether the sub-key
    // is missing or the string names no root.
    EXPECT_TRUE(tool.Flush(Path()));
    EXPECT_FALSE(tool.Flush(Path("missing")));
    EXPECT_FALSE(tool.Flush("nonsense"));
    // The failed Flush opened without create, so no key was left behind.
    EXPECT_FALSE(KeyExistsRaw("missing"));
}

// Every operation, on its good and its failing paths, reaches its key through the object's
// own OpenKeyByPath with the create flag it should, and leaves no handle open.
struct HandleCase {
    // Becomes the instance's test name through the generator lambda, so it must stay a valid gtest
    // name.
    const char* name;
    // Runs one operation on the recording tool, taking the fixture so its paths come from Path().
    std::function<void(RegistryKeyTool&, const RegistryTest&)> run;
    // The flag every recorded opening must carry: true for writes, false for reads, deletes,
    // Exists and Flush.
    bool create;
};

class KeyHandleTest : public RegistryTest, public testing::WithParamInterface<HandleCase> {};

TEST_P(KeyHandleTest, ReachesTheKeyThroughTheObjectAndClosesIt) {
    // An existing key and value let the read, delete and Exists cases take their success paths;
    // the "none" cases take the failing ones.
    WriteRaw("k", "v", REG_SZ, Bytes{'v', 0});
    RecordingRegistryKeyTool tool;
    GetParam().run(tool, *this);

    // An empty list means the key was reached some other way than the object's OpenKeyByPath,
    // which the recording tool cannot see.
    ASSERT_FALSE(tool.openings.empty()) << "the operation did not open its key through the object";
    for (const auto& opening : tool.openings) {
        // Every opening must match, not only the first; the path shows which one differed.
        EXPECT_EQ(opening.create, GetParam().create) << opening.path;
    }
    // Anything still open here is a handle the operation left unclosed.
    EXPECT_TRUE(tool.StillOpen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Operations,
    KeyHandleTest,
    testing::Values(
        HandleCase{"WriteValue", [](auto& t, auto& f) { t.WriteValue(f.Path("k"), "n", Bytes{1}, REG_BINARY); }, true},
        HandleCase{"WriteValueNewKey", [](auto& t, auto& f) { t.WriteValue(f.Path("new\\key"), "n", Bytes{}); }, true},
        HandleCase{"ReadValue", [](auto& t, auto& f) { t.ReadValue(f.Path("k"), "v"); }, false},
        HandleCase{"ReadValueMissingValue", [](auto& t, auto& f) { t.ReadValue(f.Path("k"), "none"); }, false},
        HandleCase{"ReadValueMissingKey", [](auto& t, auto& f) { t.ReadValue(f.Path("none"), "v"); }, false},
        HandleCase{"DeleteValue", [](auto& t, auto& f) { t.DeleteValue(f.Path("k"), "v"); }, false},
        HandleCase{"DeleteValueMissing", [](auto& t, auto& f) { t.DeleteValue(f.Path("k"), "none"); }, false},
        HandleCase{"Flush", [](auto& t, auto& f) { t.Flush(f.Path("k")); }, false},
        HandleCase{"ExistsKey", [](auto& t, auto& f) { t.Exists(f.Path("k")); }, false},
        HandleCase{"ExistsValue", [](auto& t, auto& f) { t.Exists(f.Path("k"), "v"); }, false},
        HandleCase{"ExistsMissingValue", [](auto& t, auto& f) { t.Exists(f.Path("k"), "none"); }, false},
        HandleCase{"WriteDword", [](auto& t, auto& f) { t.WriteDword(f.Path("k"), "d", 1); }, true},
        HandleCase{"ReadDword", [](auto& t, auto& f) { t.ReadDword(f.Path("k"), "v"); }, false},
        HandleCase{"WriteBinary", [](auto& t, auto& f) { t.WriteBinary(f.Path("k"), "b", Bytes{1}); }, true},
        HandleCase{"ReadBinary", [](auto& t, auto& f) { t.ReadBinary(f.Path("k"), "v"); }, false},
        HandleCase{"WriteText", [](auto& t, auto& f) { t.WriteText(f.Path("k"), "", "x"); }, true},
        HandleCase{"ReadText", [](auto& t, auto& f) { t.ReadText(f.Path("k"), "v"); }, false},
        HandleCase{"WriteMultiText", [](auto& t, auto& f) { t.WriteMultiText(f.Path("k"), "m", "a\r\nb"); }, true},
        HandleCase{"ReadMultiText", [](auto& t, auto& f) { t.ReadMultiText(f.Path("k"), "v"); }, false},
        HandleCase{"WriteExpandText", [](auto& t, auto& f) { t.WriteExpandText(f.Path("k"), "e", "%x%"); }, true},
        HandleCase{"ReadExpandText", [](auto& t, auto& f) { t.ReadExpandText(f.Path("k"), "v"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Tests EnumSubkeys and EnumValues of RecordingRegistryKeyTool against what the system itself
 * lists for the test key, read here with RegEnumKeyExA and RegEnumValueA. The caller's arrays
 * start with left-over content, and the tests check the returned count, the emptying of the arrays
 * on failure, and the handling of names that do not fit. TestWindow posts a message to the test's
 * thread before a call, showing whether the tool handles pending messages while listing.
 * DeletingTool removes the key right after opening it, to reach the case where the key's
 * information cannot be read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"
#include "test_window.h"

namespace {

// The sub-key names as the system lists them, index 0 first.
std::vector<std::string> RawSubkeyNames(HKEY root, const std::string& subKey) {
    // The loop returns on the first failing enumeration, including the normal end of the list, so
    // a key that does not open gives an empty list.
    std::vector<std::string> names;
    UniqueKey key;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return names;
    }
    // Holds a 255-byte name plus its terminator, so the reference listing is never cut short.
    char name[300];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return names;
        }
        // On success length comes back without the terminator, so each name is taken by its
        // length.
        names.emplace_back(name, length);
    }
}

// A message-only window of the test that runs `onMessage` for each message it is posted.
class TestWindow {
  public:
    // A number from the WM_APP range, which the system leaves for private use, so Proc can tell
    // these posts apart from system messages.
    static constexpr UINT kMessage = WM_APP + 7;

    explicit TestWindow(std::function<void()> onMessage) : onMessage_(std::move(onMessage)) {
        // Proc expects this object as the creation parameter and keeps it in the window's user
        // data from WM_NCCREATE on.
        window_ = CreateTestWindow(L"RegistryEnumTestWindow", Proc, this);
    }
    ~TestWindow() {
        DestroyWindow(window_);
        DiscardPendingMessages();
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND get() const { return window_; }
    void Post() const { PostMessageW(window_, kMessage, 0, 0); }

    // Whether a message of this window is still waiting; it stays waiting.
    bool MessagePending() const {
        MSG msg;
        // PM_NOREMOVE leaves the message queued, so checking does not handle it. The filter looks
        // only at kMessage for this window.
        return PeekMessageW(&msg, window_, kMessage, kMessage, PM_NOREMOVE) != FALSE;
    }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE carries the creation parameter and comes before the other creation messages
        // the handler acts on, so storing it here lets kMessage reach the object.
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // self is still null for any message that arrives before WM_NCCREATE stored it; such
        // messages go to DefWindowProcW.
        if (message == kMessage && self != nullptr) {
            self->onMessage_();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::function<void()> onMessage_;
    HWND window_ = nullptr;
};

class EnumSubkeysTest : public RegistryTest {
  protected:
    RecordingRegistryKeyTool tool;
    // names starts non-empty, so each test can see whether the call replaced or cleared it.
    TextArray names{"left over"};
};

TEST_F(EnumSubkeysTest, ListsTheDirectSubkeysInTheSystemsOrder) {
    // The double-byte name means what the test intends only under code page 936, so any other code
    // page stops the test here.
    ASSERT_EQ(GetACP(), 936u) << "run under LANG=zh_CN.UTF-8";
    for (const char* name : {"beta", "Alpha", "gamma", "\xD5\x5C\xD6\xD0"}) {
        CreateKeyRaw(name);
    }
    // A key one level down, under beta; only direct sub-keys count, so the expected total stays 5.
    CreateKeyRaw("beta\\deeper");
    // Made below an open key: through the A functions a whole path may have at most 260
    // characters, and the test key's own path is long.
    const std::string longest(255, 'k');
    UniqueKey parent;
    UniqueKey created;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SubKey().c_str(), 0, KEY_ALL_ACCESS, parent.put()), ERROR_SUCCESS);
    ASSERT_EQ(
        RegCreateKeyExA(parent.get(), longest.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.put(), nullptr),
        ERROR_SUCCESS);

    // Five names: beta, Alpha, gamma, the double-byte name and the 255-character one, with deeper
    // left out.
    EXPECT_EQ(tool.EnumSubkeys(Path(), names), 5);
    // Compared in order with the system's own listing, so the tool must keep index order and not
    // sort or regroup the names.
    EXPECT_EQ(names, RawSubkeyNames(HKEY_CURRENT_USER, SubKey()));
    EXPECT_NE(std::find(names.begin(), names.end(), longest), names.end()) << "a 255-byte name is delivered whole";
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(EnumSubkeysTest, AKeyThatDoesNotOpenGivesMinusOneAndEmptiesTheArray) {
    // Both a key that does not exist and a root name that cannot be parsed give -1, and each
    // empties names.
    EXPECT_EQ(tool.EnumSubkeys(Path("missing"), names), -1);
    EXPECT_TRUE(names.empty());
    names = {"left over"};
    EXPECT_EQ(tool.EnumSubkeys("HKEY_CURRENT_USR\\" + SubKey(), names), -1);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(KeyExistsRaw("missing"));
    ASSERT_EQ(tool.openings.size(), 2u);
    EXPECT_FALSE(tool.openings[0].create);
}

TEST_F(EnumSubkeysTest, AKeyWithoutSubkeysHandlesNoMessages) {
    // The posted message is still queued afterwards: with nothing to list, the tool never reached
    // its message handling.
    TestWindow window([] {});
    window.Post();
    EXPECT_EQ(tool.EnumSubkeys(Path(), names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(window.MessagePending());
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(EnumSubkeysTest, PendingMessagesAreHandledAfterTheFirstName) {
    CreateKeyRaw("a");
    CreateKeyRaw("b");
    std::vector<std::size_t> namesWhenHandled;
    TestWindow window([&] { namesWhenHandled.push_back(names.size()); });
    window.Post();
    EXPECT_EQ(tool.EnumSubkeys(Path(), names), 2);
    // The handler ran once, while names held one entry. The tool handled the queue after storing
    // the first name, and nothing was queued after that.
    EXPECT_EQ(namesWhenHandled, (std::vector<std::size_t>{1}));
    EXPECT_FALSE(window.MessagePending());
}

TEST_F(EnumSubkeysTest, AHandlerThatDeletesTheKeyEndsTheListing) {
    for (const char* name : {"a", "b", "c"}) {
        CreateKeyRaw(name);
    }
    const std::vector<std::string> before = RawSubkeyNames(HKEY_CURRENT_USER, SubKey());
    // The handler deletes the whole test key the first time the tool handles messages, which is
    // right after the first name.
    TestWindow window([&] { RegDeleteTreeA(HKEY_CURRENT_USER, SubKey().c_str()); });
    window.Post();
    // A quit request is queued as well, to show that the tool's message handling does not consume
    // it.
    PostQuitMessage(5);

    // The count so far, 1, rather than -1: the listing simply stops once the key is gone.
    EXPECT_EQ(tool.EnumSubkeys(Path(), names), 1);
    EXPECT_EQ(names, (TextArray{before.at(0)}));
    EXPECT_FALSE(KeyExistsRaw("a"));
    // The quit request is left for the message loop.
    MSG msg;
    // WM_QUIT with exit code 5 is still waiting, so the tool left it for the caller's loop.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_TRUE(tool.StillOpen().empty());
}

// Values of every kind, as EnumValues gives them: the stored bytes and one zero byte more.
class EnumValuesTest : public RegistryTest {
  protected:
    RecordingRegistryKeyTool tool;
    TextArray names{"left over"};
    // All three arrays start non-empty with values no result shares, so any leftover would show.
    std::vector<Bytes> data{Bytes{1}};
    std::vector<std::int32_t> types{99};

    struct Entry {
        std::string name;
        Bytes data;
        std::int32_t type;
        bool operator==(const Entry&) const = default;
    };
    // Pairs the three arrays by index. A length mismatch fails the test, and the loop stops at the
    // shortest array so the comparison still runs.
    std::vector<Entry> Entries() const {
        EXPECT_EQ(names.size(), data.size());
        EXPECT_EQ(names.size(), types.size());
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < names.size() && i < data.size() && i < types.size(); ++i) {
            entries.push_back({names[i], data[i], types[i]});
        }
        return entries;
    }
    // The values as the system lists them, with the bytes that the A functions read.
    std::vector<Entry> RawEntries() const {
        std::vector<Entry> entries;
        UniqueKey key;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SubKey().c_str(), 0, KEY_READ, key.put()), ERROR_SUCCESS);
        char name[300];
        for (DWORD i = 0;; ++i) {
            // length is reset before each call, because RegEnumValueA overwrites it with the
            // length of the name it returned.
            DWORD length = sizeof(name);
            if (RegEnumValueA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
                return entries;
            }
            // Each value is read again by name and given an appended zero byte, to match the form
            // EnumValues delivers.
            RawValue value = ReadRaw("", name);
            value.data.push_back(0);
            entries.push_back({name, value.data, static_cast<std::int32_t>(value.type)});
        }
    }
};

TEST_F(EnumValuesTest, GivesEveryValueWithItsBytesAndAZeroMore) {
    WriteRaw("", "", REG_SZ, AsBytes(std::string("default", 8)));
    WriteRaw("", "dword", REG_DWORD, Bytes{0x78, 0x56, 0x34, 0x12});
    WriteRaw("", "empty", REG_BINARY, Bytes{});
    WriteRaw("", "multi", REG_MULTI_SZ, AsBytes(std::string("a\0b\0\0", 5)));
    // 11 is REG_QWORD's number; 0x12345 matches no named type and must come back exactly as
    // stored.
    WriteRaw("", "qword", 11, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    WriteRaw("", "odd type", 0x12345, Bytes{0xFF, 0x00, 0xFF});
    WriteRaw("", std::string(255, 'v'), REG_BINARY, Bytes{7});

    EXPECT_EQ(tool.EnumValues(Path(), names, data, types), 7);
    EXPECT_EQ(Entries(), RawEntries());
    // Spot checks against the stored forms, apart from the raw reading above.
    auto find = [&](const std::string& name) {
        auto at = std::find(names.begin(), names.end(), name);
        return at == names.end() ? Entry{} : Entries()[static_cast<std::size_t>(at - names.begin())];
    };
    EXPECT_EQ(find("dword"), (Entry{"dword", Bytes{0x78, 0x56, 0x34, 0x12, 0}, REG_DWORD}));
    EXPECT_EQ(find("empty"), (Entry{"empty", Bytes{0}, REG_BINARY}));
    // The stored default already holds its own terminator, so the added byte makes two zeros: 8
    // stored bytes become 9.
    EXPECT_EQ(find(""), (Entry{"", AsBytes(std::string("default\0\0", 9)), REG_SZ}));
    EXPECT_EQ(find("odd type").type, 0x12345);
    EXPECT_EQ(find(std::string(255, 'v')).data, (Bytes{7, 0}));
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(EnumValuesTest, AValueThatCannotBeReadLeavesNoGap) {
    // A name of 256 bytes does not fit the name buffer: that value is left out of all three.
    WriteRaw("", "first", REG_DWORD, Bytes{1, 0, 0, 0});
    WriteRaw("", std::string(256, 'w'), REG_DWORD, Bytes{2, 0, 0, 0});
    WriteRaw("", "zlast", REG_DWORD, Bytes{3, 0, 0, 0});

    // Two values: the one whose name does not fit is dropped from all three arrays together, so
    // they stay aligned by index.
    EXPECT_EQ(tool.EnumValues(Path(), names, data, types), 2);
    std::vector<Entry> expected;
    for (const Entry& entry : RawEntries()) {
        // The expected list is the system's own, minus the single value with a 256-byte name.
        if (entry.name.size() < 256) {
            expected.push_back(entry);
        }
    }
    EXPECT_EQ(Entries(), expected);
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(EnumValuesTest, NothingToListEmptiesTheArrays) {
    // An existing key with no values gives 0 and still clears all three arrays.
    EXPECT_EQ(tool.EnumValues(Path(), names, data, types), 0);
    EXPECT_TRUE(names.empty() && data.empty() && types.empty());

    names = {"x"};
    data = {Bytes{1}};
    types = {1};
    // A key that does not exist gives -1 and clears them in the same way.
    EXPECT_EQ(tool.EnumValues(Path("missing"), names, data, types), -1);
    EXPECT_TRUE(names.empty() && data.empty() && types.empty());
    EXPECT_FALSE(KeyExistsRaw("missing"));
    for (const auto& opening : tool.openings) {
        EXPECT_FALSE(opening.create);
    }
    EXPECT_TRUE(tool.StillOpen().empty());
}

// Deletes the key right after opening it: the open handle then stands for a deleted key, whose
// information the system no longer gives.
class DeletingTool : public RecordingRegistryKeyTool {
  public:
    HKEY OpenKeyByPath(const std::string& keyPath, bool create = false) override {
        // Opening through the recording tool first means the opening is recorded and the handle is
        // a real one.
        HKEY key = RecordingRegistryKeyTool::OpenKeyByPath(keyPath, create);
        // The part after the first backslash is deleted under HKEY_CURRENT_USER, whatever root
        // keyPath named.
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.substr(keyPath.find('\\') + 1).c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.substr(keyPath.find('\\') + 1).c_str());
        return key;
    }
};

TEST_F(EnumValuesTest, AKeyWhoseInformationCannotBeReadGivesZero) {
    WriteRaw("gone", "v", REG_DWORD, Bytes{1, 0, 0, 0});
    DeletingTool deleting;
    // The key opened but its information cannot be read, and that gives 0, not -1, with the arrays
    // emptied.
    EXPECT_EQ(deleting.EnumValues(Path("gone"), names, data, types), 0);
    EXPECT_TRUE(names.empty() && data.empty() && types.empty());
    ASSERT_EQ(deleting.openings.size(), 1u);
    // A handle was produced, so the 0 comes from the failed information query and not from a
    // failed open.
    EXPECT_NE(deleting.openings[0].key, nullptr);
    EXPECT_FALSE(KeyExistsRaw("gone"));
    EXPECT_TRUE(deleting.StillOpen().empty());

    // What that case rests on: the system refuses the information of a deleted key.
    WriteRaw("gone", "v", REG_DWORD, Bytes{1, 0, 0, 0});
    // The key is recreated and then opened through DeletingTool, which deletes it again, so the
    // query below meets the same state the tool met.
    UniqueKey probe(deleting.OpenKeyByPath(Path("gone")));
    DWORD count = 0;
    EXPECT_NE(RegQueryInfoKeyA(probe.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

TEST_F(EnumValuesTest, HandlesNoMessages) {
    WriteRaw("", "v", REG_DWORD, Bytes{1, 0, 0, 0});
    TestWindow window([] {});
    window.Post();
    EXPECT_EQ(tool.EnumValues(Path(), names, data, types), 1);
    // Unlike EnumSubkeys, listing a value still leaves the posted message queued.
    EXPECT_TRUE(window.MessagePending());
}

}  // namespace

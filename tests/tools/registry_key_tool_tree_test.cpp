#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "registry_test_support.h"
#include "runtime/unique_handle.h"

namespace {

// Writes down every DeleteKeyTree call as it ends, and lets chosen keys fail without touching
// them: the tool reaches each sub-key's deletion through the object, so these stand in for
// keys that the system refuses to delete.
class TreeRecordingTool : public RecordingRegistryKeyTool {
  public:
    bool DeleteKeyTree(const std::string& keyPath) override {
        bool deleted = refused.count(keyPath) == 0 && RecordingRegistryKeyTool::DeleteKeyTree(keyPath);
        finished.push_back({keyPath, deleted});
        return deleted;
    }

    struct Finished {
        std::string path;
        bool deleted;
        bool operator==(const Finished&) const = default;
    };
    std::set<std::string> refused;
    std::vector<Finished> finished;
};

class DeleteKeyTreeTest : public RegistryTest {
  protected:
    // root\{a\{a1\{a11, a12}, a2}, b\{b1\{b11}}, c}: three levels below root.
    void CreateTree() {
        for (const char* key : {"root\\a\\a1\\a11", "root\\a\\a1\\a12", "root\\a\\a2", "root\\b\\b1\\b11", "root\\c"}) {
            CreateKeyRaw(key);
        }
        WriteRaw("root\\a\\a1", "value", REG_DWORD, Bytes{1, 0, 0, 0});
    }

    TreeRecordingTool tool;
};

TEST_F(DeleteKeyTreeTest, AKeyWithoutSubkeysIsDeleted) {
    CreateKeyRaw("leaf");
    WriteRaw("leaf", "v", REG_SZ, Bytes{'x', 0});
    EXPECT_TRUE(tool.DeleteKeyTree(Path("leaf")));
    EXPECT_FALSE(KeyExistsRaw("leaf"));
    EXPECT_TRUE(KeyExistsRaw(""));
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DeleteKeyTreeTest, DeletesAThreeLevelTreeDeepestFirst) {
    CreateTree();
    EXPECT_TRUE(tool.DeleteKeyTree(Path("root")));
    EXPECT_FALSE(KeyExistsRaw("root"));
    EXPECT_TRUE(KeyExistsRaw(""));

    // Each key ends after every key below it, and siblings one after the other.
    std::vector<std::string> order;
    for (const auto& finished : tool.finished) {
        EXPECT_TRUE(finished.deleted) << finished.path;
        order.push_back(finished.path.substr(Path().size() + 1));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"root\\a\\a1\\a11", "root\\a\\a1\\a12", "root\\a\\a1", "root\\a\\a2", "root\\a",
                                        "root\\b\\b1\\b11", "root\\b\\b1", "root\\b", "root\\c", "root"}));
    for (const auto& opening : tool.openings) {
        EXPECT_FALSE(opening.create) << opening.path;
    }
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DeleteKeyTreeTest, AKeyThatStaysDoesNotStopItsSiblings) {
    CreateTree();
    tool.refused = {Path("root\\a\\a1")};
    EXPECT_FALSE(tool.DeleteKeyTree(Path("root")));

    // What went before the refused key stays deleted, the siblings after it go too, and
    // every key above it stays.
    EXPECT_TRUE(KeyExistsRaw("root\\a\\a1\\a11"));
    EXPECT_TRUE(KeyExistsRaw("root\\a\\a1\\a12"));
    EXPECT_FALSE(KeyExistsRaw("root\\a\\a2"));
    EXPECT_FALSE(KeyExistsRaw("root\\b"));
    EXPECT_FALSE(KeyExistsRaw("root\\c"));
    EXPECT_TRUE(KeyExistsRaw("root\\a"));
    EXPECT_TRUE(KeyExistsRaw("root"));
    EXPECT_EQ(tool.finished.back(), (TreeRecordingTool::Finished{Path("root"), false}));
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DeleteKeyTreeTest, ADirectSubkeyOfARootIsDeleted) {
    // Its parent path is the root name and a backslash, which opens the root itself.
    const std::string name = SubKey().substr(SubKey().rfind('\\') + 1) + ".top";
    UniqueKey created;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (name + "\\below").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              created.put(), nullptr),
              ERROR_SUCCESS);
    created.reset();
    const bool deleted = tool.DeleteKeyTree("HKEY_CURRENT_USER\\" + name);
    UniqueKey left;
    const bool stays = RegOpenKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ, left.put()) == ERROR_SUCCESS;
    left.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, name.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, name.c_str());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(stays);
    EXPECT_TRUE(tool.StillOpen().empty());
}

TEST_F(DeleteKeyTreeTest, SplitsAtTheLastTrueBackslashOfADoubleBytePath) {
    ASSERT_EQ(GetACP(), 936u) << "run under LANG=zh_CN.UTF-8";
    // "\xD5\x5C" is one character whose second byte is the backslash byte: "x誠y" is one key.
    const std::string name = "x\xD5\x5Cy";
    CreateKeyRaw(name + "\\child");
    ASSERT_TRUE(KeyExistsRaw(name));
    ASSERT_FALSE(KeyExistsRaw("x\xD5"));

    EXPECT_TRUE(tool.DeleteKeyTree(Path(name)));
    EXPECT_FALSE(KeyExistsRaw(name));
    EXPECT_TRUE(KeyExistsRaw(""));
}

struct RefusedCase {
    const char* name;
    std::string path;  // "@" stands for the test's own key path
};

void PrintTo(const RefusedCase& refusedCase, std::ostream* out) {
    *out << refusedCase.name;
}

// Lists nothing, so that even a wrong walk could never reach below a root.
class ShallowTool : public TreeRecordingTool {
  public:
    int EnumSubkeys(const std::string& keyPath, TextArray& names) override {
        listed.push_back(keyPath);
        names.clear();
        return 0;
    }
    std::vector<std::string> listed;
};

class DeleteKeyTreeRefusalTest : public RegistryTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(DeleteKeyTreeRefusalTest, DeletesNothing) {
    CreateKeyRaw("k\\child");
    CreateKeyRaw("x\xD5\x5C");
    std::string path = GetParam().path;
    if (path.rfind("@", 0) == 0) {
        path = Path() + path.substr(1);
    }
    ShallowTool tool;
    EXPECT_FALSE(tool.DeleteKeyTree(path));
    EXPECT_TRUE(tool.listed.empty()) << "nothing should have been listed";
    EXPECT_TRUE(KeyExistsRaw("k\\child"));
    EXPECT_TRUE(KeyExistsRaw("x\xD5\x5C"));
    EXPECT_TRUE(tool.StillOpen().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths,
                         DeleteKeyTreeRefusalTest,
                         testing::Values(RefusedCase{"TrailingBackslash", "@\\k\\"},
                                         // Only the last byte is looked at: a last double-byte character ending in 5C.
                                         RefusedCase{"LastCharacterEndsIn5C", "@\\x\xD5\x5C"},
                                         RefusedCase{"RootAlone", "HKEY_CURRENT_USER"},
                                         RefusedCase{"RootWithBackslash", "HKEY_CURRENT_USER\\"},
                                         RefusedCase{"Empty", ""},
                                         RefusedCase{"UnknownRoot", "HKEY_CURRENT_USR\\Software"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteKeyTreeTest, AMissingKeyIsNotDeleted) {
    EXPECT_FALSE(tool.DeleteKeyTree(Path("missing")));
    EXPECT_FALSE(tool.DeleteKeyTree(Path("missing\\deeper")));
    EXPECT_TRUE(KeyExistsRaw(""));
    EXPECT_FALSE(KeyExistsRaw("missing"));
    EXPECT_TRUE(tool.StillOpen().empty());
}

}  // namespace

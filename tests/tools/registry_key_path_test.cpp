/*
 * Tables the behaviour of ParseKeyPath. A path is split at its first backslash, the text before it
 * must name one of five root keys, and the rest comes back unchanged as the sub-key. A case with a
 * nullptr root expects refusal. The cases show that only HKEY_CURRENT_CONFIG is matched regardless
 * of letter case. They also show that blanks, short forms, forward slashes and a missing backslash
 * are refused, while the sub-key keeps doubled and trailing backslashes.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/registry_key_path.h"

namespace {

// One row of the table; root doubles as the verdict, so the subKey of a refused case is never
// compared.
struct PathCase {
    const char* name;
    std::string path;
    // For example, "HKEY_USERS" alone is refused, while "HKEY_USERS\\" parses to HKEY_USERS with
    // an empty sub-key.
    HKEY root;  // nullptr: the path is refused
    std::string subKey;
};

class ParseKeyPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ParseKeyPathTest, SplitsAtTheFirstBackslashAndMatchesTheRootName) {
    const PathCase& c = GetParam();
    std::optional<KeyPath> parsed = ParseKeyPath(c.path);
    // A refused case returns early, since an empty optional has no root or sub-key to look at.
    if (c.root == nullptr) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    // ASSERT rather than EXPECT, so the case stops before parsed-> is read from an empty optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->root, c.root);
    EXPECT_EQ(parsed->subKey, c.subKey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParseKeyPathTest,
    testing::Values(PathCase{"ClassesRoot", "HKEY_CLASSES_ROOT\\WinRAR", HKEY_CLASSES_ROOT, "WinRAR"},
                    PathCase{"CurrentUser", "HKEY_CURRENT_USER\\Software", HKEY_CURRENT_USER, "Software"},
                    PathCase{"LocalMachine", "HKEY_LOCAL_MACHINE\\SOFTWARE", HKEY_LOCAL_MACHINE, "SOFTWARE"},
                    PathCase{"Users", "HKEY_USERS\\.DEFAULT", HKEY_USERS, ".DEFAULT"},
                    PathCase{"CurrentConfig", "HKEY_CURRENT_CONFIG\\Software", HKEY_CURRENT_CONFIG, "Software"},
                    PathCase{"CurrentConfigLowerCase", "hkey_current_config\\x", HKEY_CURRENT_CONFIG, "x"},
                    PathCase{"CurrentConfigMixedCase", "Hkey_Current_CONFIG\\x", HKEY_CURRENT_CONFIG, "x"},
                    PathCase{"RootAloneWithBackslash", "HKEY_USERS\\", HKEY_USERS, ""},
                    PathCase{"OnlyFirstBackslashSplits", "HKEY_CURRENT_USER\\a\\b\\c", HKEY_CURRENT_USER, "a\\b\\c"},
                    PathCase{
                        "TrailingBackslashKept",
                        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons\\c\\"
                        "DefaultIcon\\",
                        HKEY_LOCAL_MACHINE,
                        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons\\c\\DefaultIcon\\"},
                    PathCase{"DoubledBackslashKept", "HKEY_CURRENT_USER\\\\x", HKEY_CURRENT_USER, "\\x"},
                    PathCase{"RootAloneNoBackslash", "HKEY_USERS", nullptr, ""},
                    PathCase{"Empty", "", nullptr, ""},
                    PathCase{"LeadingBackslash", "\\HKEY_CURRENT_USER\\Software", nullptr, ""},
                    PathCase{"ExactRootInLowerCase", "hkey_current_user\\Software", nullptr, ""},
                    PathCase{"ExactRootInMixedCase", "HKEY_Local_Machine\\SOFTWARE", nullptr, ""},
                    PathCase{"BlankBeforeRoot", " HKEY_CURRENT_USER\\Software", nullptr, ""},
                    PathCase{"BlankAfterRoot", "HKEY_CURRENT_USER \\Software", nullptr, ""},
                    PathCase{"ShortForm", "HKCU\\Software", nullptr, ""},
                    PathCase{"OtherRoot", "HKEY_PERFORMANCE_DATA\\x", nullptr, ""},
                    PathCase{"ForwardSlash", "HKEY_CURRENT_USER/Software", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

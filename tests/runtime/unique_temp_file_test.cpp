#include "runtime/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ansi_text.h"
#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

std::string TemporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(sizeof(folder), folder);
    return {folder, length};
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, FindLastBackslash(path) + 1);
}

// A folder made with a wide name, which the test folders' clean-up cannot spell: it deletes the
// files in it and the folder itself when it goes.
class WideFolder {
  public:
    explicit WideFolder(std::wstring path) : path_(std::move(path)) {
        made_ = CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~WideFolder() {
        WIN32_FIND_DATAW entry;
        UniqueFindHandle search(FindFirstFileW((path_ + L'*').c_str(), &entry));
        for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &entry)) {
            DeleteFileW((path_ + entry.cFileName).c_str());
        }
        search.reset();
        RemoveDirectoryW(path_.c_str());
    }
    WideFolder(const WideFolder&) = delete;
    WideFolder& operator=(const WideFolder&) = delete;

    bool Made() const { return made_; }
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
    bool made_ = false;
};

TEST(CreateUniqueTempFileTest, MakesTwoNewEmptyFilesInTheTemporaryFolder) {
    const std::string first = CreateUniqueTempFile();
    const std::string second = CreateUniqueTempFile();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        EXPECT_EQ(FolderOf(path), TemporaryFolder()) << path;
        EXPECT_EQ(ReadWholeFile(path), "") << path;
        EXPECT_TRUE(DeleteFileA(path.c_str())) << path;
    }
}

// The name of a temporary file as the system makes it: "drv", a number of four hexadecimal
// digits at most, ".tmp".
std::string TempName(unsigned number) {
    char name[16] = {};
    std::snprintf(name, sizeof(name), "drv%x.tmp", number & 0xFFFF);
    return name;
}

// The system numbers a new name from the millisecond clock's low 16 bits on, and moves on while a
// name is taken. Files of the user's stand at the numbers the clock passes over in the moments
// before the call: the call must pass over every one of them and make the first free name after.
// Should the clock have left them before the call, the case was not set up, and the test says so.
TEST(CreateUniqueTempFileTest, PassesOverEveryNameThatIsTaken) {
    ScratchFolder scratch;
    ScopedTemporaryFolder inScratch(WideFromAnsi(scratch.Path()));
    constexpr DWORD kLead = 1000;
    constexpr DWORD kTaken = 300;
    const DWORD from = GetTickCount() + kLead;
    std::vector<std::string> taken;
    for (DWORD number = from; number < from + kTaken; ++number) {
        taken.push_back(scratch / TempName(number));
        ASSERT_TRUE(WriteWholeFile(taken.back(), "the user's own"));
    }
    if (GetTickCount() >= from) {
        GTEST_SKIP() << "making the user's files took longer than " << kLead << " ms";
    }
    while (GetTickCount() < from) {
        Sleep(1);
    }

    const std::string path = CreateUniqueTempFile();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(FolderOf(path), scratch.Path());
    EXPECT_EQ(ReadWholeFile(path), "");
    for (const std::string& user : taken) {
        ASSERT_EQ(ReadWholeFile(user), "the user's own") << user;
    }
    EXPECT_EQ(std::find(taken.begin(), taken.end(), path), taken.end()) << path << " was there already";
    if (path != scratch / TempName(from + kTaken)) {
        GTEST_SKIP() << "the clock had left the user's files when the name was made: " << path;
    }
}

TEST(CreateUniqueTempFileTest, GivesTheShortFormWhereTheCodePageCannotSpellTheFolder) {
    ScratchFolder scratch;
    WideFolder thai(WideFromAnsi(scratch.Path()) + L"\x0E01\x0E02 temporary files\\");
    ASSERT_TRUE(thai.Made());
    const std::wstring& folder = thai.Path();
    ScopedTemporaryFolder inFolder(folder);

    const std::string path = CreateUniqueTempFile();
    ASSERT_FALSE(path.empty()) << "this volume makes no short names";
    EXPECT_EQ(ReadWholeFile(path), "");
    // The bytes name the new file in that folder.
    wchar_t longPath[MAX_PATH] = {};
    ASSERT_NE(GetLongPathNameW(WideFromAnsi(path).c_str(), longPath, MAX_PATH), 0u) << path;
    EXPECT_EQ(std::wstring(longPath).substr(0, folder.size()), folder);
}

TEST(AnsiPathForCommandLineTest, TakesTheFirstFormThatTheCodePageSpells) {
    ASSERT_EQ(GetACP(), 936u) << "the cases below are spelt in code page 936";
    struct Case {
        const char* what;
        std::wstring longPath;
        std::wstring shortPath;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"ASCII", L"C:\\Temp\\drv1A2B.tmp", L"C:\\Temp\\drv1A2B.tmp", "C:\\Temp\\drv1A2B.tmp"},
        {"Chinese, in the code page", L"C:\\\x4E34\x65F6\\drv1A2B.tmp", L"C:\\4E34~1\\drv1A2B.tmp",
         "C:\\\xC1\xD9\xCA\xB1\\drv1A2B.tmp"},
        {"Thai, outside it", L"C:\\Users\\\x0E01\\drv1A2B.tmp", L"C:\\Users\\_~1\\drv1A2B.tmp",
         "C:\\Users\\_~1\\drv1A2B.tmp"},
        {"a best-fit look-alike is no spelling", L"C:\\Users\\\x00C0ngel\\drv1A2B.tmp",
         L"C:\\Users\\NGEL~1\\drv1A2B.tmp", "C:\\Users\\NGEL~1\\drv1A2B.tmp"},
        {"no short names on the volume", L"C:\\Users\\\x0E01\\drv1A2B.tmp", L"C:\\Users\\\x0E01\\drv1A2B.tmp",
         std::nullopt},
        {"no short form to be had", L"C:\\Users\\\x0E01\\drv1A2B.tmp", L"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnsiPathForCommandLine(c.longPath, c.shortPath), c.expected);
    }
}

}  // namespace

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

// Makes `folder` this process's temporary folder for one scope. Wide, unlike
// ScopedEnvironmentVariable: the folder's name may be one the ANSI code page cannot spell.
class ScopedTemporaryFolder {
  public:
    explicit ScopedTemporaryFolder(const std::wstring& folder) {
        std::vector<wchar_t> old(32768);
        DWORD length = GetEnvironmentVariableW(L"TMP", old.data(), static_cast<DWORD>(old.size()));
        if (length != 0) {
            old_ = std::wstring(old.data(), length);
        }
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    ~ScopedTemporaryFolder() { SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr); }
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

  private:
    std::optional<std::wstring> old_;
};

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

TEST(CreateUniqueTempFileTest, PassesOverEveryNameThatIsTaken) {
    ScratchFolder scratch;
    ScopedTemporaryFolder inScratch(WideFromAnsi(scratch.Path()));
    // A name is "drv", then in hexadecimal the first number from the millisecond clock's low 16
    // bits on whose file is not there yet. Files are made for the numbers that the clock reaches
    // in three seconds, and the call comes when the clock is among them.
    constexpr DWORD kLead = 3000;
    constexpr DWORD kTaken = 300;
    const DWORD from = GetTickCount() + kLead;
    std::vector<std::string> taken;
    for (DWORD number = from; number < from + kTaken; ++number) {
        char name[16] = {};
        std::snprintf(name, sizeof(name), "drv%x.tmp", static_cast<unsigned>(number & 0xFFFF));
        taken.push_back(scratch / name);
        ASSERT_TRUE(WriteWholeFile(taken.back(), "the user's own"));
    }
    ASSERT_LT(GetTickCount(), from) << "making the files took longer than the lead";
    while (GetTickCount() < from + 20) {
        Sleep(1);
    }
    ASSERT_LT(GetTickCount(), from + kTaken / 2);

    const std::string path = CreateUniqueTempFile();
    ASSERT_FALSE(path.empty());
    bool wasTaken = std::find(taken.begin(), taken.end(), path) != taken.end();
    EXPECT_FALSE(wasTaken) << path << " was there already";
    EXPECT_EQ(FolderOf(path), scratch.Path());
    EXPECT_EQ(ReadWholeFile(path), "");
    for (const std::string& user : taken) {
        ASSERT_EQ(ReadWholeFile(user), "the user's own") << user;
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

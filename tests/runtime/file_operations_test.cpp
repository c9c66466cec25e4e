#include "runtime/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/byte_buffer.h"
#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

// Opens a file the way another program holds it: reading and writing shared, deleting not.
UniqueKernelHandle HoldOpen(const std::string& path) {
    return UniqueKernelHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(WriteFileBytesTest, WritesEveryByteAndEmptiesWhatWasThereFirst) {
    ScratchFolder scratch;
    const std::string file = scratch / "1.rar";
    // The size of the icon archive, every byte value in it, NUL and Ctrl-Z included.
    Bytes archive(505172);
    for (std::size_t i = 0; i < archive.size(); ++i) {
        archive[i] = static_cast<std::uint8_t>(i * 131 + i / 256);
    }
    ASSERT_TRUE(WriteFileBytes(file, archive));
    EXPECT_EQ(ReadWholeFile(file), std::string(archive.begin(), archive.end()));

    const Bytes shorter = {0x52, 0x61, 0x00, 0x1A};
    ASSERT_TRUE(WriteFileBytes(file, shorter));
    EXPECT_EQ(ReadWholeFile(file), std::string("Ra\0\x1A", 4));

    ASSERT_TRUE(WriteFileBytes(file, {}));
    EXPECT_EQ(ReadWholeFile(file), "");
}

TEST(WriteFileBytesTest, FalseWhereNoFileCanBeWritten) {
    ScratchFolder scratch;
    const Bytes bytes = {0x52, 0x61, 0x72, 0x21};

    // Read-only would do on Windows, but Wine run as root opens such a file for writing.
    const std::string held = scratch / "held.rar";
    ASSERT_TRUE(WriteWholeFile(held, "the user's own"));
    UniqueKernelHandle reader(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(WriteFileBytes(held, bytes));
    EXPECT_EQ(ReadWholeFile(held), "the user's own");

    EXPECT_FALSE(WriteFileBytes(scratch / "missing\\1.rar", bytes));
    EXPECT_FALSE(IsFolder(scratch / "missing"));

    ASSERT_TRUE(MakeFolders(scratch / "folder.rar"));
    EXPECT_FALSE(WriteFileBytes(scratch / "folder.rar", bytes));
    EXPECT_TRUE(IsFolder(scratch / "folder.rar"));
}

TEST(RemoveFileTest, DeletesOneFileAndNothingElse) {
    ScratchFolder scratch;
    ASSERT_TRUE(WriteWholeFile(scratch / "1.rar", "x"));
    EXPECT_TRUE(RemoveFile(scratch / "1.rar"));
    EXPECT_FALSE(IsFile(scratch / "1.rar"));
    EXPECT_FALSE(RemoveFile(scratch / "1.rar"));

    ASSERT_TRUE(MakeFolders(scratch / "folder"));
    EXPECT_FALSE(RemoveFile(scratch / "folder"));
    EXPECT_TRUE(IsFolder(scratch / "folder"));

    ASSERT_TRUE(WriteWholeFile(scratch / "held.rar", "x"));
    UniqueKernelHandle held = HoldOpen(scratch / "held.rar");
    ASSERT_TRUE(held);
    EXPECT_FALSE(RemoveFile(scratch / "held.rar"));
    EXPECT_TRUE(IsFile(scratch / "held.rar"));
}

class DeleteDirectoryTest : public testing::Test {
  protected:
    // Makes `folder` (named without a trailing backslash) in the icon folder's shape, one level
    // deeper, with an empty folder and a file whose name the ANSI code page cannot spell
    // (FindFirstFileA reports it with "?" in its name). One level at a time, as MakeFolders
    // would take the second byte of a double-byte character for a backslash.
    bool MakeTree(const std::string& folder) {
        const std::string in = folder + "\\";
        for (const std::string& level : {folder, in + "icons", in + "icons\\deeper", in + "empty"}) {
            if (!CreateDirectoryA(level.c_str(), nullptr)) {
                return false;
            }
        }
        UniqueKernelHandle thai(CreateFileW((WideFromAnsi(in) + L"\x0E01\x0E02.ico").c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return thai && WriteWholeFile(in + "a.ico", "a") && WriteWholeFile(in + "icons\\b.ico", "b") &&
               WriteWholeFile(in + "icons\\deeper\\c.ico", "c");
    }

    ScratchFolder scratch;
};

TEST_F(DeleteDirectoryTest, RemovesATreeNamedWithOrWithoutATrailingBackslash) {
    struct Case {
        std::string folder;
        std::string given;
    };
    // 81 5C is one character in code page 936 whose second byte is the backslash's.
    const std::vector<Case> cases = {
        {"diskicon", "diskicon"},
        {"diskicon", "diskicon\\"},
        {"\x81\x5C", "\x81\x5C"},
        {"\x81\x5C", "\x81\x5C\\"},
    };
    ASSERT_TRUE(WriteWholeFile(scratch / "beside.ico", "stays"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(MakeTree(scratch / c.folder));
        EXPECT_TRUE(DeleteDirectory(scratch / c.given));
        EXPECT_FALSE(IsFolder(scratch / c.folder));
        EXPECT_TRUE(IsFile(scratch / "beside.ico"));
    }
}

TEST_F(DeleteDirectoryTest, FalseForAMissingFolderOrAFile) {
    EXPECT_FALSE(DeleteDirectory(scratch / "diskicon"));
    EXPECT_FALSE(DeleteDirectory(scratch / "diskicon\\"));
    ASSERT_TRUE(WriteWholeFile(scratch / "diskicon", "a file"));
    EXPECT_FALSE(DeleteDirectory(scratch / "diskicon"));
    EXPECT_EQ(ReadWholeFile(scratch / "diskicon"), "a file");
}

TEST_F(DeleteDirectoryTest, WhatCannotBeDeletedStaysAndTheRestGoes) {
    const std::string folder = scratch / "diskicon\\";
    ASSERT_TRUE(MakeTree(scratch / "diskicon"));
    ASSERT_TRUE(WriteWholeFile(folder + "icons\\held.ico", "held"));
    ASSERT_TRUE(WriteWholeFile(folder + "read-only.ico", "read-only"));
    ASSERT_TRUE(SetFileAttributesA((folder + "read-only.ico").c_str(), FILE_ATTRIBUTE_READONLY));
    UniqueKernelHandle held = HoldOpen(folder + "icons\\held.ico");
    ASSERT_TRUE(held);

    EXPECT_FALSE(DeleteDirectory(folder));

    EXPECT_TRUE(IsFile(folder + "icons\\held.ico"));
    EXPECT_TRUE(IsFile(folder + "read-only.ico"));
    for (const char* gone : {"a.ico", "icons\\b.ico", "icons\\deeper", "empty"}) {
        EXPECT_FALSE(IsFile(folder + gone) || IsFolder(folder + gone)) << gone;
    }
    EXPECT_EQ(GetFileAttributesW((WideFromAnsi(folder) + L"\x0E01\x0E02.ico").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Links to folders. Windows makes a real one. Wine 8 makes none (CreateSymbolicLink reports
// success and makes nothing; FSCTL_SET_REPARSE_POINT is not supported), but it reports a Linux
// symbolic link as a folder with FILE_ATTRIBUTE_REPARSE_POINT, and it starts Linux programs
// such as ln like any other. Win32 calls cannot remove such a link: it goes with rm afterwards.
class FolderLinks {
  public:
    enum class Kind { kNone, kWindows, kLinux };

    FolderLinks() : wine_(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr) {}
    ~FolderLinks() {
        for (const std::string& link : linuxLinks_) {
            RunLinux("rm", {LinuxPathOf(link)},
                     [&] { return GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
        }
    }
    FolderLinks(const FolderLinks&) = delete;
    FolderLinks& operator=(const FolderLinks&) = delete;

    Kind Make(const std::string& link, const std::string& target) {
        if (CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) &&
            IsLink(link)) {
            return Kind::kWindows;
        }
        if (wine_ && RunLinux("ln", {"-s", LinuxPathOf(target), LinuxPathOf(link)}, [&] { return IsLink(link); })) {
            linuxLinks_.push_back(link);
            return Kind::kLinux;
        }
        return Kind::kNone;
    }

  private:
    static constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE

    static bool IsLink(const std::string& path) {
        DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }

    static std::string LinuxPathOf(const std::string& path) {
        using UnixFileName = char*(CDECL*)(const wchar_t*);
        auto unixFileName = reinterpret_cast<UnixFileName>(
            reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        char* name = unixFileName != nullptr ? unixFileName(WideFromAnsi(path).c_str()) : nullptr;
        std::string linuxPath = name != nullptr ? name : "";
        HeapFree(GetProcessHeap(), 0, name);
        return linuxPath;
    }

    // Runs /bin/<program>; Wine gives no usable exit code for a Linux process, so the caller
    // says what shows that it has done its work, which is waited for at most ten seconds.
    static bool RunLinux(const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::function<bool()>& done) {
        std::string line = program;
        for (const std::string& argument : arguments) {
            line += " \"" + argument + "\"";
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(("Z:\\bin\\" + program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started)) {
            return false;
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Sleep(50);
        }
        return done();
    }

    bool wine_;
    std::vector<std::string> linuxLinks_;
};

TEST_F(DeleteDirectoryTest, RemovesLinksWithoutGoingThroughThem) {
    const std::string folder = scratch / "diskicon\\";
    const std::string target = scratch / "System32\\";
    ASSERT_TRUE(MakeTree(scratch / "diskicon"));
    ASSERT_TRUE(MakeFolders(target));
    ASSERT_TRUE(WriteWholeFile(target + "kernel32.dll", "keep"));
    FolderLinks links;
    FolderLinks::Kind inside = links.Make(folder + "icons\\link", target);
    FolderLinks::Kind given = links.Make(scratch / "linked", target);
    if (inside == FolderLinks::Kind::kNone || given == FolderLinks::Kind::kNone) {
        GTEST_SKIP() << "no link to a folder can be made here";
    }

    bool removedFolder = DeleteDirectory(folder);
    bool removedLinked = DeleteDirectory(scratch / "linked");

    EXPECT_EQ(ReadWholeFile(target + "kernel32.dll"), "keep");
    EXPECT_FALSE(IsFile(folder + "a.ico"));
    EXPECT_FALSE(IsFolder(folder + "icons\\deeper"));
    if (inside == FolderLinks::Kind::kWindows) {
        EXPECT_TRUE(removedFolder);
        EXPECT_FALSE(IsFolder(folder));
        EXPECT_TRUE(removedLinked);
        EXPECT_FALSE(IsFolder(scratch / "linked"));
    }
}

}  // namespace

#include "tools/rar_tool.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

using namespace std::chrono_literals;

constexpr char kLingerVariable[] = "DRIVEICONS_FAKE_RAR_LINGER_MS";
constexpr char kFolderVariable[] = "DRIVEICONS_TEST_WINRAR";

std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// WinRAR's registration lives in HKEY_CLASSES_ROOT\WinRAR, shared by every test program in the
// prefix: the suite runs its tests one at a time (a resource lock), and each starts and ends
// with the key gone.
class RarToolTest : public testing::Test {
  protected:
    void SetUp() override { RemoveWinRarKey(); }
    void TearDown() override { RemoveWinRarKey(); }

    static void RemoveWinRarKey() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "WinRAR");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "WinRAR");
    }

    // The default value of HKEY_CLASSES_ROOT\WinRAR\DefaultIcon, as WinRAR's set-up writes it.
    static void RegisterWinRar(const std::string& text, DWORD type = REG_SZ) {
        UniqueKey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "WinRAR\\DefaultIcon", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.get(), "", 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }

    // Puts the stand-in into `folder` as rar.exe, with a WinRAR.exe beside it.
    static void InstallRar(const std::string& folder) {
        ASSERT_TRUE(MakeFolders(folder));
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "fake_rar.exe").c_str(), (folder + "rar.exe").c_str(), FALSE));
        ASSERT_TRUE(WriteWholeFile(folder + "WinRAR.exe", "MZ"));
    }

    // The command lines the stand-in in `folder` was started with, oldest first.
    static std::vector<std::string> LoggedLines(const std::string& folder) {
        return Lines(ReadWholeFile(folder + "rar.log").value_or(""));
    }

    // A folder with a blank in its name, as WinRAR's usually has.
    std::string RarFolder() const { return scratch / "Win RAR\\"; }

    // An entry that a search cutting at the 5C byte inside a double-byte character would find:
    // "<rar folder>\xD5\x5C" + "rar.exe". Under a single-byte code page that byte is a real
    // backslash, and the entry is rar.exe in a folder named by the byte D5.
    bool MakeDecoy() const {
        if (!IsDBCSLeadByte(0xD5) && !MakeFolders(RarFolder() + "\xD5")) {
            return false;
        }
        return WriteWholeFile(RarFolder() +
                                  "\xD5\x5C"
                                  "rar.exe",
                              "MZ");
    }

    ScratchFolder scratch;
};

struct FindCase {
    const char* name;
    // The registered text, or nullopt for no registration; {rar} stands for RarFolder() and
    // {scratch} for the scratch folder, both with their trailing backslash.
    std::optional<std::string> text;
    DWORD type;
    // The folder found, in the same terms; empty for none.
    std::string expectedFolder;
    // Run from inside the rar folder, where a rar.exe lies in the current directory.
    bool fromRarFolder = false;
    // Shows its point only with the decoy below in place.
    bool needsDecoy = false;
};

void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

class RarToolFindTest : public RarToolTest, public testing::WithParamInterface<FindCase> {};

TEST_P(RarToolFindTest, TakesTheFolderOfTheRegisteredIconWhenItHoldsRar) {
    const FindCase& c = GetParam();
    InstallRar(RarFolder());
    if (!MakeDecoy() && c.needsDecoy) {
        GTEST_SKIP() << "Wine cannot make a file of a non-ASCII name here (no Linux locale for its code page)";
    }
    ScopedEnvironmentVariable folderVariable(kFolderVariable, RarFolder().substr(0, RarFolder().size() - 1));
    std::optional<ScopedCurrentDirectory> inRarFolder;
    if (c.fromRarFolder) {
        inRarFolder.emplace(RarFolder());
    }
    auto expand = [&](const std::string& text) {
        return Replace(Replace(text, "{rar}", RarFolder()), "{scratch}", scratch.Path());
    };
    if (c.text) {
        RegisterWinRar(expand(*c.text), c.type);
    }
    const std::string expectedFolder = expand(c.expectedFolder);

    RarTool tool;
    EXPECT_EQ(tool.FindRarFolder(), expectedFolder);
    EXPECT_EQ(tool.rarPath, "");
    tool.Initialize();
    EXPECT_EQ(tool.rarPath, expectedFolder.empty() ? "" : expectedFolder + "rar.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RarToolFindTest,
    testing::Values(FindCase{"IconOfWinRarExe", "{rar}WinRAR.exe,0", REG_SZ, "{rar}"},
                    FindCase{"FolderOnly", "{rar}", REG_SZ, "{rar}"},
                    FindCase{"ExpandableText", "%DRIVEICONS_TEST_WINRAR%\\WinRAR.exe,0", REG_EXPAND_SZ, "{rar}"},
                    // The 5C byte of the double-byte character after the last backslash is not one.
                    FindCase{"DoubleByteAfterTheLastBackslash", "{rar}\xD5\x5CWinRAR.exe,0", REG_SZ, "{rar}"},
                    FindCase{"NotRegistered", std::nullopt, REG_SZ, ""},
                    FindCase{"LeadingQuote", "\"{rar}WinRAR.exe\",0", REG_SZ, ""},
                    FindCase{"MissingFolder", "{rar}Missing\\WinRAR.exe,0", REG_SZ, ""},
                    FindCase{"FolderWithoutRar", "{scratch}WinRAR.exe,0", REG_SZ, ""},
                    FindCase{"PlainTextIsNotExpanded", "%DRIVEICONS_TEST_WINRAR%\\WinRAR.exe,0", REG_SZ, ""},
                    FindCase{"BinaryValue", "{rar}WinRAR.exe,0", REG_BINARY, ""},
                    // Without a folder the current directory's rar.exe is not taken.
                    FindCase{"NoBackslash", "WinRAR.exe,0", REG_SZ, "", true},
                    FindCase{"OnlyBackslashInsideADoubleByteCharacter", "\xD5\x5CWinRAR.exe,0", REG_SZ, "", true,
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RarToolObjectTest, InitializeAsksTheObjectForTheFolder) {
    struct FixedFolderTool : RarTool {
        std::string folder;
        std::string FindRarFolder() const override { return folder; }
    };
    FixedFolderTool tool;
    tool.folder = "C:\\Program Files\\WinRAR\\";
    tool.Initialize();
    EXPECT_EQ(tool.rarPath, "C:\\Program Files\\WinRAR\\rar.exe");
    tool.folder = "";
    tool.Initialize();
    EXPECT_EQ(tool.rarPath, "");
}

TEST(RarToolObjectTest, ACopyOwnsItsOwnPath) {
    RarTool tool;
    tool.rarPath = "C:\\Program Files\\WinRAR\\rar.exe";
    std::unique_ptr<RarTool> copy = tool.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rarPath, tool.rarPath);
    tool.Destroy();
    EXPECT_EQ(tool.rarPath, "");
    EXPECT_EQ(copy->rarPath, "C:\\Program Files\\WinRAR\\rar.exe");
    EXPECT_EQ(tool.Copy()->rarPath, "");
}

TEST_F(RarToolTest, EachOperationRunsRarWithItsWholeCommandLine) {
    InstallRar(RarFolder());
    RegisterWinRar(RarFolder() + "WinRAR.exe,0");
    RarTool tool;
    tool.Initialize();
    ASSERT_EQ(tool.rarPath, RarFolder() + "rar.exe");

    const std::string archive = scratch / "out\\icons.rar";
    MillisecondsWithin(60s, "the four operations", [&] {
        tool.Add("C:\\icons\\*.ico", archive);
        tool.Extract(scratch / "missing.rar", scratch / "unpacked\\");
        tool.SetComment(archive, "C:\\notes\\comment.txt");
        tool.AddQuiet(archive, "");
    });

    const std::string rar = "\"" + RarFolder() + "rar.exe\"";
    EXPECT_EQ(LoggedLines(RarFolder()),
              (std::vector<std::string>{
                  rar + " a -ed -ep1 \"" + archive + "\" \"C:\\icons\\*.ico\"",
                  rar + " x -y \"" + scratch / "missing.rar" + "\" \"" + scratch / "unpacked\\" + "\"",
                  rar + " c -inul -r \"" + archive + "\" -z\"C:\\notes\\comment.txt\"",
                  rar + " a -inul -r \"" + archive + "\" \"\"",
              }));
    // A failed rar.exe is not the tool's to notice: the missing archive unpacked nothing.
    EXPECT_FALSE(IsFolder(scratch / "unpacked"));
}

// The layout of a stored RAR 4 archive: the 7-byte marker, the 13-byte main header, then per
// file a 32-byte header, its name and its bytes, and the 7-byte end block.
void ExpectStoredArchiveOf(const std::string& archive, const std::string& folder) {
    std::size_t at = 7 + 13;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string name = std::string(1, letter) + ".ico";
        SCOPED_TRACE(name);
        std::optional<std::string> icon = ReadWholeFile(folder + name);
        ASSERT_TRUE(icon);
        ASSERT_FALSE(icon->empty());
        EXPECT_EQ(icon->substr(0, 4), std::string("\0\0\1\0", 4));  // an icon file's signature
        at += 32;
        ASSERT_EQ(archive.compare(at, name.size(), name), 0);
        at += name.size();
        ASSERT_EQ(archive.compare(at, icon->size(), *icon), 0);
        at += icon->size();
    }
    EXPECT_EQ(at + 7, archive.size());
}

TEST_F(RarToolTest, ExtractUnpacksTheIconArchiveAndReturnsOnlyOnceRarHasEnded) {
    InstallRar(RarFolder());
    RarTool tool;
    tool.rarPath = RarFolder() + "rar.exe";
    const std::string archivePath = WinePathOf(DRIVEICONS_SOURCE_DIR "/assets/drive-icons.rar");
    std::optional<std::string> archive = ReadWholeFile(archivePath);
    ASSERT_TRUE(archive) << archivePath;
    const std::string folder = scratch / "unpacked\\icons\\";

    {
        // The stand-in waits before it unpacks anything: a call that did not wait would return
        // early and find no icons.
        ScopedEnvironmentVariable linger(kLingerVariable, "1500");
        std::int64_t ms = MillisecondsWithin(60s, "Extract", [&] { tool.Extract(archivePath, folder); });
        EXPECT_GE(ms, 1400);
    }
    ExpectStoredArchiveOf(*archive, folder);

    // Unpacking again overwrites what is there and puts back what is missing.
    ASSERT_TRUE(WriteWholeFile(folder + "a.ico", "not an icon"));
    ASSERT_TRUE(DeleteFileA((folder + "z.ico").c_str()));
    MillisecondsWithin(60s, "Extract", [&] { tool.Extract(archivePath, folder); });
    ExpectStoredArchiveOf(*archive, folder);
    EXPECT_EQ(LoggedLines(RarFolder()).size(), 2u);
}

TEST_F(RarToolTest, ExtractOfADamagedArchiveReturnsWhenRarGivesUp) {
    InstallRar(RarFolder());
    RarTool tool;
    tool.rarPath = RarFolder() + "rar.exe";
    std::optional<std::string> archive = ReadWholeFile(WinePathOf(DRIVEICONS_SOURCE_DIR "/assets/drive-icons.rar"));
    ASSERT_TRUE(archive);
    // One byte of a.ico's data changed: its CRC no longer holds.
    (*archive)[7 + 13 + 32 + 5 + 100] ^= 0x01;
    ASSERT_TRUE(WriteWholeFile(scratch / "damaged.rar", *archive));

    MillisecondsWithin(60s, "Extract", [&] { tool.Extract(scratch / "damaged.rar", scratch / "unpacked\\"); });
    EXPECT_EQ(LoggedLines(RarFolder()).size(), 1u);
    EXPECT_FALSE(IsFile(scratch / "unpacked\\a.ico"));
}

TEST_F(RarToolTest, WithoutRarNothingRunsAndNothingWaits) {
    // A rar.exe in the current directory, and one that would linger: neither is started.
    InstallRar(RarFolder());
    ScopedCurrentDirectory inRarFolder(RarFolder());
    ScopedEnvironmentVariable linger(kLingerVariable, "3000");
    RarTool tool;
    tool.Initialize();
    ASSERT_EQ(tool.rarPath, "");

    const std::string archivePath = WinePathOf(DRIVEICONS_SOURCE_DIR "/assets/drive-icons.rar");
    std::int64_t ms = MillisecondsWithin(60s, "the four operations", [&] {
        tool.Extract(archivePath, scratch / "unpacked\\");
        tool.Add("*.ico", scratch / "new.rar");
        tool.SetComment(scratch / "new.rar", scratch / "comment.txt");
        tool.AddQuiet(scratch / "new.rar", "*.ico");
    });
    EXPECT_LT(ms, 2000);
    EXPECT_TRUE(LoggedLines(RarFolder()).empty());
    EXPECT_FALSE(IsFolder(scratch / "unpacked"));
}

}  // namespace

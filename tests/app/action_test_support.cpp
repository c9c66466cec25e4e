#include "action_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/icon_archive.h"
#include "program_window.h"
#include "runtime/terminate_process.h"
#include "runtime/unique_handle.h"
#include "tools/process_tools.h"

namespace {

void RemoveDriveIconsKey() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kDriveIconsKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kDriveIconsKey);
}

void RemoveWinRarKey() {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "WinRAR");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "WinRAR");
}

// Ends every Explorer of the session, the prefix's own too (nothing needs it here), so that a
// stand-in is the one an action finds.
void EndEveryExplorer() {
    // TerminateProcessByName ends one match per call and does not wait, so this retries up to 50
    // times, 100 ms apart (about 5 s), until none is listed.
    for (int tries = 0; tries < 50 && ProcessExists("explorer.exe"); ++tries) {
        static_cast<void>(TerminateProcessByName("explorer.exe"));
        Sleep(100);
    }
    EXPECT_FALSE(ProcessExists("explorer.exe")) << "an Explorer would not end";
}

}  // namespace

ActionSystem::ActionSystem(const ScratchFolder& scratch, bool withRar)
    : rarFolder_(scratch / "Win RAR\\"), explorerPath_(scratch / "explorer.exe") {
    RemoveDriveIconsKey();
    RemoveTree("c:\\Windows\\diskicon");
    RemoveWinRarKey();
    if (withRar) {
        EXPECT_TRUE(MakeFolders(rarFolder_));
        EXPECT_TRUE(CopyFileA(WinePathOf(DRIVEICONS_FAKE_RAR).c_str(), (rarFolder_ + "rar.exe").c_str(), FALSE));
        EXPECT_TRUE(WriteWholeFile(rarFolder_ + "WinRAR.exe", "MZ"));
        const std::string icon = rarFolder_ + "WinRAR.exe,0";
        UniqueKey key;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "WinRAR\\DefaultIcon", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  key.put(), nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null, which REG_SZ data carries.
        RegSetValueExA(key.get(), "", 0, REG_SZ, reinterpret_cast<const BYTE*>(icon.c_str()),
                       static_cast<DWORD>(icon.size() + 1));
    }
    EXPECT_TRUE(CopyFileA(WinePathOf(DRIVEICONS_IDLE_PROGRAM).c_str(), explorerPath_.c_str(), FALSE));
    StartExplorer();
}

ActionSystem::~ActionSystem() {
    if (explorer_) {
        explorer_->End(1);
    }
    RemoveDriveIconsKey();
    RemoveTree("c:\\Windows\\diskicon");
    RemoveWinRarKey();
}

void ActionSystem::StartExplorer() {
    EndEveryExplorer();
    // The path is quoted so that a space in the scratch path does not split the command line.
    explorer_ = std::make_unique<ChildProcess>("\"" + explorerPath_ + "\"");
    ASSERT_TRUE(explorer_->Started());
    // A failed ASSERT returns only from this method; the caller goes on regardless.
    ASSERT_TRUE(WaitUntil([] { return ProcessExists("explorer.exe"); })) << "the stand-in Explorer is not listed";
}

std::optional<DWORD> ActionSystem::ExplorerExitCodeWithin(DWORD limitMs) const {
    return explorer_->ExitCodeWithin(limitMs);
}

std::vector<std::string> ActionSystem::RarCommandLines() const {
    return LinesOf(rarFolder_ + "rar.log");
}

std::optional<StoredValue> DefaultIconValue(const std::string& letter) {
    UniqueKey key;
    const std::string path = std::string(kDriveIconsKey) + "\\" + letter + "\\DefaultIcon";
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    StoredValue value{};
    DWORD size = 0;
    // The first query, with no buffer, gives the size; the second reads into a buffer of that
    // size, and the resize trims the buffer to what was written.
    if (RegQueryValueExA(key.get(), "", nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.bytes.resize(size);
    RegQueryValueExA(key.get(), "", nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    value.bytes.resize(size);
    return value;
}

bool DefaultIconKeyExists(const std::string& letter) {
    UniqueKey key;
    const std::string path = std::string(kDriveIconsKey) + "\\" + letter + "\\DefaultIcon";
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

bool IconFolderHoldsTheArchivedIcons() {
    // The archive stores its files as they are, so each icon stands in it byte for byte.
    std::span<const std::uint8_t> archive = IconArchive();
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::optional<std::string> icon = ReadWholeFile(std::string("c:\\Windows\\diskicon\\") + letter + ".ico");
        // An absent file, or one under 1000 bytes, fails at once. Otherwise the file's bytes must
        // appear contiguously somewhere in the archive, compared as unsigned bytes because char
        // may be signed.
        if (!icon || icon->size() < 1000 ||
            std::search(archive.begin(), archive.end(), icon->begin(), icon->end(),
                        [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }) == archive.end()) {
            return false;
        }
    }
    return true;
}

bool IconFolderExists() {
    return IsFolder("c:\\Windows\\diskicon");
}

bool WaitUntil(const std::function<bool()>& done, DWORD limitMs) {
    // Checks every 20 ms: the default 10000 gives 500 checks, then one last check after the limit,
    // so a condition met at the very end still counts.
    for (DWORD waited = 0; waited < limitMs; waited += 20) {
        if (done()) {
            return true;
        }
        Sleep(20);
    }
    return done();
}

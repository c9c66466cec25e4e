#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test_files.h"

// The system that the two actions work on, made ready for one test and put back after it: no
// drive icon values and no icon folder; a stand-in rar.exe registered the way WinRAR registers
// itself (or none); and a stand-in explorer.exe, the only Explorer of the session, so that its
// end can be seen. Everything lives in the test prefix.
class ActionSystem {
  public:
    ActionSystem(const ScratchFolder& scratch, bool withRar);
    ~ActionSystem();
    ActionSystem(const ActionSystem&) = delete;
    ActionSystem& operator=(const ActionSystem&) = delete;

    // A new stand-in Explorer, after the last one was ended.
    void StartExplorer();
    // The stand-in Explorer's exit code once it has ended within `limitMs`.
    [[nodiscard]] std::optional<DWORD> ExplorerExitCodeWithin(DWORD limitMs) const;
    // The command lines the stand-in rar.exe was started with, oldest first.
    [[nodiscard]] std::vector<std::string> RarCommandLines() const;

  private:
    std::string rarFolder_;
    std::string explorerPath_;
    std::unique_ptr<ChildProcess> explorer_;
};

// The drive icons key, where every DefaultIcon key lives.
inline constexpr char kDriveIconsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons";

// The stored default value of a letter's DefaultIcon key, its bytes and type; nothing when it is
// not there.
struct StoredValue {
    DWORD type;
    std::string bytes;
};
[[nodiscard]] std::optional<StoredValue> DefaultIconValue(const std::string& letter);
[[nodiscard]] bool DefaultIconKeyExists(const std::string& letter);

// Whether the icon folder holds every one of a.ico ... z.ico, each exactly as the program's
// icon archive holds it.
[[nodiscard]] bool IconFolderHoldsTheArchivedIcons();
[[nodiscard]] bool IconFolderExists();

// Polls `done` until it holds, at most `limitMs`.
bool WaitUntil(const std::function<bool()>& done, DWORD limitMs = 10000);

#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// One process as a snapshot of the system's processes lists it.
struct ProcessEntry {
    DWORD id = 0;
    std::string exeName;           // the executable's file name, no folder, as the snapshot gives it
    std::optional<DWORD> session;  // nothing when the caller may not read it
};

// The process to end for `name`: the first entry, in snapshot order, whose executable name
// equals `name` ignoring the case of the ASCII letters A to Z (double-byte characters compared
// as they are) and that runs in `ownSession`. An elevated caller can end other users' processes:
// an entry of another session, or of a session it cannot read, is never chosen. Nothing for an
// empty name or when no entry qualifies.
[[nodiscard]] std::optional<DWORD> ChooseProcessToEnd(const std::vector<ProcessEntry>& snapshot,
                                                      const std::string& name,
                                                      DWORD ownSession);

// Ends with exit code 0 the one process that ChooseProcessToEnd picks from a snapshot taken
// now, for the caller's own session, and returns without waiting for it to be gone. False for
// an empty name, when no process qualifies, or when it cannot be opened or ended.
[[nodiscard]] bool TerminateProcessByName(const std::string& name);

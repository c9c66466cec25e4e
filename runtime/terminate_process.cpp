/*
 * Ends one process chosen by executable name: SnapshotProcesses lists processes with their
 * sessions, ChooseProcessToEnd picks from that list without system calls, and
 * TerminateProcessByName opens and ends the pick.
 */
#include "runtime/terminate_process.h"

#include <tlhelp32.h>

#include <cstring>

#include "runtime/ansi_text.h"
#include "runtime/unique_handle.h"

namespace {

std::vector<ProcessEntry> SnapshotProcesses() {
    std::vector<ProcessEntry> processes;
    UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return processes;
    }
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        DWORD session = 0;
        std::optional<DWORD> known;
        // The lookup can fail for a process the caller may not query; its session then stays empty
        // and never equals ownSession.
        if (ProcessIdToSessionId(entry.th32ProcessID, &session)) {
            known = session;
        }
        // strnlen bounds the name by the array, so a name without a terminator stops at the
        // array's end.
        processes.push_back(
            {entry.th32ProcessID, {entry.szExeFile, strnlen(entry.szExeFile, sizeof(entry.szExeFile))}, known});
    }
    return processes;
}

}  // namespace

std::optional<DWORD> ChooseProcessToEnd(const std::vector<ProcessEntry>& snapshot,
                                        const std::string& name,
                                        DWORD ownSession) {
    // A process that is just being started may be listed without a name, and a name of one lone
    // lead byte lowers to nothing: neither must match it.
    const std::string wanted = LowerAscii(name);
    if (wanted.empty()) {
        return std::nullopt;
    }
    for (const ProcessEntry& entry : snapshot) {
        if (entry.session == ownSession && LowerAscii(entry.exeName) == wanted) {
            return entry.id;
        }
    }
    return std::nullopt;
}

bool TerminateProcessByName(const std::string& name) {
    DWORD ownSession = 0;
    // Without its own session the caller could match nothing, so it fails before taking any
    // snapshot.
    if (name.empty() || !ProcessIdToSessionId(GetCurrentProcessId(), &ownSession)) {
        return false;
    }
    std::optional<DWORD> chosen = ChooseProcessToEnd(SnapshotProcesses(), name, ownSession);
    if (!chosen) {
        return false;
    }
    UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, *chosen));
    // OpenProcess fails, for example, when the chosen process ended after the snapshot; that gives
    // false.
    return process && TerminateProcess(process.get(), 0);
}

#include "tools/process_tools.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cstring>
#include <string_view>

#include "runtime/ansi_text.h"
#include "runtime/unique_handle.h"

namespace {

// TH32CS_SNAPALL: heap lists, processes, threads and modules in one snapshot.
constexpr DWORD kSnapshotEverything = 15;

UniqueKernelHandle TakeSnapshot() {
    // Failure is INVALID_HANDLE_VALUE, which the owner does not count as held.
    return UniqueKernelHandle(CreateToolhelp32Snapshot(kSnapshotEverything, 0));
}

std::string_view ExeName(const PROCESSENTRY32& entry) {
    return {entry.szExeFile, strnlen(entry.szExeFile, sizeof(entry.szExeFile))};
}

// Walks the snapshot from its first entry and stops at the first that `matches` accepts.
template <typename Match>
bool AnyEntry(HANDLE snapshot, Match matches) {
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL delivered = Process32First(snapshot, &entry); delivered; delivered = Process32Next(snapshot, &entry)) {
        if (matches(entry)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ProcessExists(const std::string& name) {
    UniqueKernelHandle snapshot = TakeSnapshot();
    if (!snapshot) {
        return false;
    }
    const std::string wanted = LowerAscii(name);
    return AnyEntry(snapshot.get(), [&](const PROCESSENTRY32& entry) {
        // Process id 0 is the system's idle process, never a program of that name.
        return entry.th32ProcessID != 0 && LowerAscii(ExeName(entry)) == wanted;
    });
}

bool ProcessExistsEx(std::string& name, bool caseSensitive) {
    UniqueKernelHandle snapshot = TakeSnapshot();
    if (!snapshot) {
        return false;
    }
    if (caseSensitive) {
        return AnyEntry(snapshot.get(), [&](const PROCESSENTRY32& entry) { return ExeName(entry) == name; });
    }
    name = LowerAscii(name);
    return AnyEntry(snapshot.get(), [&](const PROCESSENTRY32& entry) { return LowerAscii(ExeName(entry)) == name; });
}

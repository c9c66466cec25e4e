/*
 * Starts a program with CreateProcessA and, when asked, blocks until it ends; both handles a
 * successful start returns are owned, so each is closed on every path.
 */
#include "runtime/run_program.h"

#include <windows.h>

#include "runtime/unique_handle.h"

bool RunProgram(const std::string& commandLine, bool wait, int showMode) {
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showMode == kShowHidden ? SW_HIDE : SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return false;
    }
    UniqueKernelHandle process(started.hProcess);
    UniqueKernelHandle thread(started.hThread);
    // Only the process handle is needed, so the thread's handle is closed at once.
    thread.reset();
    if (wait) {
        WaitForSingleObject(process.get(), INFINITE);
    }
    return true;
}

#include "runtime/threads.h"

#include <windows.h>

#include <process.h>

#include "runtime/unique_handle.h"

namespace {

void (*sleepHook)(int milliseconds) = nullptr;

unsigned __stdcall RunRoutine(void* routine) {
    reinterpret_cast<void (*)()>(routine)();
    return 0;
}

}  // namespace

bool StartThread(void (*routine)()) {
    if (routine == nullptr) {
        return false;
    }
    // _beginthreadex rather than CreateThread: the routine may use the C run-time, which then
    // sets up and frees its per-thread data properly.
    UniqueKernelHandle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunRoutine, reinterpret_cast<void*>(routine), 0, nullptr)));
    return static_cast<bool>(thread);
}

void SleepMs(int milliseconds) {
    if (sleepHook != nullptr) {
        sleepHook(milliseconds);
        return;
    }
    // Sleep takes a DWORD, in which -1 is INFINITE: a negative count would never return.
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

void SetSleepHookForTesting(void (*hook)(int milliseconds)) {
    sleepHook = hook;
}

// Keeps the test prefix's desktop open for a whole test run. Usage: desktop_keeper READY-FILE
//
// Wine closes a desktop a moment after the last program using it has ended, and the next program
// that makes a window starts Wine's desktop process again. That process inherits the starting
// program's standard error: a test runner reading that test's output then waits for the desktop
// to close, long after the test itself has ended. wine-prefix.sh starts this program, with its
// output detached, before any test: it uses the desktop until the prefix's server is stopped, so
// the desktop process it started is the only one of the run.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR readyFile, int) {
    // One keeper is enough; a second one only says that the desktop is kept.
    CreateMutexW(nullptr, FALSE, L"DriveIconsTests.DesktopKeeper");
    const bool alone = GetLastError() != ERROR_ALREADY_EXISTS;

    // A window of its own, never shown, makes this program a user of the desktop.
    HWND window =
        alone ? CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr) : nullptr;
    const bool ready = !alone || (window != nullptr && GetDesktopWindow() != nullptr);
    if (ready) {
        CloseHandle(CreateFileW(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!alone || !ready) {
        return ready ? 0 : 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

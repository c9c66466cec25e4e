/*
 * Creates hidden message-only windows for message tests and empties the calling thread's queue
 * between tests.
 */
#include "test_window.h"

HWND CreateTestWindow(const wchar_t* className, WNDPROC proc, void* creationParam) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);  // fails harmlessly when the class is there already
    // The HWND_MESSAGE parent makes the window message-only; it is never shown.
    return CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                           creationParam);
}

void DiscardPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

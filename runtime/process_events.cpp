#include "runtime/process_events.h"

#include <windows.h>

void ProcessEvents() {
    MSG msg;
    // Look first, take second: a WM_QUIT taken off the queue could only be put back as a new
    // quit request, behind messages that arrived after it.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) {
            return;
        }
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return;
        }
        if (msg.message == WM_QUIT) {
            // Posted by another thread between the two looks, ahead of what was seen.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

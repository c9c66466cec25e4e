#pragma once

#include <windows.h>

// A message-only window for tests of message handling: `proc` gets its messages, and
// `creationParam` reaches WM_NCCREATE. The window class is registered on first use.
HWND CreateTestWindow(const wchar_t* className, WNDPROC proc, void* creationParam = nullptr);

// Takes every message waiting for the calling thread off its queue without handling it, so
// that nothing from one test reaches the next.
void DiscardPendingMessages();

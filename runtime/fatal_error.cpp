#include "runtime/fatal_error.h"

#include <windows.h>

#include "runtime/exit_routines.h"

std::wstring RuntimeErrorText(std::optional<int> code, std::wstring_view message) {
    std::wstring text = L"运行时出错!\r\n\r\n";
    if (code) {
        text += L"错误代码：" + std::to_wstring(*code) + L"\r\n\r\n";
    }
    if (!message.empty()) {
        text += L"错误信息：";
        text += message;
    }
    return text;
}

void RaiseRuntimeError(std::optional<int> code, std::wstring_view message) {
    // MessageBox returns at once, showing nothing, while a WM_QUIT is pending on the thread, as
    // it is after ProcessEvents stopped at one. The process ends anyway: drop it.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // Task-modal: the program's own windows must not take clicks while the box is up.
    MessageBoxW(nullptr, RuntimeErrorText(code, message).c_str(), L"错误", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    DiscardExitRoutines();
    ExitProcess(static_cast<UINT>(-1));
}

#include "runtime/web_address.h"

#include <windows.h>

#include <shellapi.h>

void OpenWebAddress(const std::string& address) {
    HWND owner = FindWindowA(nullptr, "Microsoft Internet Explorer");
    // The shell is loaded when it is first needed: linked in, it and all it brings along would
    // slow every start of the program for a link that is seldom pressed. It stays loaded, as
    // what it started may still be using it.
    static const auto shellExecute = reinterpret_cast<decltype(&ShellExecuteA)>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"shell32.dll"), "ShellExecuteA")));
    if (shellExecute != nullptr) {
        shellExecute(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

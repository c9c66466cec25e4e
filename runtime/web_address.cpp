#include "runtime/web_address.h"

#include <windows.h>

#include <shellapi.h>

void OpenWebAddress(const std::string& address) {
    HWND owner = FindWindowA(nullptr, "Microsoft Internet Explorer");
    ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

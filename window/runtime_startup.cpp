#include "window/runtime_startup.h"

#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/exit_routines.h"
#include "runtime/fatal_error.h"
#include "runtime/resource_bytes.h"
#include "runtime/resource_ids.h"
#include "ui/kit.h"

namespace {

constexpr wchar_t kOwnerClass[] = L"DriveIcons.RuntimeOwner";

std::span<const NamedEventHandler> programHandlers;
std::vector<WindowDefinition> definitions;
HWND ownerWindow = nullptr;
bool oleStarted = false;

void MakeProgramFolderCurrent() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return;
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L'\\') + 1);
    SetCurrentDirectoryW(path.c_str());
}

void MakeOwnerWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kOwnerClass;
    RegisterClassW(&windowClass);
    ownerWindow =
        CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
}

bool ReadDefinitions() {
    std::span<const std::uint8_t> stored = ResourceBytes(RUNTIME_WINDOW_DEFINITIONS);
    if (stored.empty()) {
        return false;
    }
    std::string error;
    auto read =
        ParseWindowDefinitions(std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()), error);
    if (!read) {
        return false;
    }
    for (const WindowDefinition& window : *read) {
        for (const EventBinding& binding : window.events) {
            if (FindEventHandler(binding.handler) == nullptr) {
                return false;
            }
        }
    }
    definitions = std::move(*read);
    return true;
}

void RuntimeShutdown() {
    if (ownerWindow != nullptr) {
        DestroyWindow(ownerWindow);
        ownerWindow = nullptr;
    }
    StopKit();
    if (oleStarted) {
        OleUninitialize();
        oleStarted = false;
    }
}

}  // namespace

int RuntimeMain(int (*startProgram)(), std::span<const NamedEventHandler> handlers) {
    programHandlers = handlers;
    const int exitCode = startProgram();
    RunExitRoutines();
    RuntimeShutdown();
    return exitCode;
}

void RuntimeStartup() {
    // A handler may hold the thread for several seconds, showing its progress as it goes. Windows
    // takes a window that handles no message for five seconds as hung and puts a "Not
    // Responding" ghost over it, which hides that progress and whose close button offers to end
    // the program in the middle of its work. Without ghosting the window stays, and input waits
    // for the handler. (Wine never ghosts a window, so no test here can show either.)
    DisableProcessWindowsGhosting();
    MakeProgramFolderCurrent();
    oleStarted = SUCCEEDED(OleInitialize(nullptr));
    MakeOwnerWindow();
    // A kit that cannot draw is found when the first window is loaded: that window cannot be made.
    (void)StartKit();
    if (!ReadDefinitions()) {
        RaiseRuntimeError(std::nullopt, L"载入窗口模板数据段出错!");
    }
}

const WindowDefinition* FindWindowDefinition(std::int32_t number) {
    auto found = std::find_if(definitions.begin(), definitions.end(),
                              [number](const WindowDefinition& window) { return window.number == number; });
    return found != definitions.end() ? &*found : nullptr;
}

EventHandler FindEventHandler(std::string_view name) {
    auto found = std::find_if(programHandlers.begin(), programHandlers.end(),
                              [name](const NamedEventHandler& entry) { return entry.name == name; });
    return found != programHandlers.end() ? found->handler : nullptr;
}

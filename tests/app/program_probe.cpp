// The program with its handlers swapped for ones that report: the same start-up and exit, window
// definitions, kit and run-time as DriveIcons.exe, for the tests of its window. Usage:
//   DriveIconsProbe LOG [fail-allocation N] [progress EVENT] [long-task] [actions]
//                   [slow-explorer-stop | hung-explorer-stop]
// Each handler appends a line to the file LOG; so do an exit routine registered before the
// program's own, and the end of the process. With `progress` the Apply button writes the bar and
// the label several times, each time waiting for the named event EVENT before the next, never
// passing through the message loop; with `long-task` the Restore button starts a thread that runs
// for a minute; with `actions` both buttons go on to run the program's own Apply and Restore.
// `slow-explorer-stop` holds an Explorer stop until the exit routines have run and then for
// another 300 ms, as a process snapshot of a busy session may take; `hung-explorer-stop` holds it
// for a minute.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "app/actions.h"
#include "app/background_tasks.h"
#include "app/main_window.h"
#include "app/program.h"
#include "runtime/exit_routines.h"
#include "runtime/object_memory.h"
#include "runtime/threads.h"
#include "window/runtime_startup.h"
#include "window/window_loader.h"

namespace {

std::wstring logPath;
std::wstring progressEvent;  // empty: no progress writes
bool longTask = false;
bool actions = false;
enum class ExplorerStop { AsItIs, Slow, Hung } explorerStop = ExplorerStop::AsItIs;
HANDLE exitRoutinesRan = CreateEventW(nullptr, TRUE, FALSE, nullptr);

void Log(const std::string& line) {
    HANDLE file = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const std::string text = line + "\n";
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
}

// The positions written, with a text for the label each time; the last two lie outside the bar's
// range, and the last text is too long for one line of the label.
void WriteProgress() {
    const HANDLE next = CreateEventW(nullptr, FALSE, FALSE, progressEvent.c_str());
    for (int position : {20, 40, 60, 80, 100, 150, -5}) {
        std::wstring text = L"第" + std::to_wstring(position) + L"步";
        if (position == -5) {
            text = std::wstring(60, L'长');
        }
        WriteUnitProperty(kMainWindow, kProgressLabel, kValueProperty, text);
        WriteUnitProperty(kMainWindow, kProgressBar, kValueProperty, position);
        Log("wrote " + std::to_string(position));
        // The test looks at the window meanwhile, and then lets the handler go on.
        WaitForSingleObject(next, 30000);
    }
    Log("apply done");
}

void OnApply(int, int) {
    Log("apply rar=" + rarTool->rarPath);
    if (!progressEvent.empty()) {
        WriteProgress();
    }
    if (actions) {
        OnApplyClicked();
        Log("apply done");
    }
}

void OnRestore(int, int) {
    Log("restore");
    if (longTask) {
        (void)StartThread([] { Sleep(60000); });
    }
    if (actions) {
        OnRestoreClicked();
        Log("restore done");
    }
}

void HoldExplorerStop(BackgroundTask task) {
    if (task != BackgroundTask::ExplorerStop) {
        return;
    }
    if (explorerStop == ExplorerStop::Slow) {
        WaitForSingleObject(exitRoutinesRan, 30000);
        Sleep(300);
    } else if (explorerStop == ExplorerStop::Hung) {
        Sleep(60000);
    }
}

void OnLink(int x, int y) {
    Log("link " + std::to_string(x) + " " + std::to_string(y));
}

// Registered before the program's own exit routine, so it runs first.
void ReportAtExit() {
    SetEvent(exitRoutinesRan);
    Log(std::string("exit-routine window=") + (LoadedWindow(kMainWindow) != nullptr ? "open" : "gone") +
        " tools=" + (registryKeyTool != nullptr && rarTool != nullptr ? "held" : "released"));
}

const NamedEventHandler handlers[] = {
    {"OnApplyClicked", OnApply},
    {"OnRestoreClicked", OnRestore},
    {"OnSiteLinkClicked", OnLink},
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        return 2;
    }
    logPath = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::wstring option = argv[i];
        if (option == L"fail-allocation" && i + 1 < argc) {
            FailAllocationForTesting(_wtoi(argv[++i]));
        } else if (option == L"progress" && i + 1 < argc) {
            progressEvent = argv[++i];
        } else if (option == L"long-task") {
            longTask = true;
        } else if (option == L"actions") {
            actions = true;
        } else if (option == L"slow-explorer-stop") {
            explorerStop = ExplorerStop::Slow;
        } else if (option == L"hung-explorer-stop") {
            explorerStop = ExplorerStop::Hung;
        } else {
            return 2;
        }
    }
    RegisterExitRoutine(ReportAtExit);
    SetBackgroundTaskHookForTesting(HoldExplorerStop);
    const int code = ProgramMain(handlers);
    Log("end code=" + std::to_string(code) +
        " tools=" + (registryKeyTool == nullptr && rarTool == nullptr ? "released" : "held"));
    return code;
}

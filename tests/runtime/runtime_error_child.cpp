// A child program for the tests of the run-time error box. Usage:
//   runtime_error_child MARKER root CODE       writes a value under root code CODE
//   runtime_error_child MARKER message TEXT    raises a run-time error without a code
//   runtime_error_child MARKER quit-pending    raises error 9 with a WM_QUIT pending
// It first registers an exit routine (twice) that creates the file MARKER, and at its end
// runs the exit routines and returns 0: a run-time error that does not end the process shows
// as exit code 0 and a marker.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "runtime/exit_routines.h"
#include "runtime/fatal_error.h"
#include "tools/registry_key_tool.h"

namespace {

std::wstring marker;

void CreateMarker() {
    HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 3) {
        return 2;
    }
    marker = argv[1];
    const std::wstring mode = argv[2];
    RegisterExitRoutine(CreateMarker);
    RegisterExitRoutine(CreateMarker);

    if (mode == L"root" && argc == 4) {
        // The test looks for this key under HKEY_CURRENT_USER, in case the code was taken for 3.
        const std::string subKey =
            "Software\\DriveIconsTests\\RuntimeErrorChild." + std::to_string(GetCurrentProcessId());
        RegistryKeyTool tool;
        tool.WriteValueUnderRoot(_wtoi(argv[3]), subKey, "v", Bytes{'x'});
    } else if (mode == L"message" && argc == 4) {
        RaiseRuntimeError(std::nullopt, argv[3]);
    } else if (mode == L"quit-pending") {
        PostQuitMessage(0);
        RaiseRuntimeError(kChoiceIndexError, kChoiceIndexErrorMessage);
    } else {
        return 2;
    }
    RunExitRoutines();
    return 0;
}

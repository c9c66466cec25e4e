// A child program for the tests of RunProgram. Usage: child_probe REPORT-FILE DELAY-MS [GO]
// It waits DELAY-MS, and with GO also until the test sets the named event GO (at most a minute),
// then writes to REPORT-FILE, one per line: its command line exactly as it got it, the flags and
// window state of its start-up record, and its current directory.
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return 2;
    }
    Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
    if (argc == 4) {
        HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
        if (go == nullptr || WaitForSingleObject(go, 60000) != WAIT_OBJECT_0) {
            return 3;
        }
        CloseHandle(go);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string report = std::string(GetCommandLineA()) + "\n" + std::to_string(startup.dwFlags) + " " +
                         std::to_string(startup.wShowWindow) + "\n" + folder + "\n";

    // Written under another name and then renamed, so that a reader never sees half a report.
    std::string partial = std::string(argv[1]) + ".partial";
    HANDLE file =
        CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    BOOL ok = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    return ok && MoveFileExA(partial.c_str(), argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

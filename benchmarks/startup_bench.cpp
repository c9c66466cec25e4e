// Times the program from its start to its first painted frame on the screen, and weighs its
// private memory once it stands idle, each against a bare Win32 window that paints once, in
// the same Wine session. Prints the median of several alternating runs and the ratios.
//   startup_bench [PROGRAM BARE]     (by default the build's DriveIcons.exe and bare_window.exe)
#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_clock.h"

namespace {

constexpr int kRuns = 9;

struct Sample {
    double milliseconds = 0;
    double privateKib = 0;
};

struct Search {
    DWORD processId;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (owner == search->processId && IsWindowVisible(window) && std::wstring(title) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Starts `program`, waits until its window titled `title` shows `painted` at the window's point
// (x, y), then for it to settle, and ends it.
Sample Measure(const std::wstring& program,
               const wchar_t* title,
               POINT point,
               const std::function<bool(COLORREF)>& painted) {
    Sample sample;
    std::wstring line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    const double start = NowMs();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::fwprintf(stderr, L"cannot start %ls\n", program.c_str());
        ExitProcess(1);
    }
    CloseHandle(started.hThread);
    HWND window = nullptr;
    while (NowMs() - start < 30000) {
        Search search{started.dwProcessId, title, nullptr};
        EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            RECT rect{};
            GetWindowRect(search.found, &rect);
            if (painted(ScreenPixel(rect.left + point.x, rect.top + point.y))) {
                window = search.found;
                sample.milliseconds = NowMs() - start;
                break;
            }
        }
        Sleep(2);
    }
    if (window == nullptr) {
        std::fwprintf(stderr, L"no painted window from %ls\n", program.c_str());
        ExitProcess(1);
    }
    Sleep(1500);  // idle, as a user would leave it
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(started.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory))) {
        sample.privateKib = static_cast<double>(memory.PagefileUsage) / 1024.0;
    }
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, 10000);
    CloseHandle(started.hProcess);
    Sleep(300);
    return sample;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || (argc != 1 && argc != 3)) {
        std::fprintf(stderr, "usage: startup_bench [PROGRAM BARE]\n");
        return 2;
    }
    std::wstring here(MAX_PATH, L'\0');
    here.resize(GetModuleFileNameW(nullptr, here.data(), static_cast<DWORD>(here.size())));
    here.resize(here.find_last_of(L'\\') + 1);
    const std::wstring program = argc == 3 ? argv[1] : here + L"..\\app\\DriveIcons.exe";
    const std::wstring bareWindow = argc == 3 ? argv[2] : here + L"bare_window.exe";
    // The program's bar stands at 60 of 100 once it is painted: blue well inside its fill.
    auto programPainted = [](COLORREF colour) { return GetBValue(colour) > 180 && GetRValue(colour) < 140; };
    auto barePainted = [](COLORREF colour) { return colour == RGB(12, 34, 56); };
    std::vector<double> programTimes, bareTimes, programMemory, bareMemory;
    for (int run = 0; run < kRuns; ++run) {
        const Sample bare = Measure(bareWindow, L"bare", {100, 49}, barePainted);
        const Sample measured = Measure(program, L"123456", {100, 49}, programPainted);
        bareTimes.push_back(bare.milliseconds);
        bareMemory.push_back(bare.privateKib);
        programTimes.push_back(measured.milliseconds);
        programMemory.push_back(measured.privateKib);
    }
    const double programTime = Median(programTimes);
    const double bareTime = Median(bareTimes);
    const double programKib = Median(programMemory);
    const double bareKib = Median(bareMemory);
    std::printf("start-up to the first painted frame, median of %d runs:\n", kRuns);
    std::printf("  program %8.1f ms   bare window %8.1f ms   ratio %.2f (goal <= 1.20)\n", programTime, bareTime,
                programTime / bareTime);
    std::printf("private memory once idle, median of %d runs:\n", kRuns);
    std::printf("  program %8.0f KiB  bare window %8.0f KiB  ratio %.2f (goal <= 1.50)\n", programKib, bareKib,
                bareKib > 0 ? programKib / bareKib : 0.0);
    return 0;
}

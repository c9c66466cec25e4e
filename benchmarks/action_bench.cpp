// Times what the Apply and Restore handlers spend of their own: the whole run less its fixed
// pauses (not slept here) and, for Apply, less the unpacking, on the program's real window in
// this process. Also the time one progress write takes, repaint included. Prints medians.
//
// It works on the Wine prefix as the program does: the drive icon values under
// HKEY_LOCAL_MACHINE, the folder c:\Windows\diskicon, and the prefix's Explorer, which the
// actions end. The icons are not unpacked by rar.exe but written by the tool below, whose time
// is left out as the unpacking's is.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/drive_icons.h"
#include "app/event_handlers.h"
#include "app/main_window.h"
#include "app/program.h"
#include "bench_clock.h"
#include "runtime/threads.h"
#include "window/runtime_startup.h"
#include "window/window_loader.h"

namespace {

constexpr int kRuns = 7;
constexpr int kWrites = 200;

double unpacking = 0;

// Puts 26 small icon files where rar.exe would unpack them, and counts the time it takes.
class TimedUnpacker : public RarTool {
  public:
    void Extract(const std::string& /*archive*/, const std::string& destination) const override {
        const double start = NowMs();
        CreateDirectoryA(destination.c_str(), nullptr);
        for (int item = 1; item <= kDriveLetterCount; ++item) {
            HANDLE file = CreateFileA((destination + DriveLetter(item) + ".ico").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            WriteFile(file, "\0\0\1\0", 4, &written, nullptr);
            CloseHandle(file);
        }
        unpacking += NowMs() - start;
    }
};

double TimeHandler(void (*handler)()) {
    unpacking = 0;
    const double start = NowMs();
    handler();
    return NowMs() - start - unpacking;
}

int Bench() {
    RuntimeStartup();
    CreateToolObjects();
    TimedUnpacker unpacker;
    RarTool* real = rarTool;
    rarTool = &unpacker;
    SetSleepHookForTesting([](int) {});
    auto timeBoth = [](std::vector<double>& apply, std::vector<double>& restore) {
        for (int run = 0; run < kRuns; ++run) {
            apply.push_back(TimeHandler(OnApplyClicked));
            restore.push_back(TimeHandler(OnRestoreClicked));
            Sleep(300);  // the background tasks' turn
        }
    };
    // First without a window, where the writes to it do nothing: the handlers' work alone.
    std::vector<double> applyAlone;
    std::vector<double> restoreAlone;
    timeBoth(applyAlone, restoreAlone);
    LoadStartupWindow(kMainWindow);
    std::vector<double> apply;
    std::vector<double> restore;
    timeBoth(apply, restore);
    std::vector<double> texts;
    std::vector<double> positions;
    for (int write = 0; write < kWrites; ++write) {
        double start = NowMs();
        WriteUnitProperty(kMainWindow, kProgressLabel, kValueProperty, ApplyItemText(write % 26 + 1, write % 2 == 0));
        texts.push_back(NowMs() - start);
        start = NowMs();
        WriteUnitProperty(kMainWindow, kProgressBar, kValueProperty, write % 101);
        positions.push_back(NowMs() - start);
    }
    SetSleepHookForTesting(nullptr);
    rarTool = real;
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons");

    std::printf("time of the handler's own, less its pauses and the unpacking, median of %d runs:\n", kRuns);
    std::printf("  Apply   %7.1f ms (goal <= 100); without the window's repaints %.1f ms\n", Median(apply),
                Median(applyAlone));
    std::printf("  Restore %7.1f ms (goal <= 100); without the window's repaints %.1f ms\n", Median(restore),
                Median(restoreAlone));
    std::printf("one progress write with its repaint, median of %d: label text %.2f ms, bar position %.2f ms\n",
                kWrites, Median(texts), Median(positions));
    DestroyWindow(LoadedWindow(kMainWindow));
    return 0;
}

}  // namespace

int main() {
    return RuntimeMain(Bench, ProgramEventHandlers());
}

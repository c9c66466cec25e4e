/*
 * Writes an action's progress to the main window's label and bar, and runs the action's 26
 * drive-letter items through those writes.
 */
#include "app/progress.h"

#include "app/drive_icons.h"
#include "app/main_window.h"
#include "runtime/threads.h"
#include "window/window_loader.h"

void ShowProgressText(const std::wstring& text) {
    WriteUnitProperty(kMainWindow, kProgressLabel, kValueProperty, text);
}

void ShowProgressPosition(int position) {
    WriteUnitProperty(kMainWindow, kProgressBar, kValueProperty, position);
}

void RunItems(bool (*step)(const std::string& letter),
              std::wstring (*itemText)(int item, bool done),
              std::wstring (*failuresText)(int failed)) {
    int failed = 0;
    for (int item = 1; item <= kDriveLetterCount; ++item) {
        const bool done = step(DriveLetter(item));
        failed += done ? 0 : 1;
        ShowProgressText(itemText(item, done));
        ShowProgressPosition(ItemProgress(item));
        SleepMs(100);
    }
    // With no failure the last item's text stays; with 3 failures the label ends on
    // failuresText(3).
    if (failed > 0) {
        ShowProgressText(failuresText(failed));
    }
}

#include "app/progress.h"

#include "app/main_window.h"
#include "runtime/window_loader.h"

void ShowProgressText(const std::wstring& text) {
    WriteUnitProperty(kMainWindow, kProgressLabel, kValueProperty, text);
}

void ShowProgressPosition(int position) {
    WriteUnitProperty(kMainWindow, kProgressBar, kValueProperty, position);
}

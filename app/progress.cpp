#include "app/progress.h"

#include "app/main_window.h"
#include "window/window_loader.h"

void ShowProgressText(const std::wstring& text) {
    WriteUnitProperty(kMainWindow, kProgressLabel, kValueProperty, text);
}

void ShowProgressPosition(int position) {
    WriteUnitProperty(kMainWindow, kProgressBar, kValueProperty, position);
}

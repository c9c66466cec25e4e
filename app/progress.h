#pragma once

#include <string>

// The actions' progress, shown on the main window: a text in the progress label, a position of
// the progress bar. Each shows before the call returns.
void ShowProgressText(const std::wstring& text);
void ShowProgressPosition(int position);

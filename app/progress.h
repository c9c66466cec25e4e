#pragma once

#include <string>

// The actions' progress, shown on the main window: a text in the progress label, a position of
// the progress bar. Each shows before the call returns.
void ShowProgressText(const std::wstring& text);
void ShowProgressPosition(int position);

// The 26 items of an action, one drive letter each, in order: `step` does the item's work and
// says whether it worked; the label then shows `itemText` of the item, the bar its ItemProgress,
// and the thread pauses 100 ms. Each item's text replaces the one before, so a run in which items
// failed ends with `failuresText` of how many, which stays.
void RunItems(bool (*step)(const std::string& letter),
              std::wstring (*itemText)(int item, bool done),
              std::wstring (*failuresText)(int failed));

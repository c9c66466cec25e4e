#pragma once

#include <string>

// The show mode that starts a program with its window hidden (SW_HIDE); any other mode gives
// the program's normal window.
inline constexpr int kShowHidden = 1;

// Starts `commandLine` (the program is the head of the line, found as Windows finds it) with
// the caller's environment and current directory, and with `wait` returns only once the
// program has ended, however long that takes. False when the program cannot be started;
// the program's own exit code is not looked at.
[[nodiscard]] bool RunProgram(const std::string& commandLine, bool wait, int showMode);

/*
 * Drives a program under test as a child process. The constructor starts it and polls for its
 * visible top-level window; pointer actions go through xdotool, with window points shifted by the
 * window's current screen rectangle, and looks are polled from screen captures. Free helpers read
 * the log file the program appends to, poll it until a condition holds, and count matching lines.
 * Each poll here steps by 50 ms up to a limit.
 */
#include "program_window.h"

#include <array>
#include <fstream>
#include <sstream>

#include "test_file_ops.h"

namespace {

constexpr DWORD kStartLimitMs = 20000;

// Turns a window point into xdotool's screen coordinates: a window at (300, 200) and point (10,
// 16) give "310 216".
std::string Point(const RECT& rect, int x, int y) {
    return std::to_string(rect.left + x) + " " + std::to_string(rect.top + y);
}

}  // namespace

HWND FindTopLevelWindow(DWORD processId, const std::wstring& title) {
    return FindWindowOf(
        processId, [&title](HWND window) { return GetParent(window) == nullptr && WindowTextOf(window) == title; });
}

ProgramWindow::ProgramWindow(const std::string& program, const std::wstring& arguments) {
    // Out of the way: a pointer left over the window would show a control's hot look.
    Xdotool("mousemove 1 1");
    process_.emplace(L"\"" + std::wstring(program.begin(), program.end()) + L"\" " + arguments);
    if (!process_->Started()) {
        return;
    }
    // Polls about every 50 ms for up to kStartLimitMs; if the process ends first, the constructor
    // returns with window_ still null.
    for (DWORD waited = 0; waited < kStartLimitMs; waited += 50) {
        HWND found = FindTopLevelWindow(process_->Id(), L"123456");
        if (found != nullptr && IsWindowVisible(found)) {
            window_ = found;
            break;
        }
        // The 50 ms wait on the process handle also serves as the poll's pause.
        if (WaitForSingleObject(process_->Handle(), 50) == WAIT_OBJECT_0) {
            return;
        }
    }
    // Shown is not yet painted: wait for the progress bar's fill.
    WaitForLook(
        [](const ScreenArea& look) { return IsBarFill(look.At(look.Rect().left + 100, look.Rect().top + 49)); });
}

ProgramWindow::~ProgramWindow() {
    if (process_) {
        process_->End(1, 5000);
    }
}

RECT ProgramWindow::Rect() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return rect;
}

// No --sync: xdotool 3 then waits for a motion, which never comes when the pointer is there
// already. The X server keeps the order of the fake events without it.
bool ProgramWindow::MoveTo(int x, int y) {
    return Xdotool("mousemove " + Point(Rect(), x, y));
}

bool ProgramWindow::Click(int x, int y, int clicks) {
    // The repeated clicks come 100 ms apart, so a count of two arrives as a double-click.
    return Xdotool("mousemove " + Point(Rect(), x, y) + " click --repeat " + std::to_string(clicks) + " --delay 100 1");
}

bool ProgramWindow::Press(int x, int y) {
    return Xdotool("mousemove " + Point(Rect(), x, y) + " mousedown 1");
}

bool ProgramWindow::Release(int x, int y) {
    return Xdotool("mousemove " + Point(Rect(), x, y) + " mouseup 1");
}

ScreenArea ProgramWindow::Capture() const {
    return ScreenArea(Rect());
}

bool ProgramWindow::WaitForLook(const std::function<bool(const ScreenArea&)>& seen, DWORD limitMs) const {
    // The look is checked before each pause, so a look already shown returns true at once; the
    // limit counts only the pauses, not the capture time.
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (seen(Capture())) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

std::optional<DWORD> ProgramWindow::ExitCodeWithin(DWORD limitMs) const {
    return process_ ? process_->ExitCodeWithin(limitMs) : std::nullopt;
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    // A file that cannot be read gives no lines instead of an error.
    std::istringstream text(ReadWholeFile(path).value_or(""));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool WaitForLines(const std::string& path,
                  const std::function<bool(const std::vector<std::string>&)>& done,
                  DWORD limitMs) {
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (done(LinesOf(path))) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

int CountLines(const std::vector<std::string>& lines, const std::string& line) {
    int count = 0;
    for (const std::string& candidate : lines) {
        // A pattern ending in '*' matches by prefix: "apply*" counts every line starting with
        // "apply", and a lone "*" counts every line. An empty pattern counts only empty lines.
        if (!line.empty() && line.back() == '*' ? candidate.starts_with(line.substr(0, line.size() - 1))
                                                : candidate == line) {
            ++count;
        }
    }
    return count;
}

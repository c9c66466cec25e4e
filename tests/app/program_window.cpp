#include "program_window.h"

#include <array>
#include <fstream>
#include <sstream>

#include "test_file_ops.h"

namespace {

constexpr DWORD kStartLimitMs = 20000;

struct WindowSearch {
    DWORD processId;
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && GetParent(window) == nullptr && WindowTextOf(window) == *search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::string Point(const RECT& rect, int x, int y) {
    return std::to_string(rect.left + x) + " " + std::to_string(rect.top + y);
}

}  // namespace

HWND FindTopLevelWindow(DWORD processId, const std::wstring& title) {
    WindowSearch search{processId, &title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ProgramWindow::ProgramWindow(const std::string& program, const std::wstring& arguments) {
    // Out of the way: a pointer left over the window would show a control's hot look.
    Xdotool("mousemove 1 1");
    std::wstring line = L"\"" + std::wstring(program.begin(), program.end()) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return;
    }
    CloseHandle(started.hThread);
    process_.reset(started.hProcess);
    id_ = started.dwProcessId;
    for (DWORD waited = 0; waited < kStartLimitMs; waited += 50) {
        HWND found = FindTopLevelWindow(id_, L"123456");
        if (found != nullptr && IsWindowVisible(found)) {
            window_ = found;
            break;
        }
        if (WaitForSingleObject(process_.get(), 50) == WAIT_OBJECT_0) {
            return;
        }
    }
    // Shown is not yet painted: wait for the progress bar's fill.
    WaitForLook(
        [](const ScreenArea& look) { return IsBarFill(look.At(look.Rect().left + 100, look.Rect().top + 49)); });
}

ProgramWindow::~ProgramWindow() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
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
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (seen(Capture())) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

std::optional<DWORD> ProgramWindow::ExitCodeWithin(DWORD limitMs) const {
    if (!process_ || WaitForSingleObject(process_.get(), limitMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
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
        if (!line.empty() && line.back() == '*' ? candidate.starts_with(line.substr(0, line.size() - 1))
                                                : candidate == line) {
            ++count;
        }
    }
    return count;
}

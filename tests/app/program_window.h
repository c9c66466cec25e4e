#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_files.h"
#include "test_screen.h"

// The program's window as a test sees it: started as a separate process, found on the
// (virtual) screen by its title, driven with the real mouse through xdotool and looked at
// through the screen's pixels. Points are given in the window's own coordinates, from its
// top-left corner, as the window definitions place the controls.
class ProgramWindow {
  public:
    // Starts `program` (a Windows path) with `arguments` and waits for its shown window titled
    // "123456". Window() stays nullptr when none comes.
    ProgramWindow(const std::string& program, const std::wstring& arguments);
    // Ends the program if it still runs.
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    [[nodiscard]] HWND Window() const { return window_; }
    [[nodiscard]] HANDLE Process() const { return process_ ? process_->Handle() : nullptr; }
    [[nodiscard]] DWORD Id() const { return process_ ? process_->Id() : 0; }
    [[nodiscard]] RECT Rect() const;

    // The pointer moves to the window's point (x, y) and waits there for the window to see it.
    bool MoveTo(int x, int y);
    // Left-button actions at the window's point (x, y); `clicks` in a row make a double-click.
    bool Click(int x, int y, int clicks = 1);
    bool Press(int x, int y);
    bool Release(int x, int y);
    // The window's current look.
    [[nodiscard]] ScreenArea Capture() const;
    // Polls the screen until `seen` accepts the window's look; false after `limitMs`.
    bool WaitForLook(const std::function<bool(const ScreenArea&)>& seen, DWORD limitMs = 5000) const;

    // The program's exit code once it has ended within `limitMs`.
    std::optional<DWORD> ExitCodeWithin(DWORD limitMs) const;

  private:
    // Started only once the pointer is out of the way.
    std::optional<ChildProcess> process_;
    HWND window_ = nullptr;
};

// The lines of a text file that a program under test appends to.
std::vector<std::string> LinesOf(const std::string& path);
// Polls the file until `done` accepts its lines; false after `limitMs`.
bool WaitForLines(const std::string& path,
                  const std::function<bool(const std::vector<std::string>&)>& done,
                  DWORD limitMs = 10000);
// How many lines equal `line` or, when it ends in '*', start with the rest.
int CountLines(const std::vector<std::string>& lines, const std::string& line);

// The top-level window of process `processId` titled exactly `title`, or nullptr.
HWND FindTopLevelWindow(DWORD processId, const std::wstring& title);

// Pixels of ink: plainly darker than the skin's light surfaces.
[[nodiscard]] inline bool IsInk(std::uint32_t rgb) {
    return RedOf(rgb) < 170 && GreenOf(rgb) < 170 && BlueOf(rgb) < 170;
}
// Pixels of the progress bar's blue fill.
[[nodiscard]] inline bool IsBarFill(std::uint32_t rgb) {
    return BlueOf(rgb) > 180 && RedOf(rgb) < 140 && BlueOf(rgb) - RedOf(rgb) > 80;
}

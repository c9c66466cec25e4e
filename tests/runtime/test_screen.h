#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What tests see of windows on the (virtual) screen, and the mouse they drive them with.

// A copy of part of the screen as the user sees it.
class ScreenArea {
  public:
    // Copies `rect` (screen coordinates) off the screen now.
    explicit ScreenArea(const RECT& rect);

    [[nodiscard]] const RECT& Rect() const { return rect_; }
    // The colour at a point of the screen inside the area, as 0xRRGGBB; 0 outside it.
    [[nodiscard]] std::uint32_t At(int x, int y) const;
    // How many pixels of `part` (screen coordinates, cut to the area) `matches` accepts.
    template <typename Predicate>
    [[nodiscard]] int Count(const RECT& part, Predicate matches) const {
        int count = 0;
        for (int y = std::max(part.top, rect_.top); y < std::min(part.bottom, rect_.bottom); ++y) {
            for (int x = std::max(part.left, rect_.left); x < std::min(part.right, rect_.right); ++x) {
                count += matches(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

  private:
    RECT rect_;
    std::vector<std::uint32_t> pixels_;
};

[[nodiscard]] inline int RedOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF);
}
[[nodiscard]] inline int GreenOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xFF);
}
[[nodiscard]] inline int BlueOf(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}

// Runs the X tool xdotool (a Linux program: Wine starts it as it is) with `arguments`, which a
// shell reads (quote with ''), and waits for it. False when it cannot be started or fails.
bool Xdotool(const std::string& arguments);

// The first top-level window of process `processId` that `matches` accepts, or nullptr.
HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& matches);

// A visible dialog box of process `processId` captioned `caption`; nullptr once `process` has
// ended or `limitMs` has passed.
HWND WaitForDialog(HANDLE process, DWORD processId, const std::wstring& caption, DWORD limitMs);

[[nodiscard]] std::wstring WindowTextOf(HWND window);

// A click of the left mouse button in the middle of `window`, through the system's input queue.
void ClickWithTheMouse(HWND window);

// How many pixels of `window`'s place on the screen are plainly red.
[[nodiscard]] int RedPixelsOnScreen(HWND window);

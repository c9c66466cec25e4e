/*
 * Helpers that let tests see the screen and drive windows. ScreenArea copies a rectangle of the
 * screen once and then answers colour queries from that copy; RedPixelsOnScreen counts colours
 * through it. WaitForDialog polls FindWindowOf, which walks the top-level windows with
 * MatchWindow. Xdotool runs the Linux tool under Wine and reads its exit code from a file.
 */
#include "test_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "runtime/unique_handle.h"
#include "test_file_ops.h"
#include "ui/skin.h"

ScreenArea::ScreenArea(const RECT& rect) : rect_(rect) {
    // Clamped so an inverted rectangle gives an empty area. For example, left 100 and right 50
    // give width 0, and At then returns 0 everywhere.
    const int width = std::max(0L, rect.right - rect.left);
    const int height = std::max(0L, rect.bottom - rect.top);
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    if (pixels_.empty()) {
        return;
    }
    const UniqueScreenDc screen(GetDC(nullptr));
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const UniqueGdiObject bitmap = skin::CreateImage32(width, height, &bits);
    const ScopedSelection selected(memory.get(), bitmap.get());
    // When the bitmap cannot be selected, the pixels stay 0 and read as black.
    if (!selected) {
        return;
    }
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
    // Makes sure BitBlt has finished writing into the bits before they are read.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // Each 32-bit pixel reads as 0xAARRGGBB, so masking leaves 0xRRGGBB. For example, 0xFF203040
    // becomes 0x203040.
    std::transform(source, source + pixels_.size(), pixels_.begin(),
                   [](std::uint32_t bgra) { return bgra & 0xFFFFFF; });
}

std::uint32_t ScreenArea::At(int x, int y) const {
    if (x < rect_.left || y < rect_.top || x >= rect_.right || y >= rect_.bottom) {
        return 0;
    }
    // Row-major index into the copy. With left 10, top 20 and width 100, the point (15, 22) is at
    // 2 * 100 + 5 = 205.
    return pixels_[static_cast<std::size_t>(y - rect_.top) * (rect_.right - rect_.left) + (x - rect_.left)];
}

bool Xdotool(const std::string& arguments) {
    // Wine starts a Linux program without a process handle to wait on: a shell runs xdotool and
    // then leaves its exit code in a file, which is waited for instead.
    static int calls = 0;
    // The counter gives each call its own file, so a late write from an earlier call cannot be
    // read as this one's result.
    const std::string done =
        "/tmp/driveicons-xdotool." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++calls);
    const std::string donePath = WinePathOf(done);
    DeleteFileA(donePath.c_str());
    // The whole command sits inside the double quotes of sh -c. echo writes the status and a
    // newline.
    std::string line = "/bin/sh -c \"/usr/bin/xdotool " + arguments + "; echo $? > " + done + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "xdotool %s: not started\n", arguments.c_str());
        return false;
    }
    // Wrapped only so the handles are closed; the process itself is never waited on.
    UniqueKernelHandle process(started.hProcess);
    UniqueKernelHandle thread(started.hThread);
    // Polls every 10 ms for up to 20000 ms.
    for (DWORD waited = 0; waited < 20000; waited += 10) {
        std::optional<std::string> code = ReadWholeFile(donePath);
        // Needs the trailing newline so that a file still being written is not taken as finished.
        if (code && !code->empty() && code->back() == '\n') {
            DeleteFileA(donePath.c_str());
            if (*code != "0\n") {
                std::fprintf(stderr, "xdotool %s: exit code %s", arguments.c_str(), code->c_str());
            }
            return *code == "0\n";
        }
        Sleep(10);
    }
    std::fprintf(stderr, "xdotool %s: did not end\n", arguments.c_str());
    return false;
}

namespace {

struct WindowSearch {
    DWORD processId;
    const std::function<bool(HWND)>* matches;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && (*search->matches)(window)) {
        search->found = window;
        // Returning FALSE stops EnumWindows at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& matches) {
    WindowSearch search{processId, &matches, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDialog(HANDLE process, DWORD processId, const std::wstring& caption, DWORD limitMs) {
    const auto isTheDialog = [&caption](HWND window) {
        // Sixteen characters hold "#32770", the standard dialog class. Longer class names are cut
        // short and never match.
        std::array<wchar_t, 16> className{};
        GetClassNameW(window, className.data(), static_cast<int>(className.size()));
        return IsWindowVisible(window) && std::wstring(className.data()) == L"#32770" &&
               WindowTextOf(window) == caption;
    };
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (HWND found = FindWindowOf(processId, isTheDialog); found != nullptr) {
            return found;
        }
        // The wait on the process is also the 50 ms pause between searches, and it returns at once
        // when the process has ended.
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

std::wstring WindowTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The size holds the text plus its NUL. Shrinking to the count actually copied keeps the
    // result right if the text got shorter in the meantime.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void ClickWithTheMouse(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    std::array<INPUT, 2> clicks{};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Button down and up go in one batch, so no other input falls between them.
    SendInput(static_cast<UINT>(clicks.size()), clicks.data(), sizeof(INPUT));
}

int RedPixelsOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    ScreenArea area(rect);
    // For example, 0xC03020 counts as red: red 192, green 48, blue 32.
    return area.Count(rect,
                      [](std::uint32_t rgb) { return RedOf(rgb) >= 160 && GreenOf(rgb) <= 90 && BlueOf(rgb) <= 90; });
}

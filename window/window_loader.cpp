/*
 * Creates top-level windows from stored definitions, fills them with kit controls and runs the
 * message loop until the last of them is destroyed. LoadStartupWindow registers the window class,
 * creates and places the window and records it in `loaded`. When the window has controls, it
 * attaches a KitHost whose event sink context is that record, so DispatchEvent can map a control's
 * event to a handler through the definition's bindings. WindowProcedure drops the record on
 * WM_NCDESTROY, and WriteUnitProperty finds a window by number in `loaded` to reach its host.
 */
#include "window/window_loader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/fatal_error.h"
#include "ui/button_ex.h"
#include "ui/kit.h"
#include "ui/kit_host.h"
#include "ui/label_ex.h"
#include "ui/program_icon.h"
#include "ui/progressbar_ex.h"
#include "ui/window_ex.h"
#include "window/runtime_startup.h"

namespace {

constexpr wchar_t kWindowClass[] = L"DriveIcons.Window";

// One per created window, held by unique_ptr so the address given to the kit as event context does
// not move when `loaded` grows.
struct Loaded {
    std::int32_t number;
    HWND window;
    const WindowDefinition* definition;
};

// Kept in load order; when a number is loaded twice, LoadedWindow finds the earlier window.
std::vector<std::unique_ptr<Loaded>> loaded;
// Set only while RunMessageLoop is fetching messages.
bool loopRunning = false;
PropertyWriteHook propertyWriteHook = nullptr;

[[noreturn]] void LoadFailed() {
    RaiseRuntimeError(std::nullopt, L"载入启动窗口失败");
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCDESTROY is the last message a window gets, so its record stays findable while it is
    // torn down.
    if (message == WM_NCDESTROY) {
        std::erase_if(loaded, [window](const auto& entry) { return entry->window == window; });
        // The loop ends with the last window; one destroyed before the loop runs ends nothing.
        if (loaded.empty() && loopRunning) {
            PostQuitMessage(0);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterWindowClass() {
    // Registration is attempted once; a failure is remembered, and every later call returns false
    // without retrying.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        // Double-clicks are reported as such: the second press of one is no second press.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The class keeps its icons for the whole run: they are never destroyed.
        windowClass.hIcon = LoadProgramIcon(GetSystemMetrics(SM_CXICON)).release();
        windowClass.hIconSm = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON)).release();
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

// None replaces the overlapped style with WS_POPUP, so it has no caption; the box flags are still
// added. Sizable with a system menu gives WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU.
DWORD StyleOf(const WindowDefinition& definition) {
    DWORD style = WS_OVERLAPPED;
    switch (definition.border) {
        case WindowBorder::None:
            style = WS_POPUP;
            break;
        case WindowBorder::Fixed:
            style |= WS_CAPTION;
            break;
        case WindowBorder::Sizable:
            style |= WS_CAPTION | WS_THICKFRAME;
            break;
    }
    style |= definition.systemMenu ? WS_SYSMENU : 0;
    style |= definition.minimizeBox ? WS_MINIMIZEBOX : 0;
    style |= definition.maximizeBox ? WS_MAXIMIZEBOX : 0;
    return style;
}

// The control that each kind of settings makes. One overload per kind: a kind added to
// ControlSettings without its control here does not compile.
struct ControlMaker {
    const ControlDefinition& definition;

    std::unique_ptr<KitControl> operator()(const WindowExSettings& settings) const {
        return std::make_unique<WindowEx>(definition.number, definition.place, settings);
    }
    std::unique_ptr<KitControl> operator()(const ButtonExSettings& settings) const {
        return std::make_unique<ButtonEx>(definition.number, definition.place, settings);
    }
    std::unique_ptr<KitControl> operator()(const LabelExSettings& settings) const {
        return std::make_unique<LabelEx>(definition.number, definition.place, settings);
    }
    std::unique_ptr<KitControl> operator()(const ProgressbarExSettings& settings) const {
        return std::make_unique<ProgressbarEx>(definition.number, definition.place, settings);
    }
};

std::unique_ptr<KitControl> MakeControl(const ControlDefinition& definition) {
    // std::visit calls the overload matching the alternative held in settings.
    return std::visit(ControlMaker{definition}, definition.settings);
}

// The kit reports a control's event: the definition's binding names the handler, if any.
void DispatchEvent(void* context, int control, int event, int argument1, int argument2) {
    const auto* window = static_cast<const Loaded*>(context);
    // The first binding for the pair decides: if its handler name is not found, the event is
    // dropped and later bindings are not tried.
    for (const EventBinding& binding : window->definition->events) {
        if (binding.control == control && binding.event == event) {
            if (EventHandler handler = FindEventHandler(binding.handler)) {
                handler(argument1, argument2);
            }
            return;
        }
    }
}

}  // namespace

void LoadStartupWindow(std::int32_t number) {
    const WindowDefinition* definition = FindWindowDefinition(number);
    // The definition is checked first, so the later dereferences never see nullptr.
    if (definition == nullptr || !KitStarted() || !RegisterWindowClass()) {
        LoadFailed();
    }
    int left = definition->storedLeft;
    int top = definition->storedTop;
    if (definition->centred) {
        // Centring ignores the stored position: a 1920-pixel-wide screen and an 800-pixel window
        // give left = 560. A window wider than the screen gets a negative left.
        left = (GetSystemMetrics(SM_CXSCREEN) - definition->width) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - definition->height) / 2;
    }
    HWND window =
        CreateWindowExW(0, kWindowClass, definition->title.c_str(), StyleOf(*definition), left, top, definition->width,
                        definition->height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        LoadFailed();
    }
    // Recorded before the controls are made, so LoadedWindow and the event context already refer
    // to it.
    auto& entry = loaded.emplace_back(std::make_unique<Loaded>(Loaded{number, window, definition}));
    // A window without controls gets no KitHost.
    if (!definition->controls.empty()) {
        KitHost& host = KitHost::Attach(window);
        host.SetEventSink(DispatchEvent, entry.get());
        for (const ControlDefinition& control : definition->controls) {
            host.Add(MakeControl(control));
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

void RunMessageLoop() {
    // With no window, nothing would end GetMessageW's wait.
    if (loaded.empty()) {
        return;
    }
    loopRunning = true;
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Cleared so that windows destroyed after the loop has ended post no quit message.
    loopRunning = false;
}

void WriteUnitProperty(std::int32_t window, std::int32_t control, std::int32_t property, const PropertyValue& value) {
    // The hook sees every write, even one for a window that is not loaded.
    if (propertyWriteHook != nullptr) {
        propertyWriteHook(window, control, property, value);
    }
    // An unknown number yields nullptr from LoadedWindow.
    if (KitHost* host = KitHost::Of(LoadedWindow(window))) {
        host->WriteProperty(control, property, value);
    }
}

HWND LoadedWindow(std::int32_t number) {
    auto found =
        std::find_if(loaded.begin(), loaded.end(), [number](const auto& entry) { return entry->number == number; });
    return found != loaded.end() ? (*found)->window : nullptr;
}

void SetPropertyWriteHookForTesting(PropertyWriteHook hook) {
    propertyWriteHook = hook;
}

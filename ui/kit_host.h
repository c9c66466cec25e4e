#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "runtime/unique_handle.h"
#include "ui/kit_control.h"

// Where the kit's events go: the control's number, the event's number and two arguments.
using KitEventSink = void (*)(void* context, int control, int event, int argument1, int argument2);

// The kit on one top-level window: it takes over the window's painting and mouse input, draws
// its controls in the order they were added (later ones on top) into one off-screen image, and
// routes each mouse message to the control under the pointer. It lives as long as the window.
class KitHost {
  public:
    // The window's host, made and attached on the first call.
    static KitHost& Attach(HWND window);
    // The window's host, or nullptr when the kit is not on it.
    [[nodiscard]] static KitHost* Of(HWND window);

    KitHost(const KitHost&) = delete;
    KitHost& operator=(const KitHost&) = delete;

    [[nodiscard]] HWND Window() const noexcept { return window_; }
    [[nodiscard]] SIZE ClientSize() const;

    KitControl& Add(std::unique_ptr<KitControl> control);
    [[nodiscard]] KitControl* Find(int number) const;

    void SetEventSink(KitEventSink sink, void* context);
    void Raise(int control, int event, int argument1, int argument2);

    // Writes a control's property and shows the result before returning, even while the thread
    // is held by an event handler and no message loop runs. False when no control has that number.
    bool WriteProperty(int control, int index, const PropertyValue& value);
    // Draws `area` of the window now, in one piece.
    void RepaintNow(const RECT& area);

  private:
    struct Target {
        KitControl* control = nullptr;
        int part = KitControl::kNoPart;
        friend bool operator==(const Target&, const Target&) = default;
    };

    explicit KitHost(HWND window);
    ~KitHost();

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    [[nodiscard]] Target HitAt(POINT point) const;
    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    void ShowPointer();
    void Paint();
    void DrawArea(HDC target, const RECT& area);

    HWND window_;
    WNDPROC previous_ = nullptr;
    std::vector<std::unique_ptr<KitControl>> controls_;
    KitEventSink sink_ = nullptr;
    void* sinkContext_ = nullptr;

    Target hot_;
    Target pressed_;
    bool trackingLeave_ = false;

    // An image off the screen with a device context to draw into it.
    class Offscreen {
      public:
        Offscreen(HDC like, SIZE size);
        Offscreen(const Offscreen&) = delete;
        Offscreen& operator=(const Offscreen&) = delete;

        // False when the system could not make it.
        [[nodiscard]] bool Made() const noexcept { return static_cast<bool>(selected_); }
        [[nodiscard]] HDC Dc() const noexcept { return dc_.get(); }
        [[nodiscard]] SIZE Size() const noexcept { return size_; }

      private:
        UniqueMemoryDc dc_;
        UniqueGdiObject image_;
        ScopedSelection selected_;  // last: deselects the image before either owner lets go
        SIZE size_;
    };
    // The one that small areas are drawn into, kept from one paint to the next: progress writes
    // come many to a second, each repainting a control's place.
    std::unique_ptr<Offscreen> kept_;

    int depth_ = 0;  // nesting of Procedure calls: the host goes only when the outermost returns
    bool destroyed_ = false;
};

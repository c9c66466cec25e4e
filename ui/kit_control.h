#pragma once

#include "ui/gdiplus_api.h"

#include "ui/kit_settings.h"

class KitHost;

// One control of the kit. It has no window of its own: the host draws it onto its window and
// hands it the mouse input that lands on it. Coordinates are the window's client coordinates.
class KitControl {
  public:
    static constexpr int kNoPart = 0;

    KitControl(int number, const ControlPlace& place) : number_(number), place_(place) {}
    virtual ~KitControl() = default;
    KitControl(const KitControl&) = delete;
    KitControl& operator=(const KitControl&) = delete;

    [[nodiscard]] int Number() const noexcept { return number_; }
    [[nodiscard]] const ControlPlace& Place() const noexcept { return place_; }

    // Called once, when the host takes the control on.
    virtual void Attach(KitHost& host) { host_ = &host; }

    // The part of the control under `point`, kNoPart when the point is outside it. The one
    // answer that painting, mouse handling and the window's hit-testing share.
    [[nodiscard]] virtual int HitTest(POINT point) const { return place_.Contains(point.x, point.y) ? 1 : kNoPart; }
    // What the system is told lies under a part: HTCLIENT, or HTCAPTION where a drag moves the
    // window.
    [[nodiscard]] virtual LRESULT NonClientHit(int /*part*/) const { return HTCLIENT; }
    // The area the control draws on.
    [[nodiscard]] virtual RECT Bounds() const {
        return {place_.left, place_.top, place_.left + place_.width, place_.top + place_.height};
    }
    virtual void Paint(Gdiplus::Graphics& graphics) const = 0;

    // Whether a press on `part` is held until its release, with a hot and a pressed look.
    [[nodiscard]] virtual bool TracksPress(int /*part*/) const { return false; }
    // The look to show: which part the pointer is over, and which part is held pressed while
    // the pointer is over it (kNoPart for none). True when the look changed.
    virtual bool ShowPointer(int /*hotPart*/, int /*pressedPart*/) { return false; }
    // The left button went down on `part`; not for the second press of a double-click.
    virtual void Press(int /*part*/, POINT /*point*/) {}
    // The left button was released over the part it went down on.
    virtual void Click(int /*part*/) {}
    // The second press of a double-click.
    virtual void DoubleClick(int /*part*/, POINT /*point*/) {}

    // A look at the window's messages before the host handles them: true, with `result`, when
    // the control has answered the message itself.
    virtual bool FilterMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
        return false;
    }

    // Sets property `index`; true when the control's look changed.
    virtual bool WriteProperty(int /*index*/, const PropertyValue& /*value*/) { return false; }

  protected:
    [[nodiscard]] KitHost* Host() const noexcept { return host_; }

  private:
    int number_;
    ControlPlace place_;
    KitHost* host_ = nullptr;
};

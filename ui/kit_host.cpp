#include "ui/kit_host.h"

#include "ui/skin.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t kHostProperty[] = L"DriveIcons.KitHost";

bool Acts(const KitControl* control) {
    return control != nullptr && control->Place().enabled;
}

POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Draws a control through a layer of its own, faded as a whole to `opacity`.
void PaintFaded(Gdiplus::Graphics& graphics, const KitControl& control, const RECT& bounds, std::uint8_t opacity) {
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    Gdiplus::Bitmap layer(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics layerGraphics(&layer);
        layerGraphics.TranslateTransform(static_cast<Gdiplus::REAL>(-bounds.left),
                                         static_cast<Gdiplus::REAL>(-bounds.top));
        control.Paint(layerGraphics);
    }
    Gdiplus::ColorMatrix fade = {
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity / 255.0f, 0}, {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&fade);
    graphics.DrawImage(&layer, Gdiplus::Rect(bounds.left, bounds.top, width, height), 0, 0, width, height,
                       Gdiplus::UnitPixel, &attributes);
}

}  // namespace

KitHost& KitHost::Attach(HWND window) {
    if (KitHost* host = Of(window)) {
        return *host;
    }
    auto* host = new KitHost(window);
    SetPropW(window, kHostProperty, host);
    host->previous_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    return *host;
}

KitHost* KitHost::Of(HWND window) {
    return static_cast<KitHost*>(GetPropW(window, kHostProperty));
}

KitHost::KitHost(HWND window) : window_(window) {}

KitHost::~KitHost() = default;

SIZE KitHost::ClientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

KitControl& KitHost::Add(std::unique_ptr<KitControl> control) {
    KitControl& added = *controls_.emplace_back(std::move(control));
    added.Attach(*this);
    InvalidateRect(window_, nullptr, FALSE);
    return added;
}

KitControl* KitHost::Find(int number) const {
    auto found = std::find_if(controls_.begin(), controls_.end(),
                              [number](const auto& control) { return control->Number() == number; });
    return found != controls_.end() ? found->get() : nullptr;
}

void KitHost::SetEventSink(KitEventSink sink, void* context) {
    sink_ = sink;
    sinkContext_ = context;
}

void KitHost::Raise(int control, int event, int argument1, int argument2) {
    if (sink_ != nullptr) {
        sink_(sinkContext_, control, event, argument1, argument2);
    }
}

bool KitHost::WriteProperty(int control, int index, const PropertyValue& value) {
    KitControl* target = Find(control);
    if (target == nullptr) {
        return false;
    }
    if (target->WriteProperty(index, value)) {
        RepaintNow(target->Bounds());
    }
    return true;
}

void KitHost::RepaintNow(const RECT& area) {
    // UpdateWindow sends WM_PAINT straight to the window procedure: the new look is on the
    // screen before this returns, also while a handler keeps the message loop from running.
    // (Drawing onto a GetDC of the window would be quicker, but some systems show what is drawn
    // so only once the thread next handles its messages: EndPaint is what puts it on the screen.)
    InvalidateRect(window_, &area, FALSE);
    UpdateWindow(window_);
}

LRESULT CALLBACK KitHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KitHost* host = Of(window);
    if (host == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A handler run from here may close the window: the host must outlive every call on it.
    ++host->depth_;
    LRESULT result = host->Handle(message, wParam, lParam);
    if (--host->depth_ == 0 && host->destroyed_) {
        delete host;
    }
    return result;
}

LRESULT KitHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const auto& control : controls_) {
        LRESULT result = 0;
        if (control->FilterMessage(message, wParam, lParam, result)) {
            return result;
        }
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // everything is drawn in WM_PAINT, in one piece: erasing first would flicker
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            InvalidateRect(window_, nullptr, FALSE);
            break;
        case WM_NCHITTEST: {
            LRESULT hit = CallWindowProcW(previous_, window_, message, wParam, lParam);
            if (hit != HTCLIENT) {
                return hit;
            }
            POINT point = PointOf(lParam);
            ScreenToClient(window_, &point);
            Target target = HitAt(point);
            return target.control != nullptr ? target.control->NonClientHit(target.part) : HTCLIENT;
        }
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            hot_ = {};
            ShowPointer();
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(PointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK: {
            // The second press of a double-click is no press: a button held by it gives no click.
            POINT point = PointOf(lParam);
            Target target = HitAt(point);
            if (Acts(target.control)) {
                target.control->DoubleClick(target.part, point);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window_ && pressed_.control != nullptr) {
                pressed_ = {};
                ShowPointer();
            }
            break;
        case WM_NCDESTROY: {
            WNDPROC previous = previous_;
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            RemovePropW(window_, kHostProperty);
            destroyed_ = true;
            return CallWindowProcW(previous, window_, message, wParam, lParam);
        }
        default:
            break;
    }
    return CallWindowProcW(previous_, window_, message, wParam, lParam);
}

KitHost::Target KitHost::HitAt(POINT point) const {
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if (!(*control)->Place().visible) {
            continue;
        }
        if (int part = (*control)->HitTest(point); part != KitControl::kNoPart) {
            return {control->get(), part};
        }
    }
    return {};
}

void KitHost::OnMouseMove(POINT point) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    Target target = HitAt(point);
    hot_ = Acts(target.control) && target.control->TracksPress(target.part) ? target : Target{};
    ShowPointer();
}

void KitHost::OnButtonDown(POINT point) {
    Target target = HitAt(point);
    if (!Acts(target.control)) {
        return;
    }
    if (target.control->TracksPress(target.part)) {
        // Held until the release, wherever the pointer goes meanwhile.
        pressed_ = target;
        hot_ = target;
        SetCapture(window_);
        ShowPointer();
    }
    target.control->Press(target.part, point);
}

void KitHost::OnButtonUp(POINT point) {
    if (pressed_.control == nullptr) {
        return;
    }
    const Target pressed = std::exchange(pressed_, {});
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    Target target = HitAt(point);
    hot_ = Acts(target.control) && target.control->TracksPress(target.part) ? target : Target{};
    ShowPointer();
    // Last: the click's handler may run for long, or close the window.
    if (target == pressed) {
        pressed.control->Click(pressed.part);
    }
}

void KitHost::ShowPointer() {
    for (const auto& control : controls_) {
        const bool isHot = hot_.control == control.get() && (pressed_.control == nullptr || pressed_ == hot_);
        const bool isPressed = pressed_.control == control.get() && pressed_ == hot_;
        if (control->ShowPointer(isHot ? hot_.part : KitControl::kNoPart,
                                 isPressed ? pressed_.part : KitControl::kNoPart)) {
            RepaintNow(control->Bounds());
        }
    }
}

void KitHost::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (dc != nullptr) {
        DrawArea(dc, paint.rcPaint);
        EndPaint(window_, &paint);
    }
}

namespace {

UniqueGdiObject MakeImage(SIZE size) {
    void* bits = nullptr;
    return skin::CreateImage32(size.cx, size.cy, &bits);
}

}  // namespace

KitHost::Offscreen::Offscreen(HDC like, SIZE size)
    : dc_(CreateCompatibleDC(like)), image_(MakeImage(size)), selected_(dc_.get(), image_.get()), size_(size) {}

void KitHost::DrawArea(HDC target, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The area is drawn whole off the screen and then copied onto it in one piece: the screen
    // never shows a half-drawn frame. An image for a control's place is kept for the next paint;
    // one for a larger area lasts one paint, so an idle window holds little.
    constexpr int kKeptPixels = 64 * 1024;
    std::unique_ptr<Offscreen> once;
    const Offscreen* offscreen = nullptr;
    if (width * height > kKeptPixels) {
        once = std::make_unique<Offscreen>(target, SIZE{width, height});
        offscreen = once.get();
    } else {
        if (!kept_ || kept_->Size().cx < width || kept_->Size().cy < height) {
            const SIZE size{std::max<LONG>(kept_ ? kept_->Size().cx : 0, width),
                            std::max<LONG>(kept_ ? kept_->Size().cy : 0, height)};
            kept_.reset();
            kept_ = std::make_unique<Offscreen>(target, size);
        }
        offscreen = kept_.get();
    }
    if (!offscreen->Made()) {
        if (offscreen == kept_.get()) {
            kept_.reset();  // tried afresh at the next paint
        }
        return;
    }
    HDC memory = offscreen->Dc();
    // What no control covers would otherwise show whatever the image held before.
    const RECT whole{0, 0, width, height};
    FillRect(memory, &whole, GetSysColorBrush(COLOR_WINDOW));
    {
        Gdiplus::Graphics graphics(memory);
        // Controls draw in window coordinates.
        graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-area.left), static_cast<Gdiplus::REAL>(-area.top));
        graphics.SetClip(Gdiplus::Rect(area.left, area.top, width, height));
        for (const auto& control : controls_) {
            const ControlPlace& place = control->Place();
            RECT bounds = control->Bounds();
            RECT overlap{};
            if (!place.visible || !IntersectRect(&overlap, &bounds, &area)) {
                continue;
            }
            // A control draws only on its own place: a repaint of that place must cover all of it.
            Gdiplus::GraphicsState saved = graphics.Save();
            graphics.IntersectClip(
                Gdiplus::Rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top));
            if (place.opacity == 255) {
                control->Paint(graphics);
            } else if (place.opacity > 0) {
                PaintFaded(graphics, *control, bounds, place.opacity);
            }
            graphics.Restore(saved);
        }
    }
    BitBlt(target, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
}

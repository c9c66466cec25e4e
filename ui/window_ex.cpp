/*
 * Turns a host window into a skinned one: on attach it drops the system caption so the whole
 * window is client area, then answers hit tests, clicks and painting for its own caption bar,
 * caption buttons, frame and body. CaptionButtonRect lays the buttons out from the right edge and
 * FramePartAt maps a point to a part; ShowPointer stores the hot and pressed parts that the button
 * painting reads. The maximised size comes from the monitor's work area in FilterMessage.
 */
#include "ui/window_ex.h"

#include <algorithm>
#include <vector>

#include "ui/kit_host.h"
#include "ui/program_icon.h"

namespace {

constexpr int kIconSize = 24;
constexpr int kIconLeft = 8;

int PartOf(CaptionButton button) {
    switch (button) {
        case CaptionButton::Minimize:
            return WindowEx::kMinimizeButton;
        case CaptionButton::Maximize:
            return WindowEx::kMaximizeButton;
        case CaptionButton::Close:
            return WindowEx::kCloseButton;
    }
    return KitControl::kNoPart;
}

// The program's own icon at 32 x 32 as an image with its alpha channel, which
// Bitmap::FromHICON would drop.
std::unique_ptr<Gdiplus::Bitmap> ProgramIconImage() {
    const UniqueIcon icon = LoadProgramIcon(32);
    ICONINFO info{};
    // No icon in the program, or no icon information, gives no image, and the caption then draws
    // no icon.
    if (!icon || !GetIconInfo(icon.get(), &info)) {
        return nullptr;
    }
    // GetIconInfo hands over copies of the icon's two bitmaps.
    const UniqueGdiObject colour(info.hbmColor);
    // The mask is held only so that it is released together with the colour bitmap.
    const UniqueGdiObject mask(info.hbmMask);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = 32;
    // A negative height asks for rows top first, matching the row order of the GDI+ image below.
    format.bmiHeader.biHeight = -32;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(32 * 32);
    const UniqueScreenDc screen(GetDC(nullptr));
    // GetDIBits returns how many rows it copied; anything short of all 32 gives no image.
    if (GetDIBits(screen.get(), info.hbmColor, 0, 32, pixels.data(), &format, DIB_RGB_COLORS) != 32) {
        return nullptr;
    }
    auto image = std::make_unique<Gdiplus::Bitmap>(32, 32, PixelFormat32bppARGB);
    Gdiplus::BitmapData data{};
    Gdiplus::Rect all(0, 0, 32, 32);
    if (image->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
        for (int row = 0; row < 32; ++row) {
            std::copy_n(pixels.data() + row * 32, 32,
                        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) + row * data.Stride));
        }
        image->UnlockBits(&data);
    }
    return image;
}

Gdiplus::RectF BoxOf(const RECT& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.right - rect.left),
                          static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
}

}  // namespace

RECT CaptionButtonRect(int width, int count, int index) noexcept {
    // Buttons sit side by side, the last one rightmost, ending one pixel inside the right edge:
    // with three, index 2 ends at width - 1 and index 0 ends two button widths further left; all
    // start one pixel below the top.
    const int right = width - 1 - (count - 1 - index) * WindowEx::kCaptionButtonSize;
    return {right - WindowEx::kCaptionButtonSize, 1, right, 1 + WindowEx::kCaptionButtonSize};
}

int FramePartAt(POINT point, SIZE size, const std::vector<CaptionButton>& buttons) noexcept {
    if (point.x < 0 || point.y < 0 || point.x >= size.cx || point.y >= size.cy) {
        return KitControl::kNoPart;
    }
    const int count = static_cast<int>(buttons.size());
    // Buttons are tested before the caption strip, so a point on one is that button's part even
    // inside the caption; PtInRect leaves out each rectangle's right and bottom edges.
    for (int index = 0; index < count; ++index) {
        RECT button = CaptionButtonRect(size.cx, count, index);
        if (PtInRect(&button, point)) {
            return PartOf(buttons[static_cast<std::size_t>(index)]);
        }
    }
    // Rows 0 to kCaptionHeight - 1 are the caption; the divider row and everything below are the
    // body.
    return point.y < WindowEx::kCaptionHeight ? WindowEx::kCaption : WindowEx::kBody;
}

WindowEx::WindowEx(int number, const ControlPlace& place, const WindowExSettings& settings)
    : KitControl(number, place), state_{settings}, captionFont_(settings.captionStyle) {
    if (settings.programIcon) {
        icon_ = ProgramIconImage();
    }
}

WindowEx::~WindowEx() = default;

void WindowEx::Attach(KitHost& host) {
    KitControl::Attach(host);
    // The frame is drawn by the skin: the system's caption and border go, the window keeps its
    // place and outer size, so the client area becomes the whole window.
    HWND window = host.Window();
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CAPTION));
    // SWP_FRAMECHANGED makes the system recompute the frame for the new style, while the other
    // flags keep position, size, z order and activation.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a translucent window is made layered, its whole surface then drawn at windowOpacity.
    if (state_.settings.windowOpacity < 255) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, state_.settings.windowOpacity, LWA_ALPHA);
    }
}

SIZE WindowEx::WindowSize() const {
    // The host's client size once attached, otherwise the size of the control's place.
    return Host() != nullptr ? Host()->ClientSize() : SIZE{Place().width, Place().height};
}

int WindowEx::HitTest(POINT point) const {
    return FramePartAt(point, WindowSize(), state_.settings.captionButtons);
}

LRESULT WindowEx::NonClientHit(int part) const {
    // HTCAPTION lets the system drag the window by its caption; every other part, buttons
    // included, stays client area so the kit receives their mouse messages.
    return part == kCaption ? HTCAPTION : HTCLIENT;
}

RECT WindowEx::Bounds() const {
    const SIZE size = WindowSize();
    return {0, 0, size.cx, size.cy};
}

bool WindowEx::TracksPress(int part) const {
    return part == kMinimizeButton || part == kMaximizeButton || part == kCloseButton;
}

bool WindowEx::ShowPointer(int hotPart, int pressedPart) {
    // Returns true only when the hot or the pressed part changed.
    if (hotPart == state_.hotPart && pressedPart == state_.pressedPart) {
        return false;
    }
    state_.hotPart = hotPart;
    state_.pressedPart = pressedPart;
    return true;
}

void WindowEx::Click(int part) {
    HWND window = Host() != nullptr ? Host()->Window() : nullptr;
    if (window == nullptr) {
        return;
    }
    switch (part) {
        case kMinimizeButton:
            SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        case kMaximizeButton:
            // Also without a maximise box or a sizing frame, as the skin offers the button.
            ShowWindow(window, IsIconic(window) || IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE);
            break;
        case kCloseButton:
            SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

bool WindowEx::FilterMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT& result) {
    if (message != WM_GETMINMAXINFO || Host() == nullptr) {
        return false;
    }
    // Without a caption the system would maximise over the whole screen, task bar included.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(Host()->Window(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        return false;
    }
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // ptMaxPosition is relative to the monitor's corner: on a 1920 x 1080 monitor with a 40-pixel
    // task bar at the bottom, the window maximises at 0,0 to 1920 x 1040.
    limits->ptMaxPosition = {monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top};
    limits->ptMaxSize = {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
    // Result 0 with true marks the message handled; a failed monitor query returns false and
    // leaves the message unhandled.
    result = 0;
    return true;
}

void WindowEx::Paint(Gdiplus::Graphics& graphics) const {
    const SIZE size = WindowSize();
    // Writes to the controls below repaint only their own places, where the caption bar is not.
    Gdiplus::Rect clip;
    graphics.GetClipBounds(&clip);
    // A clip that starts below the caption bar leaves out the caption and its divider, and the
    // frame is then drawn in the same GDI pass.
    const bool captionBar = clip.Y <= kCaptionHeight;
    {
        // Plain GDI for the large gradients: GDI+ fills them pixel by pixel, many times slower.
        skin::GdiOn gdi(graphics);
        // This GdiOn ends before PaintCaptionBar draws through graphics, which answers nothing
        // while GDI holds its device context; the body starts below the divider row at
        // kCaptionHeight.
        gdi.VerticalGradient({0, kCaptionHeight + 1, size.cx, size.cy}, RGB(250, 251, 253), RGB(234, 239, 245));
        if (captionBar) {
            gdi.VerticalGradient({0, 0, size.cx, kCaptionHeight}, RGB(255, 255, 255), RGB(229, 236, 245));
            gdi.Fill({0, kCaptionHeight, size.cx, kCaptionHeight + 1}, RGB(208, 216, 228));
        } else if (state_.settings.borderType != 0) {
            gdi.Frame({0, 0, size.cx, size.cy}, RGB(146, 160, 180));
        }
    }
    if (captionBar) {
        PaintCaptionBar(graphics);
        if (state_.settings.borderType != 0) {
            skin::GdiOn gdi(graphics);
            // The frame goes last so that the caption bar's drawing does not cover its top edge.
            gdi.Frame({0, 0, size.cx, size.cy}, RGB(146, 160, 180));
        }
    }
}

void WindowEx::PaintCaptionBar(Gdiplus::Graphics& graphics) const {
    const SIZE size = WindowSize();
    const auto captionHeight = static_cast<Gdiplus::REAL>(kCaptionHeight);
    float textLeft = 10;
    if (icon_) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.DrawImage(icon_.get(),
                           Gdiplus::RectF(kIconLeft, (captionHeight - kIconSize) / 2, kIconSize, kIconSize));
        // The text starts 10 pixels in, or 40 after the icon: 8 + 24 + 8.
        textLeft = kIconLeft + kIconSize + 8;
    }
    const int count = static_cast<int>(state_.settings.captionButtons.size());
    // The text ends 4 pixels before the first button, or before the last column when there are
    // none, and its width never goes below zero.
    const float buttonsLeft =
        count > 0 ? static_cast<float>(CaptionButtonRect(size.cx, count, 0).left) : static_cast<float>(size.cx - 1);
    // Near horizontally and centred vertically, on one line that is cut at the box.
    captionFont_.Draw(graphics, state_.settings.caption,
                      Gdiplus::RectF(textLeft, 0, std::max(0.0f, buttonsLeft - textLeft - 4), captionHeight),
                      TextAlignment{0, 1}, false);

    for (int index = 0; index < count; ++index) {
        PaintCaptionButton(graphics, state_.settings.captionButtons[static_cast<std::size_t>(index)],
                           CaptionButtonRect(size.cx, count, index));
    }
}

void WindowEx::PaintCaptionButton(Gdiplus::Graphics& graphics, CaptionButton button, const RECT& place) const {
    using skin::Rgb;
    const int part = PartOf(button);
    const bool pressed = state_.pressedPart == part;
    const bool hot = pressed || state_.hotPart == part;
    const bool close = button == CaptionButton::Close;

    if (hot) {
        Gdiplus::Color fill = close ? (pressed ? Rgb(241, 112, 122) : Rgb(232, 17, 35))
                                    : (pressed ? Rgb(204, 213, 226) : Rgb(226, 232, 240));
        Gdiplus::SolidBrush brush(fill);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::GraphicsPath shape;
        skin::AddRoundedRect(shape, BoxOf(place), 4);
        graphics.FillPath(&brush, &shape);
    }
    // Glyphs of ten pixels, one pixel wide on the pixel grid, drawn by GDI: sharp, and quick.
    const COLORREF ink = close && hot ? RGB(255, 255, 255) : RGB(40, 48, 60);
    const int left = place.left + 10;
    const int top = place.top + 10;
    skin::GdiOn gdi(graphics);
    switch (button) {
        case CaptionButton::Minimize:
            // GDI leaves out each line's last point, so this covers left to left + 9: ten pixels.
            gdi.Line(left, top + 5, left + 10, top + 5, ink);
            break;
        case CaptionButton::Maximize:
            if (Host() != nullptr && IsZoomed(Host()->Window())) {
                // Maximised: an 8 x 8 box in front, with the top and right edges of a second box
                // behind it, shifted 2 up and 2 right.
                gdi.Frame({left, top + 2, left + 8, top + 10}, ink);
                gdi.Line(left + 2, top, left + 10, top, ink);
                gdi.Line(left + 9, top, left + 9, top + 8, ink);
            } else {
                gdi.Frame({left, top, left + 10, top + 10}, ink);
            }
            break;
        case CaptionButton::Close:
            gdi.Line(left, top, left + 10, top + 10, ink);
            // Ending at left - 1, one past the last point, makes this diagonal cover left + 9 down
            // to left, mirroring the first, which covers left to left + 9.
            gdi.Line(left + 9, top, left - 1, top + 10, ink);
            break;
    }
}

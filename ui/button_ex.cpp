/*
 * A push button drawn by the kit host. Through ShowPointer the host tells it which part is hot or
 * pressed. The button keeps the resulting look in state_, and Paint draws that look. A released
 * press reaches Click, which raises the click event through the host. Every part other than
 * kNoPart tracks a press.
 */
#include "ui/button_ex.h"

#include "ui/kit_host.h"

ButtonEx::ButtonEx(int number, const ControlPlace& place, const ButtonExSettings& settings)
    : KitControl(number, place), state_{settings}, font_(settings.captionStyle) {}

bool ButtonEx::ShowPointer(int hotPart, int pressedPart) {
    // Pressed wins over hot. The host passes a pressed part only while the pointer is back over
    // it, so dragging off a held button shows it as normal.
    const Look look = pressedPart != kNoPart ? Look::Pressed : hotPart != kNoPart ? Look::Hot : Look::Normal;
    if (look == state_.look) {
        // An unchanged look returns false, which spares the host a repaint.
        return false;
    }
    state_.look = look;
    return true;
}

void ButtonEx::Click(int /*part*/) {
    // Host() is null until Attach. The part is not passed on, and both arguments are zero.
    if (KitHost* host = Host()) {
        host->Raise(Number(), kClickEvent, 0, 0);
    }
}

void ButtonEx::Paint(Gdiplus::Graphics& graphics) const {
    using skin::Rgb;
    const ControlPlace& place = Place();
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(place.left), static_cast<Gdiplus::REAL>(place.top),
                             static_cast<Gdiplus::REAL>(place.width), static_cast<Gdiplus::REAL>(place.height));
    constexpr float kRadius = 8;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    // A soft shadow one pixel under the button lifts it off the window. Everything stays within
    // the button's place, where its repaints reach.
    Gdiplus::RectF shadow(box.X, box.Y + 1, box.Width, box.Height - 1);
    skin::FillRounded(graphics, shadow, kRadius, Rgb(0, 0, 0, 18), Rgb(0, 0, 0, 34));

    // The face is one pixel shorter than the box, so the shadow's bottom row shows below it.
    Gdiplus::RectF face(box.X, box.Y, box.Width, box.Height - 1);
    switch (state_.look) {
        case Look::Normal:
            skin::FillRounded(graphics, face, kRadius, Rgb(255, 255, 255), Rgb(236, 241, 247));
            skin::OutlineRounded(graphics, face, kRadius, Rgb(190, 201, 216));
            break;
        case Look::Hot:
            skin::FillRounded(graphics, face, kRadius, Rgb(246, 250, 255), Rgb(222, 234, 252));
            skin::OutlineRounded(graphics, face, kRadius, Rgb(82, 146, 235));
            break;
        case Look::Pressed:
            skin::FillRounded(graphics, face, kRadius, Rgb(205, 222, 247), Rgb(216, 230, 250));
            skin::OutlineRounded(graphics, face, kRadius, Rgb(46, 112, 214));
            break;
    }
    // A pressed button's caption sinks by a pixel, as a physical key would.
    const float sink = state_.look == Look::Pressed ? 1.0f : 0.0f;
    Gdiplus::RectF captionBox(face.X + sink, face.Y + sink, face.Width, face.Height);
    font_.Draw(graphics, state_.settings.caption, captionBox, TextAlignment{1, 1}, true);
}

/*
 * Keeps a label's settings, turns presses over it into kit events with the point made relative to
 * the label, takes its text from property 8, and paints the optional background and then the text
 * through its KitFont.
 */
#include "ui/label_ex.h"

#include "ui/kit_host.h"

LabelEx::LabelEx(int number, const ControlPlace& place, const LabelExSettings& settings)
    : KitControl(number, place), state_{settings}, font_(settings.style) {}

void LabelEx::Press(int /*part*/, POINT point) {
    if (KitHost* host = Host()) {
        // Offsets from the label's top-left corner: a press at 130,45 on a label at 100,40 raises
        // 30,5.
        host->Raise(Number(), kPressEvent, point.x - Place().left, point.y - Place().top);
    }
}

void LabelEx::DoubleClick(int /*part*/, POINT point) {
    if (KitHost* host = Host()) {
        host->Raise(Number(), kDoubleClickEvent, point.x - Place().left, point.y - Place().top);
    }
}

bool LabelEx::WriteProperty(int index, const PropertyValue& value) {
    if (index != kValueProperty) {
        return false;
    }
    std::wstring text;
    // A number becomes its decimal text, so writing 42 stores "42".
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        text = std::to_wstring(*number);
    } else {
        text = std::get<std::wstring>(value);
    }
    // Unchanged text returns false, as another property's index does, so true means the stored
    // text changed.
    if (text == state_.settings.text) {
        return false;
    }
    state_.settings.text = std::move(text);
    return true;
}

void LabelEx::Paint(Gdiplus::Graphics& graphics) const {
    const ControlPlace& place = Place();
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(place.left), static_cast<Gdiplus::REAL>(place.top),
                             static_cast<Gdiplus::REAL>(place.width), static_cast<Gdiplus::REAL>(place.height));
    if (state_.settings.background.alpha != 0) {
        Gdiplus::SolidBrush background(skin::ColorOf(state_.settings.background));
        graphics.FillRectangle(&background, box);
    }
    font_.Draw(graphics, state_.settings.text, box, DecodeAlignment(state_.settings.alignment),
               state_.settings.wordWrap);
}

#include "ui/progressbar_ex.h"

#include <algorithm>
#include <cwchar>

#include "ui/skin.h"

int FilledLength(int length, int position, int minimum, int maximum) noexcept {
    if (maximum <= minimum || length <= 0) {
        return 0;
    }
    const long long clamped = std::clamp(position, minimum, maximum);
    return static_cast<int>((clamped - minimum) * length / (static_cast<long long>(maximum) - minimum));
}

ProgressbarEx::ProgressbarEx(int number, const ControlPlace& place, const ProgressbarExSettings& settings)
    : KitControl(number, place), state_{settings} {
    ProgressbarExSettings& held = state_.settings;
    held.position = std::clamp(held.position, held.minimum, std::max(held.minimum, held.maximum));
}

bool ProgressbarEx::WriteProperty(int index, const PropertyValue& value) {
    if (index != kValueProperty) {
        return false;
    }
    std::int32_t position = 0;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        position = *number;
    } else {
        position = static_cast<std::int32_t>(std::wcstol(std::get<std::wstring>(value).c_str(), nullptr, 10));
    }
    ProgressbarExSettings& held = state_.settings;
    position = std::clamp(position, held.minimum, std::max(held.minimum, held.maximum));
    if (position == held.position) {
        return false;
    }
    held.position = position;
    return true;
}

void ProgressbarEx::Paint(Gdiplus::Graphics& graphics) const {
    using skin::Rgb;
    const ControlPlace& place = Place();
    const ProgressbarExSettings& held = state_.settings;
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(place.left), static_cast<Gdiplus::REAL>(place.top),
                             static_cast<Gdiplus::REAL>(place.width), static_cast<Gdiplus::REAL>(place.height));
    const float radius = static_cast<float>(std::min(place.width, place.height)) / 2;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    // The track: a sunken groove.
    skin::FillRounded(graphics, box, radius, Rgb(221, 227, 235), Rgb(236, 240, 245));
    skin::OutlineRounded(graphics, box, radius, Rgb(200, 209, 221));

    const int along = held.vertical ? place.height : place.width;
    const int filled = FilledLength(along, held.position, held.minimum, held.maximum);
    if (filled <= 0) {
        return;
    }
    Gdiplus::RectF fill = box;
    if (held.vertical) {
        fill.Height = static_cast<Gdiplus::REAL>(filled);
        if (!held.reversed) {
            fill.Y = box.Y + box.Height - fill.Height;  // a vertical bar fills from the bottom
        }
    } else {
        fill.Width = static_cast<Gdiplus::REAL>(filled);
        if (held.reversed) {
            fill.X = box.X + box.Width - fill.Width;
        }
    }
    // The fill keeps the track's round ends: it is the track's shape cut to the filled part.
    Gdiplus::GraphicsState saved = graphics.Save();
    graphics.IntersectClip(fill);
    skin::FillRounded(graphics, box, radius, Rgb(92, 164, 248), Rgb(38, 114, 222));
    // A faint sheen over the upper half.
    Gdiplus::RectF sheen(box.X + 1, box.Y + 1, box.Width - 2, box.Height / 2 - 1);
    skin::FillRounded(graphics, sheen, radius - 1, Rgb(255, 255, 255, 70), Rgb(255, 255, 255, 15));
    graphics.Restore(saved);
    skin::OutlineRounded(graphics, box, radius, Rgb(200, 209, 221));
}

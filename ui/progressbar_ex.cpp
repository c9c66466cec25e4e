/*
 * Holds a progress bar's range and position, keeps the position inside the range on construction
 * and on every write of property 8, and paints by blending two cached bitmaps: the empty look over
 * the whole place, then the matching slice of the full look over the filled length. The looks are
 * drawn once with GDI+ into premultiplied images that GDI's AlphaBlend takes directly, and
 * FilledLength turns the position into pixels.
 */
#include "ui/progressbar_ex.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "ui/skin.h"

int FilledLength(int length, int position, int minimum, int maximum) noexcept {
    // An empty or inverted range, or no length, fills nothing, which also keeps the division below
    // from being by zero.
    if (maximum <= minimum || length <= 0) {
        return 0;
    }
    const long long clamped = std::clamp(position, minimum, maximum);
    // Widened to long long so the product cannot overflow int; the result truncates: position 60
    // of 0..100 on 200 pixels gives 120, position 1 of 0..3 on 10 pixels gives 3.
    return static_cast<int>((clamped - minimum) * length / (static_cast<long long>(maximum) - minimum));
}

ProgressbarEx::ProgressbarEx(int number, const ControlPlace& place, const ProgressbarExSettings& settings)
    : KitControl(number, place), state_{settings} {
    ProgressbarExSettings& held = state_.settings;
    // The upper bound is never below the minimum, as std::clamp requires; an inverted range pins
    // the position to the minimum.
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
        // Text is read as a decimal number; text that does not start with one reads as 0 and is
        // then clamped like any number.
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

namespace {

// One of the bar's looks, drawn by GDI+ and kept as a bitmap with premultiplied alpha.
UniqueGdiObject DrawLook(int width, int height, bool full) {
    using skin::Rgb;
    // Premultiplied alpha, as AlphaBlend with AC_SRC_ALPHA expects of its source.
    Gdiplus::Bitmap look(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&look);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::RectF box(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
        // Half the shorter side gives fully round ends: a 200 x 16 bar has radius 8.
        const float radius = static_cast<float>(std::min(width, height)) / 2;
        if (full) {
            skin::FillRounded(graphics, box, radius, Rgb(92, 164, 248), Rgb(38, 114, 222));
            // A faint sheen over the upper half.
            const Gdiplus::RectF sheen(1, 1, box.Width - 2, box.Height / 2 - 1);
            skin::FillRounded(graphics, sheen, radius - 1, Rgb(255, 255, 255, 70), Rgb(255, 255, 255, 15));
        } else {
            // A sunken groove.
            skin::FillRounded(graphics, box, radius, Rgb(221, 227, 235), Rgb(236, 240, 245));
        }
        skin::OutlineRounded(graphics, box, radius, Rgb(200, 209, 221));
    }
    // The Graphics above has ended by here, so its drawing is finished before the pixels are read.
    void* bits = nullptr;
    UniqueGdiObject bitmap = skin::CreateImage32(width, height, &bits);
    Gdiplus::BitmapData data{};
    Gdiplus::Rect all(0, 0, width, height);
    if (bitmap && look.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
        for (int row = 0; row < height; ++row) {
            // The image rows are width * 4 bytes apart and top first, while the GDI+ rows are
            // Stride apart, so each row is copied on its own.
            std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(row) * width * 4,
                        static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                        static_cast<std::size_t>(width) * 4);
        }
        look.UnlockBits(&data);
    }
    return bitmap;
}

void Blend(HDC target, HDC source, const RECT& to, int fromX, int fromY) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(target, to.left, to.top, to.right - to.left, to.bottom - to.top, source, fromX, fromY,
                  to.right - to.left, to.bottom - to.top, blend);
}

}  // namespace

void ProgressbarEx::Paint(Gdiplus::Graphics& graphics) const {
    const ControlPlace& place = Place();
    const ProgressbarExSettings& held = state_.settings;
    if (place.width <= 0 || place.height <= 0) {
        return;
    }
    if (!empty_) {
        empty_ = DrawLook(place.width, place.height, false);
        full_ = DrawLook(place.width, place.height, true);
    }
    const int along = held.vertical ? place.height : place.width;
    const int filled = FilledLength(along, held.position, held.minimum, held.maximum);
    // The filled part of the full look: from the left, or from the right when reversed; a
    // vertical bar fills from the bottom, or from the top when reversed.
    int x = 0;
    int y = 0;
    int width = place.width;
    int height = place.height;
    if (held.vertical) {
        height = filled;
        // A vertical 16 x 200 bar with 50 filled gets y 150 and height 50, its bottom quarter, or
        // y 0 when reversed; a reversed horizontal bar 200 wide with 120 filled gets x 80.
        y = held.reversed ? 0 : place.height - filled;
    } else {
        width = filled;
        x = held.reversed ? place.width - filled : 0;
    }

    skin::GdiOn gdi(graphics);
    const UniqueMemoryDc looks(CreateCompatibleDC(gdi.Dc()));
    if (!looks) {
        return;
    }
    if (const ScopedSelection selected(looks.get(), empty_.get()); selected) {
        Blend(gdi.Dc(), looks.get(), {place.left, place.top, place.left + place.width, place.top + place.height}, 0, 0);
    }
    if (filled > 0) {
        if (const ScopedSelection selected(looks.get(), full_.get()); selected) {
            // The source offset equals the destination offset, so the slice shows the full look's
            // own pixels at that spot, its rounded end included.
            Blend(gdi.Dc(), looks.get(),
                  {place.left + x, place.top + y, place.left + x + width, place.top + y + height}, x, y);
        }
    }
}

#pragma once

#include "ui/gdiplus_api.h"

#include <memory>
#include <string_view>

#include "runtime/unique_handle.h"
#include "ui/kit_settings.h"

// What the kit's built-in skins share: colours, rounded shapes and glowing text.

namespace skin {

// The colour at `alpha` (0 to 255) of its own opacity.
[[nodiscard]] Gdiplus::Color ColorOf(const Rgba& colour, std::uint8_t alpha = 255);
[[nodiscard]] Gdiplus::Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255);

// A rectangle with round corners of `radius`, for filling or outlining.
void AddRoundedRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& box, float radius);

// Fills `box` top to bottom from `top` to `bottom` with round corners.
void FillRounded(Gdiplus::Graphics& graphics,
                 const Gdiplus::RectF& box,
                 float radius,
                 const Gdiplus::Color& top,
                 const Gdiplus::Color& bottom);
void OutlineRounded(Gdiplus::Graphics& graphics, const Gdiplus::RectF& box, float radius, const Gdiplus::Color& line);

// A 32-bit image for GDI, its rows top first, and where its pixels are; empty on failure.
[[nodiscard]] UniqueGdiObject CreateImage32(int width, int height, void** bits);

// Plain GDI on the image that `graphics` draws into, clipped as `graphics` is: for what GDI
// draws much faster than GDI+ (large gradients, one-pixel lines on the pixel grid).
class GdiOn {
  public:
    explicit GdiOn(Gdiplus::Graphics& graphics);
    ~GdiOn();
    GdiOn(const GdiOn&) = delete;
    GdiOn& operator=(const GdiOn&) = delete;

    [[nodiscard]] HDC Dc() const noexcept { return dc_; }

    // `rect` filled from `top` to `bottom` colour, row by row.
    void VerticalGradient(const RECT& rect, COLORREF top, COLORREF bottom) const;
    void Fill(const RECT& rect, COLORREF colour) const;
    // A one-pixel line from one point to the other, the last point left out, as GDI draws it.
    void Line(int x1, int y1, int x2, int y2, COLORREF colour) const;
    void Frame(const RECT& rect, COLORREF colour) const;

  private:
    Gdiplus::Graphics& graphics_;
    // Read before the device context is taken: until it is given back, `graphics` answers
    // nothing.
    Gdiplus::Rect clip_;
    POINT origin_;
    HDC dc_;
    int saved_;
};

}  // namespace skin

// Near, centre and far, as the kit codes a text's place in its box: horizontal = code / 3,
// vertical = code % 3.
struct TextAlignment {
    int horizontal = 0;
    int vertical = 0;
};
[[nodiscard]] constexpr TextAlignment DecodeAlignment(int code) noexcept {
    return {code / 3, code % 3};
}

// The font of one TextStyle, made once: looking a family up by name is slow, and a face that
// the system lacks would otherwise draw nothing at all.
class KitFont {
  public:
    explicit KitFont(const TextStyle& style);
    KitFont(const KitFont&) = delete;
    KitFont& operator=(const KitFont&) = delete;

    // Draws `text` in `box` with a soft halo of the style's glow colour under it. Alignment as
    // DecodeAlignment gives it; with `wrap` a line longer than the box breaks, without it the
    // text stays on one line and is cut at the box.
    void Draw(Gdiplus::Graphics& graphics,
              std::wstring_view text,
              const Gdiplus::RectF& box,
              TextAlignment alignment,
              bool wrap) const;

  private:
    [[nodiscard]] INT FontStyle() const;

    TextStyle style_;
    const Gdiplus::FontFamily* family_;  // the kit's, shared by every font of the face
    std::unique_ptr<Gdiplus::Font> font_;
};

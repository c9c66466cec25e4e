#include "ui/skin.h"

#include "ui/kit.h"

#include <algorithm>
#include <initializer_list>

namespace skin {

Gdiplus::Color ColorOf(const Rgba& colour, std::uint8_t alpha) {
    const auto scaled = static_cast<BYTE>(colour.alpha * alpha / 255);
    return Gdiplus::Color(scaled, colour.red, colour.green, colour.blue);
}

Gdiplus::Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    return Gdiplus::Color(alpha, red, green, blue);
}

void AddRoundedRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& box, float radius) {
    const float d = std::min({radius * 2, box.Width, box.Height});
    if (d <= 0) {
        path.AddRectangle(box);
        return;
    }
    path.AddArc(box.X, box.Y, d, d, 180, 90);
    path.AddArc(box.X + box.Width - d, box.Y, d, d, 270, 90);
    path.AddArc(box.X + box.Width - d, box.Y + box.Height - d, d, d, 0, 90);
    path.AddArc(box.X, box.Y + box.Height - d, d, d, 90, 90);
    path.CloseFigure();
}

void FillRounded(Gdiplus::Graphics& graphics,
                 const Gdiplus::RectF& box,
                 float radius,
                 const Gdiplus::Color& top,
                 const Gdiplus::Color& bottom) {
    Gdiplus::GraphicsPath path;
    AddRoundedRect(path, box, radius);
    // The gradient's box is one pixel taller than the shape: GDI+ wraps the first colour into
    // the last row of a gradient that ends exactly on the shape's edge.
    Gdiplus::RectF gradientBox(box.X, box.Y - 1, box.Width, box.Height + 2);
    Gdiplus::LinearGradientBrush brush(gradientBox, top, bottom, Gdiplus::LinearGradientModeVertical);
    graphics.FillPath(&brush, &path);
}

void OutlineRounded(Gdiplus::Graphics& graphics, const Gdiplus::RectF& box, float radius, const Gdiplus::Color& line) {
    Gdiplus::GraphicsPath path;
    // A one-pixel line on pixel centres stays sharp instead of smearing over two rows.
    AddRoundedRect(path, Gdiplus::RectF(box.X + 0.5f, box.Y + 0.5f, box.Width - 1, box.Height - 1), radius);
    Gdiplus::Pen pen(line, 1.0f);
    graphics.DrawPath(&pen, &path);
}

UniqueGdiObject CreateImage32(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return UniqueGdiObject(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

namespace {

// Where `graphics` moves its drawings to; the kit only ever moves them, never scales or turns.
POINT OriginOf(const Gdiplus::Graphics& graphics) {
    Gdiplus::Matrix transform;
    graphics.GetTransform(&transform);
    Gdiplus::REAL elements[6] = {};
    transform.GetElements(elements);
    return {static_cast<LONG>(elements[4]), static_cast<LONG>(elements[5])};
}

Gdiplus::Rect ClipOf(const Gdiplus::Graphics& graphics) {
    Gdiplus::Rect clip;
    graphics.GetClipBounds(&clip);
    return clip;
}

}  // namespace

GdiOn::GdiOn(Gdiplus::Graphics& graphics)
    : graphics_(graphics),
      clip_(ClipOf(graphics)),
      origin_(OriginOf(graphics)),
      dc_(graphics.GetHDC()),
      saved_(SaveDC(dc_)) {
    // GDI draws in the same coordinates as `graphics`, through the device context's origin.
    SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
    IntersectClipRect(dc_, clip_.X, clip_.Y, clip_.X + clip_.Width, clip_.Y + clip_.Height);
}

GdiOn::~GdiOn() {
    RestoreDC(dc_, saved_);
    graphics_.ReleaseHDC(dc_);
}

void GdiOn::VerticalGradient(const RECT& rect, COLORREF top, COLORREF bottom) const {
    auto corner = [](LONG x, LONG y, COLORREF colour) {
        return TRIVERTEX{x,
                         y,
                         static_cast<COLOR16>(GetRValue(colour) << 8),
                         static_cast<COLOR16>(GetGValue(colour) << 8),
                         static_cast<COLOR16>(GetBValue(colour) << 8),
                         0xFF00};
    };
    TRIVERTEX corners[2] = {corner(rect.left, rect.top, top), corner(rect.right, rect.bottom, bottom)};
    GRADIENT_RECT span{0, 1};
    GdiGradientFill(dc_, corners, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

void GdiOn::Fill(const RECT& rect, COLORREF colour) const {
    SetDCBrushColor(dc_, colour);
    FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiOn::Line(int x1, int y1, int x2, int y2, COLORREF colour) const {
    SelectObject(dc_, GetStockObject(DC_PEN));
    SetDCPenColor(dc_, colour);
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
}

void GdiOn::Frame(const RECT& rect, COLORREF colour) const {
    SetDCBrushColor(dc_, colour);
    FrameRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace skin

namespace {

Gdiplus::StringAlignment StringAlignmentOf(int code) {
    switch (code) {
        case 1:
            return Gdiplus::StringAlignmentCenter;
        case 2:
            return Gdiplus::StringAlignmentFar;
        default:
            return Gdiplus::StringAlignmentNear;
    }
}

}  // namespace

KitFont::KitFont(const TextStyle& style)
    : style_(style),
      family_(KitFontFamily(style.face)),
      font_(std::make_unique<Gdiplus::Font>(family_,
                                            static_cast<Gdiplus::REAL>(style.pixels),
                                            FontStyle(),
                                            Gdiplus::UnitPixel)) {}

INT KitFont::FontStyle() const {
    INT fontStyle = Gdiplus::FontStyleRegular;
    fontStyle |= style_.bold ? Gdiplus::FontStyleBold : 0;
    fontStyle |= style_.italic ? Gdiplus::FontStyleItalic : 0;
    fontStyle |= style_.underline ? Gdiplus::FontStyleUnderline : 0;
    fontStyle |= style_.strikeout ? Gdiplus::FontStyleStrikeout : 0;
    return fontStyle;
}

void KitFont::Draw(Gdiplus::Graphics& graphics,
                   std::wstring_view text,
                   const Gdiplus::RectF& box,
                   TextAlignment alignment,
                   bool wrap) const {
    if (text.empty()) {
        return;
    }
    // GraphicsPath::AddString refuses a null format on some systems and then draws nothing. The
    // typographic format leaves out the padding that DrawString adds and AddString does not, so
    // that the halo and the glyphs line up.
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetAlignment(StringAlignmentOf(alignment.horizontal));
    if (!wrap) {
        format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap);
    }
    // The lines are placed in the box's height here rather than by the format's line alignment,
    // which some GDI+ versions ignore when they lay a text into a path.
    Gdiplus::RectF layout = box;
    if (alignment.vertical != 0) {
        Gdiplus::RectF measured;
        graphics.MeasureString(text.data(), static_cast<INT>(text.size()), font_.get(),
                               Gdiplus::RectF(box.X, box.Y, box.Width, 1e6f), &format, &measured);
        const float room = box.Height - measured.Height;
        layout.Y += alignment.vertical == 1 ? room / 2 : room;
        layout.Height = measured.Height;
    }

    Gdiplus::GraphicsPath path;
    path.AddString(text.data(), static_cast<INT>(text.size()), family_, FontStyle(),
                   static_cast<Gdiplus::REAL>(style_.pixels), layout, &format);

    Gdiplus::GraphicsState saved = graphics.Save();
    // Nothing past the box, the halo included: a control repaints only its own place.
    graphics.IntersectClip(box);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The halo: a wide faint stroke under a narrow strong one fades out from the glyphs.
    Gdiplus::Pen outer(skin::ColorOf(style_.glow, 90), 4.0f);
    outer.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.DrawPath(&outer, &path);
    Gdiplus::Pen inner(skin::ColorOf(style_.glow), 2.0f);
    inner.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.DrawPath(&inner, &path);
    // The glyphs themselves go through the text renderer, whose hinting keeps small sizes crisp
    // where a filled outline would blur them.
    Gdiplus::SolidBrush brush(
        skin::ColorOf(Rgba{style_.colour.red, style_.colour.green, style_.colour.blue, 255}, style_.alpha));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.DrawString(text.data(), static_cast<INT>(text.size()), font_.get(), layout, &format, &brush);
    graphics.Restore(saved);
}

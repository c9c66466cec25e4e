#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What a program and the window definitions see of the kit's controls without drawing any: the
// settings that a definition gives each control, the properties written to them and the events
// they raise. What a definition leaves out keeps the value these structs start with: the kit's
// own defaults for a new control.

// A value written to a control's property: a number or a text.
using PropertyValue = std::variant<std::int32_t, std::wstring>;

// The property by which a label's text and a progress bar's position are written.
inline constexpr int kValueProperty = 8;

// The events the kit raises, by number.
inline constexpr int kClickEvent = 0;        // a button was pressed and released over itself
inline constexpr int kPressEvent = 4;        // the left button went down over a label
inline constexpr int kDoubleClickEvent = 6;  // the second press of a double-click on a label

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One text's look: the face and pixel size of its font, its style, its colour drawn at `alpha`,
// and the soft halo drawn under it.
struct TextStyle {
    std::wstring face = L"宋体";
    int pixels = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    Rgba colour{0, 0, 0, 255};
    std::uint8_t alpha = 254;
    Rgba glow{255, 255, 255, 235};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Where a control sits, in pixels from the window's top-left corner, and whether it shows.
struct ControlPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    std::uint8_t opacity = 255;

    [[nodiscard]] bool Contains(int x, int y) const noexcept {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// The kit's numbers for its built-in skins, one per kind of control.
inline constexpr int kWindowExSkin = 100;
inline constexpr int kButtonExSkin = 101;
inline constexpr int kProgressbarExSkin = 110;

enum class CaptionButton { Minimize, Maximize, Close };

struct WindowExSettings {
    std::wstring caption;
    bool programIcon = false;  // the program's own application icon at the caption's left
    TextStyle captionStyle;
    int borderType = 3;  // 0 draws no frame line around the window
    std::uint8_t windowOpacity = 255;
    std::vector<CaptionButton> captionButtons{CaptionButton::Minimize, CaptionButton::Maximize, CaptionButton::Close};
};

struct ButtonExSettings {
    std::wstring caption;
    TextStyle captionStyle;
};

struct LabelExSettings {
    std::wstring text;
    TextStyle style;
    int alignment = 0;  // horizontal = alignment / 3, vertical = alignment % 3; 0 near, 1 centre, 2 far
    bool wordWrap = false;
    Rgba background{0, 0, 0, 0};
};

struct ProgressbarExSettings {
    int position = 60;
    int minimum = 0;
    int maximum = 100;
    bool vertical = false;
    bool reversed = false;  // fills from the right (or the top) instead
};

#pragma once

#include <string>

#include "ui/kit_control.h"
#include "ui/skin.h"

// A text in a box, on a background that may be see-through. It raises its press event when the
// left button goes down over it, and its double-click event for the second press of a
// double-click. Property 8 is its text.
class LabelEx : public KitControl {
  public:
    LabelEx(int number, const ControlPlace& place, const LabelExSettings& settings);

    void Press(int part, POINT point) override;
    void DoubleClick(int part, POINT point) override;
    bool WriteProperty(int index, const PropertyValue& value) override;
    void Paint(Gdiplus::Graphics& graphics) const override;

    [[nodiscard]] const std::wstring& Text() const noexcept { return state_.settings.text; }

  private:
    struct State {
        LabelExSettings settings;
    };
    State state_;
    KitFont font_;
};

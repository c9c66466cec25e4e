#pragma once

#include "runtime/unique_handle.h"
#include "ui/kit_control.h"

// A bar that fills in proportion to its position between its minimum and maximum. Property 8 is
// its position, held within that range.
class ProgressbarEx : public KitControl {
  public:
    ProgressbarEx(int number, const ControlPlace& place, const ProgressbarExSettings& settings);

    bool WriteProperty(int index, const PropertyValue& value) override;
    void Paint(Gdiplus::Graphics& graphics) const override;

    [[nodiscard]] int Position() const noexcept { return state_.settings.position; }

  private:
    struct State {
        ProgressbarExSettings settings;
    };
    State state_;
    // Its looks at its size, empty and full, made at the first paint as bitmaps that GDI blends
    // onto the window: much quicker than drawing the gradients, or the images, through GDI+.
    mutable UniqueGdiObject empty_;
    mutable UniqueGdiObject full_;
};

// The filled length, in whole pixels, of a bar `length` long at `position` of minimum..maximum;
// positions outside the range count as its ends.
[[nodiscard]] int FilledLength(int length, int position, int minimum, int maximum) noexcept;

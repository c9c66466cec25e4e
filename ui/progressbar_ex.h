#pragma once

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
};

// The filled length, in whole pixels, of a bar `length` long at `position` of minimum..maximum;
// positions outside the range count as its ends.
[[nodiscard]] int FilledLength(int length, int position, int minimum, int maximum) noexcept;

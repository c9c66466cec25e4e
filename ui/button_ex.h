#pragma once

#include <memory>

#include "ui/kit_control.h"
#include "ui/skin.h"

// A big push button with a caption. It has three looks (normal, hot while the pointer is over
// it, pressed while the left button is held on it) and raises its click event when the left
// button is released over it after going down on it.
class ButtonEx : public KitControl {
  public:
    ButtonEx(int number, const ControlPlace& place, const ButtonExSettings& settings);

    [[nodiscard]] bool TracksPress(int part) const override { return part != kNoPart; }
    bool ShowPointer(int hotPart, int pressedPart) override;
    void Click(int part) override;
    void Paint(Gdiplus::Graphics& graphics) const override;

    enum class Look { Normal, Hot, Pressed };
    [[nodiscard]] Look CurrentLook() const noexcept { return state_.look; }

  private:
    struct State {
        ButtonExSettings settings;
        Look look = Look::Normal;
    };
    State state_;
    KitFont font_;
};

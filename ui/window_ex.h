#pragma once

#include <memory>
#include <vector>

#include "ui/kit_control.h"
#include "ui/skin.h"

// The skinned frame of a window: it removes the window's own caption and draws in its place a
// caption bar with the program's icon, a caption text and its caption buttons (minimise,
// maximise / restore, close), over a background that fills the whole window. A drag on the
// caption bar moves the window. The window's title is left alone: it is what the task bar shows.
class WindowEx : public KitControl {
  public:
    enum Part {
        kBody = 1,
        kCaption,
        kMinimizeButton,
        kMaximizeButton,
        kCloseButton,
    };
    static constexpr int kCaptionHeight = 32;
    static constexpr int kCaptionButtonSize = 30;

    WindowEx(int number, const ControlPlace& place, const WindowExSettings& settings);
    ~WindowEx() override;

    void Attach(KitHost& host) override;
    [[nodiscard]] int HitTest(POINT point) const override;
    [[nodiscard]] LRESULT NonClientHit(int part) const override;
    [[nodiscard]] RECT Bounds() const override;
    void Paint(Gdiplus::Graphics& graphics) const override;

    [[nodiscard]] bool TracksPress(int part) const override;
    bool ShowPointer(int hotPart, int pressedPart) override;
    void Click(int part) override;
    bool FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    struct State {
        WindowExSettings settings;
        int hotPart = kNoPart;
        int pressedPart = kNoPart;
    };
    [[nodiscard]] SIZE WindowSize() const;
    void PaintCaptionBar(Gdiplus::Graphics& graphics) const;
    void PaintCaptionButton(Gdiplus::Graphics& graphics, CaptionButton button, const RECT& place) const;

    State state_;
    KitFont captionFont_;
    std::unique_ptr<Gdiplus::Bitmap> icon_;
};

// Where the caption buttons of a window `width` wide sit: `count` buttons in a row ending at the
// right edge, less its one-pixel frame line. The rectangle of button `index` (0 is leftmost).
[[nodiscard]] RECT CaptionButtonRect(int width, int count, int index) noexcept;

// The part of a skinned frame under `point`, for a window of `size` with `buttons`.
[[nodiscard]] int FramePartAt(POINT point, SIZE size, const std::vector<CaptionButton>& buttons) noexcept;

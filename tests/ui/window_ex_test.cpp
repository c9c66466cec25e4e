#include "ui/window_ex.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

const std::vector<CaptionButton> kAllButtons{CaptionButton::Minimize, CaptionButton::Maximize, CaptionButton::Close};

// Left, top, right and bottom, in a form that compares and prints.
std::array<LONG, 4> Edges(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST(CaptionButtonRectTest, ButtonsOf30PixelsEndOnePixelBeforeTheRightEdge) {
    const struct {
        int width;
        int index;
        std::array<LONG, 4> edges;
    } cases[] = {
        {566, 0, {475, 1, 505, 31}},
        {566, 1, {505, 1, 535, 31}},
        {566, 2, {535, 1, 565, 31}},
        // Maximised on a screen 1280 wide: the row moves with the right edge.
        {1280, 0, {1189, 1, 1219, 31}},
        {1280, 2, {1249, 1, 1279, 31}},
    };
    for (const auto& [width, index, edges] : cases) {
        EXPECT_EQ(Edges(CaptionButtonRect(width, 3, index)), edges) << width << " " << index;
    }
    // A lone button takes the close button's place.
    EXPECT_EQ(Edges(CaptionButtonRect(566, 1, 0)), (std::array<LONG, 4>{535, 1, 565, 31}));
}

TEST(FramePartAtTest, NamesTheButtonTheCaptionBarOrTheBodyUnderAPoint) {
    const SIZE normal{566, 312};
    const SIZE maximised{1280, 1024};
    const struct {
        SIZE size;
        POINT point;
        int part;
    } cases[] = {
        {normal, {490, 15}, WindowEx::kMinimizeButton},
        {normal, {475, 1}, WindowEx::kMinimizeButton},  // a button's first pixel
        {normal, {520, 15}, WindowEx::kMaximizeButton},
        {normal, {550, 15}, WindowEx::kCloseButton},
        {normal, {564, 30}, WindowEx::kCloseButton},  // and its last
        // Around the buttons, still in the caption bar: above, below, on the frame line.
        {normal, {550, 0}, WindowEx::kCaption},
        {normal, {550, 31}, WindowEx::kCaption},
        {normal, {565, 15}, WindowEx::kCaption},
        {normal, {474, 15}, WindowEx::kCaption},
        {normal, {0, 0}, WindowEx::kCaption},
        {normal, {100, 31}, WindowEx::kCaption},
        {normal, {100, 32}, WindowEx::kBody},
        {normal, {550, 32}, WindowEx::kBody},
        {normal, {565, 311}, WindowEx::kBody},
        {normal, {-1, 15}, KitControl::kNoPart},
        {normal, {566, 15}, KitControl::kNoPart},
        {normal, {100, -1}, KitControl::kNoPart},
        {normal, {100, 312}, KitControl::kNoPart},
        // Maximised, the buttons sit at the screen's right edge and their old place is caption.
        {maximised, {1264, 15}, WindowEx::kCloseButton},
        {maximised, {1204, 15}, WindowEx::kMinimizeButton},
        {maximised, {550, 15}, WindowEx::kCaption},
        {maximised, {1000, 600}, WindowEx::kBody},
        {maximised, {1280, 15}, KitControl::kNoPart},
    };
    for (const auto& [size, point, part] : cases) {
        EXPECT_EQ(FramePartAt(point, size, kAllButtons), part)
            << "(" << point.x << ", " << point.y << ") in " << size.cx << " x " << size.cy;
    }
}

TEST(FramePartAtTest, PartsFollowTheButtonsTheFrameHas) {
    const SIZE size{566, 312};
    EXPECT_EQ(FramePartAt({550, 15}, size, {CaptionButton::Close}), WindowEx::kCloseButton);
    EXPECT_EQ(FramePartAt({520, 15}, size, {CaptionButton::Close}), WindowEx::kCaption);
    EXPECT_EQ(FramePartAt({550, 15}, size, {}), WindowEx::kCaption);
}

}  // namespace

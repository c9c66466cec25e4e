#include "ui/skin.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeAlignmentTest, SplitsTheCodeIntoHorizontalAndVerticalPlaces) {
    // 0 near (left, top), 1 centre, 2 far (right, bottom).
    const struct {
        int code;
        int horizontal;
        int vertical;
    } cases[] = {
        {0, 0, 0}, {1, 0, 1}, {2, 0, 2},  // left: top, centred, bottom
        {3, 1, 0}, {4, 1, 1}, {5, 1, 2},  // centred
        {6, 2, 0}, {7, 2, 1}, {8, 2, 2},  // right
    };
    for (const auto& [code, horizontal, vertical] : cases) {
        const TextAlignment alignment = DecodeAlignment(code);
        EXPECT_EQ(alignment.horizontal, horizontal) << code;
        EXPECT_EQ(alignment.vertical, vertical) << code;
    }
}

}  // namespace

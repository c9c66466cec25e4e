#include "ui/progressbar_ex.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(FilledLengthTest, FillsInProportionAndHoldsPositionsOutsideTheRangeAtItsEnds) {
    const struct {
        int length;
        int position;
        int minimum;
        int maximum;
        int filled;
    } cases[] = {
        {544, 0, 0, 100, 0},
        {544, 60, 0, 100, 326},  // 326.4: whole pixels, rounded down
        {544, 100, 0, 100, 544},
        {544, -5, 0, 100, 0},
        {544, 150, 0, 100, 544},
        {544, 50, 0, 200, 136},
        {544, 0, -50, 50, 272},
        {544, 75, 50, 150, 136},
        {544, 40, 50, 150, 0},
        {24, 60, 0, 100, 14},  // a vertical bar fills along its height
        // The widest range: the product must not overflow 32 bits.
        {544, 0, INT_MIN, INT_MAX, 272},
        {544, INT_MAX, INT_MIN, INT_MAX, 544},
        // An empty or inverted range, or no length, fills nothing.
        {544, 5, 5, 5, 0},
        {544, 5, 10, 0, 0},
        {0, 60, 0, 100, 0},
    };
    for (const auto& [length, position, minimum, maximum, filled] : cases) {
        EXPECT_EQ(FilledLength(length, position, minimum, maximum), filled)
            << position << " of " << minimum << ".." << maximum << " on " << length;
    }
}

TEST(ProgressbarExTest, PositionWritesAreHeldWithinTheRangeAndReportALookChange) {
    ProgressbarEx bar(369172151, ControlPlace{14, 37, 544, 24}, ProgressbarExSettings{});
    ASSERT_EQ(bar.Position(), 60);

    // One bar, written in turn: each step starts where the one before left it.
    const struct {
        int index;
        PropertyValue value;
        int position;
        bool changed;
    } writes[] = {
        {8, 150, 100, true},
        {8, 150, 100, false},  // still at the end it was held at
        {8, 100, 100, false},
        {8, -5, 0, true},
        {8, 37, 37, true},
        {8, std::wstring(L"42"), 42, true},
        {8, 42, 42, false},
        {8, std::wstring(L"250"), 100, true},
        {8, INT_MIN, 0, true},
        // Other properties leave the position alone.
        {7, 10, 0, false},
        {9, std::wstring(L"10"), 0, false},
        {0, 10, 0, false},
    };
    for (const auto& [index, value, position, changed] : writes) {
        const std::string what = "property " + std::to_string(index) + ", value " +
                                 (value.index() == 0 ? std::to_string(std::get<std::int32_t>(value)) : "text");
        EXPECT_EQ(bar.WriteProperty(index, value), changed) << what;
        EXPECT_EQ(bar.Position(), position) << what;
    }
}

}  // namespace

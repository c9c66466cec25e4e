/*
 * Timing helpers for the benchmarks: a millisecond clock read from the performance counter, and
 * the median of a sample.
 */
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// Milliseconds on the performance counter, for timing spans.
[[nodiscard]] inline double NowMs() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

[[nodiscard]] inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Takes the vector by value, so the caller's order is kept; an even count gives the upper
    // middle, for example index 4 of 8 values. The vector must not be empty.
    return values[values.size() / 2];
}

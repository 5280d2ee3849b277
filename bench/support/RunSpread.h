// The spread of a benchmark's timed runs: median, min and max.
#pragma once

#include <algorithm>
#include <vector>

struct Spread {
    double median, min, max;
};

inline Spread SpreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

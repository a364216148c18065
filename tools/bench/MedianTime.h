// The median wall-clock time of repeated runs of one action, for the benchmarks that compare an
// operation with the platform's bare equivalent.
#pragma once

#include "Bench.h"

#include <vector>

template <typename Action> double MedianMilliseconds(int runs, Action action) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        double start = NowMilliseconds();
        action();
        times.push_back(NowMilliseconds() - start);
    }
    return Median(times);
}

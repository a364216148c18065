// Median wall-clock times of actions run in turn, for the benchmarks that compare an operation
// with the platform's bare equivalent: each round runs every action once, so a slow spell of a
// shared machine weighs on all of them alike and the ratios stay fair.
#pragma once

#include "Bench.h"

#include <functional>
#include <vector>

inline std::vector<double> InterleavedMedians(int rounds, const std::vector<std::function<void()>>& actions) {
    std::vector<std::vector<double>> times(actions.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t index = 0; index < actions.size(); ++index) {
            double start = NowMilliseconds();
            actions[index]();
            times[index].push_back(NowMilliseconds() - start);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& values : times)
        medians.push_back(Median(values));
    return medians;
}

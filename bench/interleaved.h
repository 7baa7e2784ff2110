#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Runs of the sides a bench compares, taken in turn (a, b, a, b, ...) so
// that a change of the machine's load falls on every side alike; each
// side's figure is the median of its runs.

// The median of Values (the mean of the middle two for an even count).
inline double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t middle = Values.size() / 2;
    return Values.size() % 2 ? Values[middle] : (Values[middle - 1] + Values[middle]) / 2;
}

// The milliseconds Work takes.
inline double MillisecondsOf(const std::function<void()> &Work)
{
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs every side Rounds times, the sides in turn, Prepare (untimed, when
// given) before each run; each side's median in milliseconds, in the order
// of Sides.
inline std::vector<double> InterleavedMedians(const std::vector<std::function<void()>> &Sides, int Rounds,
                                              const std::function<void()> &Prepare = {})
{
    std::vector<std::vector<double>> runs(Sides.size());
    for (int round = 0; round < Rounds; ++round)
        for (std::size_t side = 0; side < Sides.size(); ++side) {
            if (Prepare)
                Prepare();
            runs[side].push_back(MillisecondsOf(Sides[side]));
        }
    std::vector<double> medians;
    for (const std::vector<double> &side : runs)
        medians.push_back(Median(side));
    return medians;
}

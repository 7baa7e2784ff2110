#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console reporter, keeping the best time per iteration of every
// benchmark by name (in the benchmark's unit), for the ratios a bench prints
// at its end.
class BestTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const double t = r.GetAdjustedRealTime();
                auto [it, fresh] = times.emplace(r.run_name.function_name, t);
                if (!fresh)
                    it->second = std::min(it->second, t);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The best time of the benchmark, 0 when it did not run.
    double time(const std::string &Name) const
    {
        const auto it = times.find(Name);
        return it == times.end() ? 0 : it->second;
    }
    std::map<std::string, double> times;
};

// A benchmark to register: its name and its function.
using NamedBenchmark = std::pair<const char *, void (*)(benchmark::State &)>;

// Registers the benchmarks of Sides in turn, Rounds times (a, b, a, b, ...),
// each set up by Configure: a change of the machine's load falls on every
// side alike, and the reporter keeps each side's best run.
inline void RegisterInterleaved(const std::vector<NamedBenchmark> &Sides, int Rounds,
                                const std::function<void(benchmark::internal::Benchmark *)> &Configure)
{
    for (int round = 0; round < Rounds; ++round)
        for (const NamedBenchmark &side : Sides)
            Configure(benchmark::RegisterBenchmark(side.first, side.second));
}

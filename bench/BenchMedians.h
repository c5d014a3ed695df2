#pragma once

// What the benchmarks share: repetitions run shuffled with their anchors, so that a machine busy
// for a while slows both sides alike, and each benchmark's median and range over them, kept to
// print the ratios after the table.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

struct TBenchFigure
{
    double median = 0; // per iteration, in the benchmark's time unit (real time)
    double min = 0;
    double max = 0;
    bool valid() const { return median > 0; }
};

class TMedianReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a file of the results stays plain text.
    TMedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            TBenchFigure& f = m_figures[name];
            const double t = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) {
                // A benchmark run once has no aggregates: its only run is all three.
                if (!f.valid())
                    f = {t, t, t};
            } else if (run.aggregate_name == "median") {
                f.median = t;
            } else if (run.aggregate_name == "min") {
                f.min = t;
            } else if (run.aggregate_name == "max") {
                f.max = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    TBenchFigure figure(const std::string& name) const
    {
        const auto it = m_figures.find(name);
        return it == m_figures.end() ? TBenchFigure{} : it->second;
    }

private:
    std::map<std::string, TBenchFigure> m_figures;
};

// 15 repetitions with their median, fastest and slowest, beside the usual mean and deviation:
// BENCHMARK(BM_X)->Apply(WithRange).
inline void WithRange(benchmark::internal::Benchmark* b)
{
    b->Repetitions(15)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max",
            [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->DisplayAggregatesOnly(true);
}

// Runs the benchmarks with the repetitions of all of them shuffled.
inline void RunInterleaved(int argc, char** argv, TMedianReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// "ours 1.23 ms [1.10-1.40], anchor 1.00 ms [0.95-1.20], ratio 1.23x (target <= 1.3x): met";
// a target of 0 reports the ratio alone.
inline void PrintRatio(const char* what, const TBenchFigure& ours, const TBenchFigure& anchor,
                       const char* unit, double target)
{
    if (!ours.valid() || !anchor.valid()) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const double ratio = ours.median / anchor.median;
    if (target <= 0) {
        std::printf("%s: %.1f %s [%.1f-%.1f] against %.1f %s [%.1f-%.1f], ratio %.2fx "
                    "(extremes %.2f-%.2f)\n",
                    what, ours.median, unit, ours.min, ours.max, anchor.median, unit, anchor.min,
                    anchor.max, ratio, ours.min / anchor.max, ours.max / anchor.min);
        return;
    }
    std::printf("%s: %.1f %s [%.1f-%.1f] against %.1f %s [%.1f-%.1f], ratio %.2fx "
                "(extremes %.2f-%.2f; target <= %.2gx: %s)\n",
                what, ours.median, unit, ours.min, ours.max, anchor.median, unit, anchor.min,
                anchor.max, ratio, ours.min / anchor.max, ours.max / anchor.min, target,
                ratio <= target ? "met" : "not met");
}

// bench_startup [RUNS [TRAINER]]
// Starts trainer --bench-startup and the empty window RUNS times each, alternately, and reports
// the median time from starting the process to its window being on screen, and the median peak
// resident memory of the whole run, with the trainer's ratio to the anchor. TRAINER is another
// trainer binary to measure in place of the one built here. Run it on a display (Xvfb or a
// desktop) or with QT_QPA_PLATFORM=offscreen.
#include "StartupMeasure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string trainer = argc > 2 ? argv[2] : TRAINER_PATH;
    std::vector<double> trainerMs, trainerKb, emptyMs, emptyKb;
    for (int i = 0; i < runs; ++i) {
        TStartupRun t, e;
        if (!MeasureStartup(trainer, {"--bench-startup"}, t) ||
            !MeasureStartup(EMPTY_WINDOW_PATH, {}, e)) {
            std::fprintf(stderr, "bench_startup: a run did not report its window\n");
            return 1;
        }
        trainerMs.push_back(t.ms);
        trainerKb.push_back(double(t.peakKb));
        emptyMs.push_back(e.ms);
        emptyKb.push_back(double(e.peakKb));
    }
    const double tMs = Median(trainerMs), eMs = Median(emptyMs);
    const double tKb = Median(trainerKb), eKb = Median(emptyKb);
    std::printf("runs %d (medians)\n", runs);
    std::printf("start-up to window on screen: trainer %.1f ms, empty window %.1f ms, ratio %.2f "
                "(target <= 1.5)\n",
                tMs, eMs, tMs / eMs);
    std::printf("peak resident memory: trainer %.0f kB, empty window %.0f kB, ratio %.2f "
                "(target <= 2)\n",
                tKb, eKb, tKb / eKb);
    return 0;
}

// bench_startup [RUNS [TRAINER]]
// Starts trainer --bench-startup and its two anchors RUNS times each (21), the order turned
// round every run so that neither side always starts after the other: a window of the main
// menu's size with one label and one button, and an empty one. Reports the medians and ranges
// of the time from starting the process to its window being on screen, of the CPU time of the
// whole process, and of its peak resident memory, with the trainer's ratios to the anchors, of
// the medians and of each run's own trio. TRAINER is another trainer binary to measure in place
// of the one built here. Run it on a display (Xvfb or a desktop) or with QT_QPA_PLATFORM=offscreen.
#include "StartupMeasure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TSeries
{
    std::vector<double> ms, cpuMs, kb;
    void add(const TStartupRun& run)
    {
        ms.push_back(run.ms);
        cpuMs.push_back(run.cpuMs);
        kb.push_back(double(run.peakKb));
    }
};

// "trainer 80.1 [70.2-95.3], label and button 60.2 [...], ratio 1.33 (runs 1.20-1.45; target
// <= 1.3: met)"
void Report(const char* what, const char* unit, const std::vector<double>& ours,
            const std::vector<double>& anchor, const char* anchorName, double target)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / anchor[i]);
    std::sort(ratios.begin(), ratios.end());
    const double ratio = Median(ours) / Median(anchor);
    std::printf("  %-9s trainer %.1f %s [%.1f-%.1f], %s %.1f %s [%.1f-%.1f]: ratio %.2f (each "
                "run's: median %.2f, middle half %.2f-%.2f)",
                what, Median(ours), unit, *std::min_element(ours.begin(), ours.end()),
                *std::max_element(ours.begin(), ours.end()), anchorName, Median(anchor), unit,
                *std::min_element(anchor.begin(), anchor.end()),
                *std::max_element(anchor.begin(), anchor.end()), ratio, Median(ratios),
                ratios[ratios.size() / 4], ratios[(ratios.size() * 3) / 4]);
    if (target > 0)
        std::printf("; target <= %.1f: %s", target, ratio <= target ? "met" : "not met");
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // Without a runtime folder every start warns on stderr; one private folder serves them all.
    char runtime[] = "/tmp/bench_startup_XXXXXX";
    const bool ownRuntime = !std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime);
    if (ownRuntime)
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    const std::string trainer = argc > 2 ? argv[2] : TRAINER_PATH;
    struct TProgram
    {
        std::string path;
        std::vector<std::string> arguments;
        TSeries series;
    };
    TProgram programs[3] = {{trainer, {"--bench-startup"}, {}},
                            {LABEL_WINDOW_PATH, {}, {}},
                            {EMPTY_WINDOW_PATH, {}, {}}};
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 3; ++k) {
            TProgram& p = programs[i % 2 ? 2 - k : k];
            TStartupRun run;
            if (!MeasureStartup(p.path, p.arguments, run)) {
                if (ownRuntime)
                    rmdir(runtime);
                std::fprintf(stderr, "bench_startup: %s did not report its window\n",
                             p.path.c_str());
                return 1;
            }
            p.series.add(run);
        }
    }
    const TSeries& t = programs[0].series;
    const TSeries& l = programs[1].series;
    const TSeries& e = programs[2].series;
    std::printf("%d runs of each, alternating; medians [ranges]\n", runs);
    auto mb = [](std::vector<double> kb) {
        for (double& v : kb)
            v /= 1024;
        return kb;
    };
    std::printf("against the window with a label and a button:\n");
    Report("on screen", "ms", t.ms, l.ms, "label and button", 1.3);
    Report("CPU", "ms", t.cpuMs, l.cpuMs, "label and button", 0);
    Report("memory", "MB", mb(t.kb), mb(l.kb), "label and button", 0);
    std::printf("against the empty window:\n");
    Report("on screen", "ms", t.ms, e.ms, "empty", 1.5);
    Report("CPU", "ms", t.cpuMs, e.cpuMs, "empty", 1.6);
    Report("memory", "MB", mb(t.kb), mb(e.kb), "empty", 1.5);
    if (ownRuntime)
        rmdir(runtime);
    return 0;
}

// bench_startup [RUNS]
// Starts trainer --bench-startup and the empty window RUNS times each, alternately, and reports
// the median time from starting the process to its window being on screen, and the median peak
// resident memory at that moment, with the trainer's ratio to the anchor. Run it on a display
// (Xvfb or a desktop) or with QT_QPA_PLATFORM=offscreen.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    double kb = 0;
};

bool RunOnce(const QString& program, const QStringList& arguments, Run& run)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!out.contains("exposed") && process.waitForReadyRead(20000))
        out += process.readAllStandardOutput();
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(20000);
    out += process.readAllStandardOutput();
    static const QRegularExpression hwm(QStringLiteral("VmHWM (\\d+) kB"));
    const auto match = hwm.match(QString::fromUtf8(out));
    if (!match.hasMatch())
        return false;
    run.kb = match.captured(1).toDouble();
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    std::vector<double> trainerMs, trainerKb, emptyMs, emptyKb;
    for (int i = 0; i < runs; ++i) {
        Run t, e;
        if (!RunOnce(QStringLiteral(TRAINER_PATH), {QStringLiteral("--bench-startup")}, t) ||
            !RunOnce(QStringLiteral(EMPTY_WINDOW_PATH), {}, e)) {
            std::fprintf(stderr, "bench_startup: a run did not report its window\n");
            return 1;
        }
        trainerMs.push_back(t.ms);
        trainerKb.push_back(t.kb);
        emptyMs.push_back(e.ms);
        emptyKb.push_back(e.kb);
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

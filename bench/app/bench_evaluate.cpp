// Evaluate against muparser on the same exercise-style texts, in one run, with the ratio.

#include "uPostfix.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <muParser.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// A few hand-written problems, then every order of four digits with every choice of three
// signs between them, as the fast-calculation exercise builds its answers.
QStringList exerciseTexts()
{
    QStringList texts = {QStringLiteral("1+2*3-4"),    QStringLiteral("(1+2)*(3-4)/5"),
                         QStringLiteral("8/(3-3)"),    QStringLiteral("7/2*2"),
                         QStringLiteral("1-(2-3)*4"),  QStringLiteral("-3*2+10/4"),
                         QStringLiteral("((2+3))*-2"), QStringLiteral("12+3*-4-5")};
    std::string digits = "1234";
    const char signs[] = "+-*/";
    do {
        for (int pattern = 0; pattern < 64; ++pattern) {
            QString text;
            for (int k = 0; k < 4; ++k) {
                text += QLatin1Char(digits[k]);
                if (k < 3) {
                    text += QLatin1Char(signs[(pattern >> (2 * k)) & 3]);
                }
            }
            texts.append(text);
        }
    } while (std::next_permutation(digits.begin(), digits.end()));
    return texts;
}

const QStringList& texts()
{
    static const QStringList list = exerciseTexts();
    return list;
}

void BM_Evaluate(benchmark::State& state)
{
    const QStringList& list = texts();
    for (auto _ : state) {
        for (const QString& text : list) {
            bool divByZero = false;
            int errorCode = 0;
            benchmark::DoNotOptimize(Evaluate(text, divByZero, errorCode));
        }
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_Evaluate);

void BM_Muparser(benchmark::State& state)
{
    std::vector<std::string> list;
    for (const QString& text : texts()) {
        list.push_back(text.toStdString());
    }
    mu::Parser parser;
    for (auto _ : state) {
        for (const std::string& text : list) {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(list.size()));
}
BENCHMARK(BM_Muparser);

// Prints the usual table, then our time over the anchor's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                m_times[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ours = m_times.find("BM_Evaluate");
        const auto anchor = m_times.find("BM_Muparser");
        if (ours != m_times.end() && anchor != m_times.end() && anchor->second > 0) {
            char line[128];
            std::snprintf(
                line, sizeof line,
                "Evaluate / muparser time: %.2fx (target <= 3x), %zu texts per iteration\n",
                ours->second / anchor->second, std::size_t(texts().size()));
            GetOutputStream() << line << std::flush;
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

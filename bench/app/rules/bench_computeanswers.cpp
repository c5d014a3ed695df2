// ComputeAnswers for four different digits: 24 orders times 28 sign patterns, 672 evaluations,
// run each time exercise 3 starts a game, before its screen is shown. Target: under 1 ms.

#include "uTask3Rules.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ComputeAnswersFourDigits(benchmark::State& state)
{
    TTask3Rules rules;
    rules.Digits = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4")};
    rules.Level = 4;
    for (auto _ : state) {
        rules.ComputeAnswers();
        benchmark::DoNotOptimize(rules.Answers.size());
    }
    state.counters["answers"] = double(rules.Answers.size());
}
BENCHMARK(BM_ComputeAnswersFourDigits)->Unit(benchmark::kMicrosecond);

// The same with digits that give most answers, to show the spread.
void BM_ComputeAnswersDigits(benchmark::State& state)
{
    TTask3Rules rules;
    const QString digits = QString::number(state.range(0));
    for (const QChar d : digits)
        rules.Digits.append(QString(d));
    rules.Level = int(digits.size());
    for (auto _ : state) {
        rules.ComputeAnswers();
        benchmark::DoNotOptimize(rules.Answers.size());
    }
    state.counters["answers"] = double(rules.Answers.size());
}
BENCHMARK(BM_ComputeAnswersDigits)
    ->Arg(23)
    ->Arg(353)
    ->Arg(9876)
    ->Arg(1357)
    ->Unit(benchmark::kMicrosecond);

// Everything but the evaluations: the orders, the patterns and the 672 texts. The difference to
// the first benchmark is the evaluator's share.
void BM_OrdersAndPatternsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList orders;
        Permutations(QStringLiteral("1234"), orders);
        QStringList patterns;
        SignPatterns(QStringLiteral("+-*/"), 3, patterns);
        qsizetype length = 0;
        QString text;
        for (const QString& order : std::as_const(orders)) {
            for (const QString& pattern : std::as_const(patterns)) {
                text.clear();
                for (qsizetype j = 0; j < order.size(); ++j) {
                    text += order.at(j);
                    if (j < pattern.size())
                        text += pattern.at(j);
                }
                length += text.size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_OrdersAndPatternsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

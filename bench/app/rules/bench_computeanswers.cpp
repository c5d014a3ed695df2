// ComputeAnswers for four different digits: 24 orders times 28 sign patterns, 672 evaluations,
// run each time exercise 3 starts a game. Its anchor is the floor: the same 672 expressions
// computed in a direct loop through the program's own 15-digit number text, collecting the
// answers the same way. Target: within 1.3x of the floor.

#include "BenchMedians.h"
#include "DirectLoop.h"
#include "uTask3Rules.h"

#include <cmath>

namespace {

QStringList DigitList(const QString& digits)
{
    QStringList list;
    for (const QChar d : digits)
        list.append(QString(d));
    return list;
}

// The orders and patterns are made once, outside the clock: they depend only on the digits.
std::vector<TDirectExpression> Expressions(const QString& digits)
{
    QStringList orders;
    Permutations(digits, orders);
    QStringList patterns;
    SignPatterns(QStringLiteral("+-*/"), int(digits.size()) - 1, patterns);
    return DirectExpressions(orders, patterns);
}

// The answers as ComputeAnswers collects them.
QStringList DirectAnswers(const std::vector<TDirectExpression>& expressions)
{
    QStringList answers;
    for (const TDirectExpression& e : expressions) {
        const long double v = DirectValue(e);
        if (v > 0 && v < 101 && v == std::ceil(v))
            answers.append(QString::number(int(v)));
    }
    answers.sort(Qt::CaseSensitive);
    answers.removeDuplicates();
    return answers;
}

void BM_ComputeAnswersFourDigits(benchmark::State& state)
{
    TTask3Rules rules;
    rules.Digits = DigitList(QStringLiteral("1234"));
    rules.Level = 4;
    for (auto _ : state) {
        rules.ComputeAnswers();
        benchmark::DoNotOptimize(rules.Answers.size());
    }
    state.counters["answers"] = double(rules.Answers.size());
}

void BM_DirectLoopFloor(benchmark::State& state)
{
    const auto expressions = Expressions(QStringLiteral("1234"));
    TTask3Rules rules;
    rules.Digits = DigitList(QStringLiteral("1234"));
    rules.ComputeAnswers();
    if (DirectAnswers(expressions) != rules.Answers || expressions.size() != 672)
        state.SkipWithError("the floor does not give ComputeAnswers' answers");
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectAnswers(expressions).size());
    state.counters["expressions"] = double(expressions.size());
}

BENCHMARK(BM_ComputeAnswersFourDigits)->Unit(benchmark::kMicrosecond)->Apply(WithRange);
BENCHMARK(BM_DirectLoopFloor)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

// Other digits, to show the spread.
void BM_ComputeAnswersDigits(benchmark::State& state)
{
    TTask3Rules rules;
    const QString digits = QString::number(state.range(0));
    rules.Digits = DigitList(digits);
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

// The 672 texts alone, as ComputeAnswers builds them in one buffer from the orders and sign
// patterns it makes once per count of digits; the rest of its time is the evaluator's and the
// collecting of the answers.
void BM_TextsOnly(benchmark::State& state)
{
    QStringList orders;
    Permutations(QStringLiteral("1234"), orders);
    QStringList patterns;
    SignPatterns(QStringLiteral("+-*/"), 3, patterns);
    QString text;
    for (auto _ : state) {
        qsizetype length = 0;
        for (const QString& order : std::as_const(orders)) {
            for (const QString& pattern : std::as_const(patterns)) {
                text.resize(order.size() + pattern.size());
                QChar* out = text.data();
                for (qsizetype j = 0; j < order.size(); ++j) {
                    *out++ = order.at(j);
                    if (j < pattern.size())
                        *out++ = pattern.at(j);
                }
                length += text.size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_TextsOnly)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

} // namespace

int main(int argc, char** argv)
{
    TMedianReporter reporter;
    RunInterleaved(argc, argv, reporter);
    std::printf("\n");
    PrintRatio("ComputeAnswers, 4 digits / direct-loop floor",
               reporter.figure("BM_ComputeAnswersFourDigits"),
               reporter.figure("BM_DirectLoopFloor"), "us", 1.3);
    const TBenchFigure all = reporter.figure("BM_ComputeAnswersFourDigits");
    const TBenchFigure prep = reporter.figure("BM_TextsOnly");
    if (all.valid() && prep.valid())
        std::printf("of ComputeAnswers' median, building the texts: %.1f us (%.0f%%)\n",
                    prep.median, 100 * prep.median / all.median);
    benchmark::Shutdown();
    return 0;
}

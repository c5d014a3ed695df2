// ComputeAnswers for four different digits: 24 orders times 64 sign patterns, 1536 expressions,
// judged exactly, each time exercise 3 starts a game. Its anchor is the floor: the same 1536
// expressions computed exactly in a direct loop over ready-made digits and signs, collecting
// the answers in the same order. Target: within 1.3x of the floor.

#include "BenchMedians.h"
#include "DirectLoop.h"
#include "uPostfix.h"
#include "uTask3Rules.h"

#include <algorithm>
#include <array>
#include <bitset>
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
std::vector<TDirectExpression> Expressions(const QString& digits, QStringList* texts = nullptr)
{
    QStringList orders;
    Permutations(digits, orders);
    QStringList patterns;
    SignPatterns(QStringLiteral("+-*/"), int(digits.size()) - 1, patterns);
    return DirectExpressions(orders, patterns, texts);
}

// The numbers 1..100 in the order of their texts, made once outside the clock.
std::array<int, 100> TextOrder()
{
    std::array<int, 100> numbers{};
    for (int n = 1; n <= 100; ++n)
        numbers[size_t(n - 1)] = n;
    std::sort(numbers.begin(), numbers.end(),
              [](int a, int b) { return QString::number(a) < QString::number(b); });
    return numbers;
}

// The answers as ComputeAnswers gives them: whole values 1 to 100, sorted as text.
QStringList DirectAnswers(const std::vector<TDirectExpression>& expressions,
                          const std::array<int, 100>& textOrder)
{
    std::bitset<101> made;
    for (const TDirectExpression& e : expressions) {
        qint64 num = 0, den = 1;
        if (DirectExactValue(e, num, den) && num > 0 && num % den == 0 && num / den <= 100)
            made.set(size_t(num / den));
    }
    QStringList answers;
    for (const int n : textOrder) {
        if (made.test(size_t(n)))
            answers.append(QString::number(n));
    }
    return answers;
}

void BM_ComputeAnswersFourDigits(benchmark::State& state)
{
    TTask3Rules rules;
    rules.setDigits(DigitList(QStringLiteral("1234")));
    for (auto _ : state) {
        rules.ComputeAnswers();
        benchmark::DoNotOptimize(rules.Answers().size());
    }
    state.counters["answers"] = double(rules.Answers().size());
}

void BM_DirectLoopFloor(benchmark::State& state)
{
    const auto expressions = Expressions(QStringLiteral("1234"));
    const auto textOrder = TextOrder();
    TTask3Rules rules;
    rules.setDigits(DigitList(QStringLiteral("1234")));
    rules.ComputeAnswers();
    if (DirectAnswers(expressions, textOrder) != rules.Answers() || expressions.size() != 1536)
        state.SkipWithError("the floor does not give ComputeAnswers' answers");
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectAnswers(expressions, textOrder).size());
    state.counters["expressions"] = double(expressions.size());
}

BENCHMARK(BM_ComputeAnswersFourDigits)->Unit(benchmark::kMicrosecond)->Apply(WithRange);
BENCHMARK(BM_DirectLoopFloor)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

// Other digits, to show the spread.
void BM_ComputeAnswersDigits(benchmark::State& state)
{
    TTask3Rules rules;
    const QString digits = QString::number(state.range(0));
    rules.setDigits(DigitList(digits));
    for (auto _ : state) {
        rules.ComputeAnswers();
        benchmark::DoNotOptimize(rules.Answers().size());
    }
    state.counters["answers"] = double(rules.Answers().size());
}
BENCHMARK(BM_ComputeAnswersDigits)
    ->Arg(23)
    ->Arg(353)
    ->Arg(9876)
    ->Arg(1357)
    ->Arg(8982)
    ->Unit(benchmark::kMicrosecond);

// The same 1536 texts through the staged 15-digit evaluator, which ComputeAnswers no longer
// uses: what judging through number texts would cost.
void BM_StagedEvaluator(benchmark::State& state)
{
    QStringList texts;
    Expressions(QStringLiteral("1234"), &texts);
    for (auto _ : state) {
        int whole = 0;
        for (const QString& text : std::as_const(texts)) {
            bool divByZero = false;
            int errorCode = 0;
            const long double v = Evaluate(text, divByZero, errorCode);
            whole += v > 0 && v < 101 && v == std::ceil(v);
        }
        benchmark::DoNotOptimize(whole);
    }
}
BENCHMARK(BM_StagedEvaluator)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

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
    const TBenchFigure staged = reporter.figure("BM_StagedEvaluator");
    if (all.valid() && staged.valid())
        std::printf("the same expressions through the staged evaluator: %.1f us (%.1fx)\n",
                    staged.median, staged.median / all.median);
    benchmark::Shutdown();
    return 0;
}

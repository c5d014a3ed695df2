// Evaluate against two anchors in one run: muparser outside, on the same exercise-style texts,
// and inside the floor: the exercise's expressions of four digits computed in a direct loop
// through the program's own 15-digit number text, which Evaluate cannot beat while it works on
// the text. Target: within 1.3x of the floor.

#include "BenchMedians.h"
#include "DirectLoop.h"
#include "uPostfix.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <muParser.h>
#include <string>

namespace {

// A few hand-written problems, then every order of four digits with every choice of three
// signs between them, as the fast-calculation exercise builds its answers.
QStringList exerciseTexts(bool handWritten)
{
    QStringList texts;
    if (handWritten)
        texts = QStringList{QStringLiteral("1+2*3-4"),    QStringLiteral("(1+2)*(3-4)/5"),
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
    static const QStringList list = exerciseTexts(true);
    return list;
}

// The expressions of four digits alone, as texts and as the floor reads them.
const QStringList& digitTexts()
{
    static const QStringList list = exerciseTexts(false);
    return list;
}

std::vector<TDirectExpression> digitExpressions()
{
    std::vector<TDirectExpression> list;
    for (const QString& text : digitTexts()) {
        TDirectExpression e;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i % 2 == 0)
                e.digits.push_back(text.at(i).digitValue());
            else
                e.signs += text.at(i);
        }
        list.push_back(std::move(e));
    }
    return list;
}

void EvaluateAll(benchmark::State& state, const QStringList& list)
{
    for (auto _ : state) {
        for (const QString& text : list) {
            bool divByZero = false;
            int errorCode = 0;
            benchmark::DoNotOptimize(Evaluate(text, divByZero, errorCode));
        }
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}

void BM_Evaluate(benchmark::State& state)
{
    EvaluateAll(state, texts());
}
BENCHMARK(BM_Evaluate)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

void BM_EvaluateDigits(benchmark::State& state)
{
    EvaluateAll(state, digitTexts());
}
BENCHMARK(BM_EvaluateDigits)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

void BM_DirectLoopFloor(benchmark::State& state)
{
    const std::vector<TDirectExpression> list = digitExpressions();
    // The floor must compute what Evaluate computes, or it is no floor.
    for (size_t i = 0; i < list.size(); ++i) {
        bool divByZero = false;
        int errorCode = 0;
        if (Evaluate(digitTexts().at(qsizetype(i)), divByZero, errorCode) != DirectValue(list[i]))
            state.SkipWithError("the floor differs from Evaluate");
    }
    for (auto _ : state) {
        for (const TDirectExpression& e : list)
            benchmark::DoNotOptimize(DirectValue(e));
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(list.size()));
}
BENCHMARK(BM_DirectLoopFloor)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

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
BENCHMARK(BM_Muparser)->Unit(benchmark::kMicrosecond)->Apply(WithRange);

} // namespace

int main(int argc, char** argv)
{
    TMedianReporter reporter;
    RunInterleaved(argc, argv, reporter);
    std::printf("\n");
    PrintRatio("Evaluate / muparser, all texts", reporter.figure("BM_Evaluate"),
               reporter.figure("BM_Muparser"), "us", 3);
    PrintRatio("Evaluate / direct-loop floor, the exercise's four-digit texts",
               reporter.figure("BM_EvaluateDigits"), reporter.figure("BM_DirectLoopFloor"), "us",
               1.3);
    std::printf("%lld texts in all, %lld of four digits, per iteration\n",
                static_cast<long long>(texts().size()),
                static_cast<long long>(digitTexts().size()));
    benchmark::Shutdown();
    return 0;
}

// Number text both ways, on the kinds of values the evaluator passes through its token list:
// small whole numbers, halves and quarters, thirds and other repeating fractions, negatives.

#include "Convert.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<long double> wholeValues()
{
    std::vector<long double> values;
    for (int k = -50; k <= 3000; k += 7)
        values.push_back(k);
    return values;
}

// What dividing and multiplying the digits 1..9 gives: the bulk of it not whole.
std::vector<long double> mixedValues()
{
    std::vector<long double> values;
    for (int a = 1; a <= 9; ++a) {
        for (int b = 1; b <= 9; ++b) {
            values.push_back(static_cast<long double>(a) / b);
            values.push_back(static_cast<long double>(a) * b - 10);
            values.push_back(static_cast<long double>(a) / b / 7 - a);
        }
    }
    return values;
}

// Large and tiny values that take the exponent form.
std::vector<long double> exponentValues()
{
    return {1.5e20L, -2.5e-9L, 1234567890123456.0L, 1e15L, 0.000001234L, 6.02e23L, 1.6e-19L};
}

QStringList textsOf(const std::vector<long double>& values)
{
    QStringList texts;
    for (const long double v : values)
        texts.append(FloatToStr(v));
    return texts;
}

void runFloatToStr(benchmark::State& state, const std::vector<long double>& values)
{
    for (auto _ : state) {
        for (const long double v : values)
            benchmark::DoNotOptimize(FloatToStr(v));
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(values.size()));
}

void runStrToFloat(benchmark::State& state, const QStringList& texts)
{
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(StrToFloat(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void BM_FloatToStrWhole(benchmark::State& state)
{
    runFloatToStr(state, wholeValues());
}
BENCHMARK(BM_FloatToStrWhole);

void BM_FloatToStrMixed(benchmark::State& state)
{
    runFloatToStr(state, mixedValues());
}
BENCHMARK(BM_FloatToStrMixed);

void BM_FloatToStrExponent(benchmark::State& state)
{
    runFloatToStr(state, exponentValues());
}
BENCHMARK(BM_FloatToStrExponent);

void BM_StrToFloatWhole(benchmark::State& state)
{
    runStrToFloat(state, textsOf(wholeValues()));
}
BENCHMARK(BM_StrToFloatWhole);

void BM_StrToFloatMixed(benchmark::State& state)
{
    runStrToFloat(state, textsOf(mixedValues()));
}
BENCHMARK(BM_StrToFloatMixed);

void BM_StrToFloatExponent(benchmark::State& state)
{
    runStrToFloat(state, textsOf(exponentValues()));
}
BENCHMARK(BM_StrToFloatExponent);

// Readable and unreadable operands as the tokens hold them, blanks included.
void BM_TryStrToFloat(benchmark::State& state)
{
    QStringList texts = textsOf(mixedValues());
    texts << QStringLiteral(" 12") << QStringLiteral("3 ") << QStringLiteral("+4")
          << QStringLiteral("3+") << QStringLiteral("*4") << QStringLiteral("")
          << QStringLiteral("1E") << QStringLiteral("--2");
    qsizetype readable = 0;
    for (auto _ : state) {
        for (const QString& text : std::as_const(texts)) {
            long double value = 0;
            readable += TryStrToFloat(text, value) ? 1 : 0;
            benchmark::DoNotOptimize(value);
        }
    }
    benchmark::DoNotOptimize(readable);
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_TryStrToFloat);

// One operation of the evaluator: read two operands, combine, write the result back.
void BM_ReadComputeWrite(benchmark::State& state)
{
    const QStringList texts = textsOf(mixedValues());
    for (auto _ : state) {
        for (qsizetype k = 1; k < texts.size(); ++k)
            benchmark::DoNotOptimize(
                FloatToStr(StrToFloat(texts.at(k - 1)) / StrToFloat(texts.at(k))));
    }
    state.SetItemsProcessed(state.iterations() * (texts.size() - 1));
}
BENCHMARK(BM_ReadComputeWrite);

} // namespace

BENCHMARK_MAIN();

// Opening an archive of N entries and looking every name up, beside a QHash of the same names
// that is given the same normalisation of each query as the archive applies (lower case, "\\"
// separators), so that both sides fold the same names. The lookups must stay O(1): the same
// time per name for every N, and within 2x the normalising hash. The bare hash, queried with the
// names as they come, is printed as well.

#include "DatPack.h"
#include "PakWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

struct Fixture
{
    QString file;
    QStringList names[2]; // as stored; as a structure file may write them ("Dat/Part_1/...")
};

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

const Fixture& fixture(int count)
{
    static std::map<int, Fixture> made;
    auto it = made.find(count);
    if (it != made.end())
        return it->second;
    Fixture f;
    std::vector<PakInput> files;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("dat\\part_%1\\page_%2.html").arg(i % 97).arg(i);
        files.push_back({name, QByteArray("<p>") + QByteArray::number(i) + "</p>", i % 2 == 0});
        f.names[0].append(name);
        f.names[1].append(QStringLiteral("Dat/Part_%1/Page_%2.HTML").arg(i % 97).arg(i));
    }
    QByteArray bytes;
    QString error;
    if (!BuildArchive(files, bytes, &error))
        qFatal("%s", qPrintable(error));
    f.file = scratch().filePath(QStringLiteral("bench_%1.dat").arg(count));
    QFile out(f.file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(f.file));
    return made.emplace(count, std::move(f)).first->second;
}

void BM_OpenArchive(benchmark::State& state)
{
    const Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenArchive(f.file));
    CloseArchive();
}

void BM_FindEntry(benchmark::State& state)
{
    const Fixture& f = fixture(int(state.range(0)));
    const QStringList& names = f.names[state.range(1)];
    if (!OpenArchive(f.file) || FindEntry(names.last()) != names.size() - 1)
        state.SkipWithError("archive did not open");
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(FindEntry(name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
    CloseArchive();
}

// The stored names as keys of their own, as any index has: sharing the queries' memory would
// flatter the anchor.
QHash<QString, int> StoredIndex(const Fixture& f)
{
    QHash<QString, int> hash;
    const QStringList& stored = f.names[0];
    for (int i = 0; i < stored.size(); ++i)
        hash.insert(QString(stored[i].constData(), stored[i].size()), i);
    return hash;
}

// The stored form of a name, folded into a buffer that is reused, as a careful index would.
void FoldInto(QString& key, const QString& name)
{
    key.resize(name.size());
    QChar* out = key.data();
    const QChar* in = name.constData();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = in[i].unicode();
        out[i] = c == u'/'                ? QChar(u'\\')
                 : c >= u'A' && c <= u'Z' ? QChar(char16_t(c + (u'a' - u'A')))
                 : c < 0x80               ? in[i]
                                          : in[i].toLower();
    }
}

// The anchor: each query folded to the stored form, then looked up.
void BM_QHashLookup(benchmark::State& state)
{
    const Fixture& f = fixture(int(state.range(0)));
    const QStringList& names = f.names[state.range(1)];
    const QHash<QString, int> hash = StoredIndex(f);
    QString key;
    FoldInto(key, names.last());
    if (hash.value(key, -1) != names.size() - 1)
        state.SkipWithError("the normalised name is not found");
    for (auto _ : state) {
        for (const QString& name : names) {
            FoldInto(key, name);
            benchmark::DoNotOptimize(hash.value(key, -1));
        }
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

// The names as they come, without folding: for mixed-case names this finds nothing, and only
// shows the bare cost of a lookup.
void BM_QHashBare(benchmark::State& state)
{
    const Fixture& f = fixture(int(state.range(0)));
    const QStringList& names = f.names[state.range(1)];
    const QHash<QString, int> hash = StoredIndex(f);
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(hash.value(name, -1));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

BENCHMARK(BM_OpenArchive)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEntry)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QHashLookup)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QHashBare)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Keeps the time per name of every lookup run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (run.run_type == Run::RT_Iteration && items != run.counters.end())
                perName[run.benchmark_name()] = 1e9 / items->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perName; // ns per looked-up name
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %-22s %14s %16s %7s %14s\n", "entries", "names", "FindEntry ns",
                "normalising ns", "ratio", "bare hash ns");
    for (const int n : {1000, 10000, 100000}) {
        for (const int mode : {0, 1}) {
            const std::string args = std::to_string(n) + "/" + std::to_string(mode);
            const auto ours = reporter.perName.find("BM_FindEntry/" + args);
            const auto hash = reporter.perName.find("BM_QHashLookup/" + args);
            const auto bare = reporter.perName.find("BM_QHashBare/" + args);
            if (ours == reporter.perName.end() || hash == reporter.perName.end() ||
                bare == reporter.perName.end())
                continue;
            std::printf("%8d %-22s %14.1f %16.1f %6.2fx %14.1f\n", n,
                        mode == 0 ? "as stored" : "mixed case, \"/\"", ours->second, hash->second,
                        ours->second / hash->second, bare->second);
        }
    }
    std::printf("target: FindEntry <= 2x the normalising hash at 10000 entries\n");
    benchmark::Shutdown();
    return 0;
}

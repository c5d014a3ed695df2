// Building a structure file of N objects against QUiLoader building a .ui file with the same
// widgets, in one run. Prints both ratios and how each grows from 1 000 to 10 000 objects.
// Both time the build only, up to every widget constructed and hidden: tearing the screen down
// is left out of the clock, after the deferred events of the new widgets were delivered (as an
// event loop would have done), so that neither side pays Qt's cost of dropping thousands of
// pending events one widget at a time.
#include "PakIniFile.h"
#include "PlatformStubs.h"
#include "skApplication.h"
#include "skForm.h"
#include "skRegistry.h"
#include "skUseStract.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUiLoader>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Groups of ten: a panel with three labels, three buttons and three edit boxes. Every tenth
// panel is top-level, the others sit in the panel before them, so panels nest ten deep.
int PanelOf(int group)
{
    return group % 10 == 0 ? -1 : group - 1;
}

QString Structure(int objects)
{
    QString text = QStringLiteral("[f]\ntype=form\nwidth=800\nheight=600\n");
    const char* kinds[3] = {"label", "button", "edit_box"};
    for (int g = 0; g < objects / 10; ++g) {
        const int parent = PanelOf(g);
        text +=
            QStringLiteral("[p%1]\ntype=panel\nmaster=%2\nleft=4\ntop=4\nwidth=300\nheight=200\n")
                .arg(g)
                .arg(parent < 0 ? QStringLiteral("f") : QStringLiteral("p%1").arg(parent));
        for (int i = 0; i < 9; ++i)
            text += QStringLiteral("[o%1_%2]\ntype=%3\nmaster=p%1\nleft=%4\ntop=%5\nwidth=80\n"
                                   "height=20\ncaption=Текст %2\n")
                        .arg(g)
                        .arg(i)
                        .arg(QLatin1String(kinds[i % 3]))
                        .arg(10 + (i % 3) * 90)
                        .arg(30 + (i / 3) * 25);
    }
    return text;
}

QByteArray UiFile(int objects)
{
    auto rect = [](int x, int y, int w, int h) {
        return QStringLiteral("<property name=\"geometry\"><rect><x>%1</x><y>%2</y><width>%3"
                              "</width><height>%4</height></rect></property>")
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(h);
    };
    const char* classes[3] = {"QLabel", "QPushButton", "QLineEdit"};
    QString ui = QStringLiteral("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" "
                                "name=\"Form\">") +
                 rect(0, 0, 800, 600);
    const int groups = objects / 10;
    for (int g = 0; g < groups; ++g) {
        ui +=
            QStringLiteral("<widget class=\"QFrame\" name=\"p%1\">").arg(g) + rect(4, 4, 300, 200);
        for (int i = 0; i < 9; ++i) {
            ui += QStringLiteral("<widget class=\"%1\" name=\"o%2_%3\">")
                      .arg(QLatin1String(classes[i % 3]))
                      .arg(g)
                      .arg(i) +
                  rect(10 + (i % 3) * 90, 30 + (i / 3) * 25, 80, 20);
            // An edit box takes no caption: its text stays empty, as the builder's does.
            if (i % 3 != 2)
                ui += QStringLiteral("<property name=\"text\"><string>Текст %1</string></property>")
                          .arg(i);
            ui += QStringLiteral("</widget>");
        }
        // Close the panels whose nesting chain ends here.
        if ((g + 1) % 10 == 0 || g + 1 == groups)
            for (int depth = g % 10; depth >= 0; --depth)
                ui += QStringLiteral("</widget>");
    }
    ui += QStringLiteral("</widget></ui>");
    return ui.toUtf8();
}

// What a build made, to see that both sides make the same: labels, buttons, edit boxes with
// their texts, panels and how deep they nest.
QString Census(const QWidget* root)
{
    // Panels are the frames named p<group>; labels are frames too, named o<group>_<i>.
    auto isPanel = [](const QWidget* w) {
        return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) &&
               w->objectName().startsWith(QLatin1Char('p'));
    };
    int labels = 0, buttons = 0, edits = 0, panels = 0, texts = 0, deepest = 0;
    const auto all = root->findChildren<QWidget*>();
    for (const QWidget* w : all) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            ++labels;
            texts += !label->text().isEmpty();
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            ++buttons;
            texts += !button->text().isEmpty();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            ++edits;
            texts += !edit->text().isEmpty();
        } else if (isPanel(w)) {
            ++panels;
            int depth = 1;
            for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                depth += isPanel(up);
            deepest = std::max(deepest, depth);
        }
    }
    return QStringLiteral("%1 panels nested %2 deep, %3 labels, %4 buttons, %5 edit boxes, "
                          "%6 texts")
        .arg(panels)
        .arg(deepest)
        .arg(labels)
        .arg(buttons)
        .arg(edits)
        .arg(texts);
}

void BM_Builder(benchmark::State& state)
{
    const QString text = Structure(int(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<TSkForm>();
        auto builder = std::make_unique<TSkStract>(form.get(), QStringLiteral("struct_bench.txt"));
        builder->LoadStructureText(text);
        builder->AttachForm();
        benchmark::DoNotOptimize(builder->objects().size());
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        builder.reset();
        form.reset();
        state.ResumeTiming();
    }
}

// The part of BM_Builder that reads the structure text into the INI file.
void BM_IniText(benchmark::State& state)
{
    const QString text = Structure(int(state.range(0)));
    for (auto _ : state) {
        TPakIniFile ini;
        ini.SetText(text);
        benchmark::DoNotOptimize(ini.SectionExists(QStringLiteral("f")));
    }
}

void BM_UiLoader(benchmark::State& state)
{
    const QByteArray ui = UiFile(int(state.range(0)));
    QUiLoader loader;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(ui);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<QWidget> widget(loader.load(&buffer));
        benchmark::DoNotOptimize(widget.get());
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        widget.reset();
        state.ResumeTiming();
    }
}

// Repeated, and compared by the medians, so that a busy machine moves the ratios less.
BENCHMARK(BM_Builder)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_IniText)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_UiLoader)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// Keeps every benchmark's median time per iteration, to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")
                times[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    ScopedPlatform platform;
    TSkRegistry registry;
    RegisterSkinControl(registry);
    registry.freeze();
    registry.install();
    // The repetitions of all four run shuffled, so that a machine busy for a while slows both
    // sides alike instead of one of them.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    {
        TSkForm form;
        TSkStract builder(&form, QStringLiteral("struct_bench.txt"));
        builder.LoadStructureText(Structure(1000));
        QUiLoader loader;
        QBuffer buffer;
        buffer.setData(UiFile(1000));
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<QWidget> widget(loader.load(&buffer));
        std::printf("builder:   %s\nQUiLoader: %s\n", qPrintable(Census(&form)),
                    qPrintable(Census(widget.get())));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const char* name) { return reporter.times[name]; };
    const double b1 = t("BM_Builder/1000"), b10 = t("BM_Builder/10000");
    const double u1 = t("BM_UiLoader/1000"), u10 = t("BM_UiLoader/10000");
    if (b1 > 0 && u1 > 0 && b10 > 0 && u10 > 0) {
        std::printf(
            "builder / QUiLoader (medians): %.2fx at 1000, %.2fx at 10000 (target <= 1.5x)\n",
            b1 / u1, b10 / u10);
        std::printf("growth 1000 -> 10000: builder %.1fx, QUiLoader %.1fx (linear = 10x)\n",
                    b10 / b1, u10 / u1);
        const double i1 = t("BM_IniText/1000"), i10 = t("BM_IniText/10000");
        if (i1 > 0 && i10 > 0)
            std::printf("of the builder's time, reading the INI text: %.0f%% at 1000, %.0f%% at "
                        "10000\n",
                        100 * i1 / b1, 100 * i10 / b10);
    }
    if (!platform.dialogs.texts().isEmpty())
        std::printf("builder messages: %s\n",
                    platform.dialogs.texts().constFirst().toUtf8().constData());
    benchmark::Shutdown();
    return 0;
}

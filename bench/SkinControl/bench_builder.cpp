// Building a structure file of N objects with the program's skin against QUiLoader building a
// .ui file with the same widgets (our control classes, made by the loader) under the same style
// sheet, and against making the same widgets directly in C++, in one run. Prints the ratios and
// how each grows from 1 000 to 10 000 objects.
// Every side is timed up to its screen built and shown: every widget constructed, polished with
// the sheet and laid out, the deferred events of the show delivered, as the first frame of a real
// screen needs. A side that leaves polishing to the show cannot look cheaper than it is, and the
// check line before the run counts the polished widgets of each side to prove it. Painting is left
// out: the three sides paint the same widgets. Tearing the screen down is left out of the clock,
// so that no side pays Qt's cost of dropping thousands of pending events one widget at a time.
#include "BenchMedians.h"
#include "Cp1251.h"
#include "DatPack.h"
#include "PakIniFile.h"
#include "PlatformStubs.h"
#include "controls/TSkButton.h"
#include "controls/TSkEditBox.h"
#include "controls/TSkLabel.h"
#include "controls/TSkPanel.h"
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
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Groups of ten: a panel with three labels, three buttons and three edit boxes. Every tenth
// panel is top-level, the others sit in the panel before them, so panels nest ten deep.
int PanelOf(int group)
{
    return group % 10 == 0 ? -1 : group - 1;
}

// The program's own skin, read from the sources.
QString SkinPath()
{
    return QStringLiteral(TRAINER_SKIN_PATH);
}

QString Structure(int objects)
{
    QString text = QStringLiteral("[f]\ntype=form\nwidth=800\nheight=600\nskin=") + SkinPath() +
                   QStringLiteral("*default\n");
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
    // The theme object the builder gives every themed control ("default"), as a dynamic property.
    const QString theme =
        QStringLiteral("<property name=\"theme\" stdset=\"0\"><string>default</string></property>");
    const char* classes[3] = {"TSkLabel", "TSkButton", "TSkEditBox"};
    const bool themed[3] = {true, true, false};
    QString ui = QStringLiteral("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" "
                                "name=\"Form\">") +
                 rect(0, 0, 800, 600);
    const int groups = objects / 10;
    for (int g = 0; g < groups; ++g) {
        ui += QStringLiteral("<widget class=\"TSkPanel\" name=\"p%1\">").arg(g) +
              rect(4, 4, 300, 200) + theme;
        for (int i = 0; i < 9; ++i) {
            ui += QStringLiteral("<widget class=\"%1\" name=\"o%2_%3\">")
                      .arg(QLatin1String(classes[i % 3]))
                      .arg(g)
                      .arg(i) +
                  rect(10 + (i % 3) * 90, 30 + (i / 3) * 25, 80, 20);
            if (themed[i % 3])
                ui += theme;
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
    int labels = 0, buttons = 0, edits = 0, panels = 0, deepest = 0;
    int labelTexts = 0, buttonTexts = 0, editTexts = 0;
    const auto all = root->findChildren<QWidget*>();
    for (const QWidget* w : all) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            ++labels;
            labelTexts += !label->text().isEmpty();
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            ++buttons;
            buttonTexts += !button->text().isEmpty();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            ++edits;
            editTexts += !edit->text().isEmpty();
        } else if (isPanel(w)) {
            ++panels;
            int depth = 1;
            for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                depth += isPanel(up);
            deepest = std::max(deepest, depth);
        }
    }
    return QStringLiteral("%1 panels nested %2 deep, %3 labels, %4 buttons, %5 edit boxes, "
                          "texts on %6 labels, %7 buttons and %8 edit boxes")
        .arg(panels)
        .arg(deepest)
        .arg(labels)
        .arg(buttons)
        .arg(edits)
        .arg(labelTexts)
        .arg(buttonTexts)
        .arg(editTexts);
}

// Shows a built screen as the first frame needs it: polished, laid out, the show's events handled.
void Show(QWidget& screen)
{
    screen.show();
    QCoreApplication::sendPostedEvents();
}

// How many of a screen's widgets (itself included) the style has polished.
QString Polished(const QWidget& root)
{
    const auto all = root.findChildren<QWidget*>();
    qsizetype polished = root.testAttribute(Qt::WA_WState_Polished) ? 1 : 0;
    for (const QWidget* w : all)
        polished += w->testAttribute(Qt::WA_WState_Polished);
    return QStringLiteral("%1 of %2 widgets polished").arg(polished).arg(all.size() + 1);
}

void BM_Builder(benchmark::State& state)
{
    const QString text = Structure(int(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<TSkForm>();
        auto builder = std::make_unique<TSkStract>(form.get(), QStringLiteral("struct_bench.txt"));
        builder->LoadStructureText(text);
        builder->AttachForm();
        Show(*form);
        benchmark::DoNotOptimize(builder->objects().size());
        state.PauseTiming();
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

// Makes our control classes where the .ui file names them.
class TControlLoader : public QUiLoader
{
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* w = nullptr;
        if (className == QLatin1String("TSkPanel"))
            w = new TSkPanel(parent);
        else if (className == QLatin1String("TSkLabel"))
            w = new TSkLabel(parent);
        else if (className == QLatin1String("TSkButton"))
            w = new TSkButton(parent);
        else if (className == QLatin1String("TSkEditBox"))
            w = new TSkEditBox(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        w->setObjectName(name);
        return w;
    }
};

// The sheet as the builder reads it.
const QString& SkinSheet()
{
    static const QString sheet = DecodeText(LoadBytes(SkinPath()));
    return sheet;
}

std::unique_ptr<QWidget> LoadUi(QUiLoader& loader, const QByteArray& ui)
{
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> widget(loader.load(&buffer));
    // A label shows its caption again at every resize and style change, so the text property
    // alone would be wiped by the show: hand it over as the builder's "caption" key does.
    const auto labels = widget->findChildren<TSkLabel*>();
    for (TSkLabel* label : labels)
        label->SetCaption(label->text());
    widget->setStyleSheet(SkinSheet());
    Show(*widget);
    return widget;
}

// The same screen made in C++ without any file: the floor both loaders are measured against.
std::unique_ptr<QWidget> BuildDirect(int objects)
{
    auto root = std::make_unique<QWidget>();
    root->setGeometry(0, 0, 800, 600);
    const QString theme = QStringLiteral("default");
    std::vector<QWidget*> panels;
    for (int g = 0; g < objects / 10; ++g) {
        const int parent = PanelOf(g);
        auto* panel = new TSkPanel(parent < 0 ? root.get() : panels[size_t(parent)]);
        panel->setObjectName(QStringLiteral("p%1").arg(g));
        panel->setGeometry(4, 4, 300, 200);
        panel->setProperty("theme", theme);
        panels.push_back(panel);
        for (int i = 0; i < 9; ++i) {
            const QString name = QStringLiteral("o%1_%2").arg(g).arg(i);
            const QString caption = QStringLiteral("Текст %1").arg(i);
            QWidget* w = nullptr;
            switch (i % 3) {
            case 0: {
                auto* label = new TSkLabel(panel);
                label->SetCaption(caption);
                label->setProperty("theme", theme);
                w = label;
                break;
            }
            case 1: {
                auto* button = new TSkButton(panel);
                button->setText(caption);
                button->setProperty("theme", theme);
                w = button;
                break;
            }
            default:
                w = new TSkEditBox(panel);
                break;
            }
            w->setObjectName(name);
            w->setGeometry(10 + (i % 3) * 90, 30 + (i / 3) * 25, 80, 20);
        }
    }
    root->setStyleSheet(SkinSheet());
    Show(*root);
    return root;
}

void BM_Direct(benchmark::State& state)
{
    const int objects = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<QWidget> widget = BuildDirect(objects);
        benchmark::DoNotOptimize(widget.get());
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
}

void BM_UiLoader(benchmark::State& state)
{
    const QByteArray ui = UiFile(int(state.range(0)));
    TControlLoader loader;
    for (auto _ : state) {
        std::unique_ptr<QWidget> widget = LoadUi(loader, ui);
        benchmark::DoNotOptimize(widget.get());
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
}

// Repeated, and compared by the medians, so that a busy machine moves the ratios less; enough
// repetitions to tell growth from noise.
BENCHMARK(BM_Builder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(WithRange);
BENCHMARK(BM_IniText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(WithRange);
BENCHMARK(BM_UiLoader)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(WithRange);
BENCHMARK(BM_Direct)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(WithRange);

// Growth from 1 000 to 10 000 objects against linear (10x), with the spread the repetitions
// allow: the slowest small build against the fastest large one and the other way round.
void PrintGrowth(const char* what, const TBenchFigure& small, const TBenchFigure& large)
{
    if (!small.valid() || !large.valid())
        return;
    const double growth = large.median / small.median;
    const double off = growth / 10 - 1;
    std::printf("growth 1000 -> 10000, %s: %.2fx (linear = 10x; extremes %.1f-%.1fx): %+.0f%% "
                "from linear, %s\n",
                what, growth, large.min / small.max, large.max / small.min, 100 * off,
                std::abs(off) <= 0.1 ? "linear within 10%" : "not linear within 10%");
}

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
    if (SkinSheet().isEmpty()) {
        std::fprintf(stderr, "bench_builder: no skin at %s\n", qPrintable(SkinPath()));
        return 1;
    }
    {
        TSkForm form;
        TSkStract builder(&form, QStringLiteral("struct_bench.txt"));
        builder.LoadStructureText(Structure(1000));
        builder.AttachForm();
        Show(form);
        TControlLoader loader;
        std::unique_ptr<QWidget> widget = LoadUi(loader, UiFile(1000));
        std::unique_ptr<QWidget> direct = BuildDirect(1000);
        std::printf("builder:   %s; %s\nQUiLoader: %s; %s\ndirect:    %s; %s\n",
                    qPrintable(Census(&form)), qPrintable(Polished(form)),
                    qPrintable(Census(widget.get())), qPrintable(Polished(*widget)),
                    qPrintable(Census(direct.get())), qPrintable(Polished(*direct)));
        // Both sides styled alike: the same sheet reaches the same kind of widget.
        const auto* ours = form.findChild<TSkButton*>(QStringLiteral("o0_1"));
        const auto* theirs = widget->findChild<TSkButton*>(QStringLiteral("o0_1"));
        const auto* plain = direct->findChild<TSkButton*>(QStringLiteral("o0_1"));
        if (ours && theirs && plain)
            std::printf("a button's theme and the text colour its rule gives: builder \"%s\" %s, "
                        "QUiLoader \"%s\" %s, direct \"%s\" %s\n",
                        qPrintable(ours->property("theme").toString()),
                        qPrintable(ours->palette().color(QPalette::ButtonText).name()),
                        qPrintable(theirs->property("theme").toString()),
                        qPrintable(theirs->palette().color(QPalette::ButtonText).name()),
                        qPrintable(plain->property("theme").toString()),
                        qPrintable(plain->palette().color(QPalette::ButtonText).name()));
    }
    TMedianReporter reporter;
    RunInterleaved(argc, argv, reporter);
    std::printf("\n");
    const TBenchFigure b1 = reporter.figure("BM_Builder/1000");
    const TBenchFigure b10 = reporter.figure("BM_Builder/10000");
    const TBenchFigure u1 = reporter.figure("BM_UiLoader/1000");
    const TBenchFigure u10 = reporter.figure("BM_UiLoader/10000");
    PrintRatio("builder / QUiLoader, 1000 objects", b1, u1, "ms", 1.3);
    PrintRatio("builder / QUiLoader, 10000 objects", b10, u10, "ms", 1.3);
    const TBenchFigure d1 = reporter.figure("BM_Direct/1000");
    const TBenchFigure d10 = reporter.figure("BM_Direct/10000");
    PrintRatio("builder / direct C++, 1000 objects", b1, d1, "ms", 0);
    PrintRatio("builder / direct C++, 10000 objects", b10, d10, "ms", 0);
    PrintRatio("QUiLoader / direct C++, 1000 objects", u1, d1, "ms", 0);
    PrintGrowth("builder", b1, b10);
    PrintGrowth("QUiLoader", u1, u10);
    PrintGrowth("direct C++", d1, d10);
    const TBenchFigure i1 = reporter.figure("BM_IniText/1000");
    const TBenchFigure i10 = reporter.figure("BM_IniText/10000");
    if (i1.valid() && i10.valid() && b1.valid() && b10.valid())
        std::printf("of the builder's time, reading the INI text: %.0f%% at 1000, %.0f%% at "
                    "10000\n",
                    100 * i1.median / b1.median, 100 * i10.median / b10.median);
    if (!platform.dialogs.texts().isEmpty())
        std::printf("builder messages: %s\n",
                    platform.dialogs.texts().constFirst().toUtf8().constData());
    benchmark::Shutdown();
    return 0;
}

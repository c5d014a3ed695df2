// The bar chart: its data files, the scale of its bars, their texts, the keys in their order and
// the numbers it refuses, under a Russian locale.
#include "../ScreenFixture.h"
#include "Convert.h"
#include "DatPack.h"
#include "PakWriter.h"
#include "controls/TskDiagram.h"

#include <QDir>
#include <QImage>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Some tests drive a bare TskDiagram or TPoloska, others build a whole screen from text, where the
// keys act in the order they are written. Data files go into the program folder of the platform
// made for the current test, and messages to the user are read back from that platform's dialogs.
// Qt Test fills a table from a slot ending in _data and then calls its namesake once per row.
class TestSkDiagram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each test and each data row, so the files, messages
    // and open archive of one row do not reach the next.
    void init();
    void cleanup();

    void scaleAndNumbers_data();
    void scaleAndNumbers();
    void barAtMaxSpansTheMargins();
    void heightFollowsTheLines();
    void nothingPositiveShowsNoBar_data();
    void nothingPositiveShowsNoBar();
    void maxKeyCountsOnlyAfterLoad();
    void maxRaisesAtTheNextSizeChange();
    void heightLineAfterLoadResizesBars();
    void repeatedCaptionsKeepTheirOwnNumbers();
    void linesWithoutANumber();
    void unusableNumbers_data();
    void unusableNumbers();
    void barStaysInsideTheControl_data();
    void barStaysInsideTheControl();
    void archiveBeforeDisk();
    void missingFile();
    void linesAreLimited();
    void keysReachTheBars();

private:
    void writeFile(const QString& name, const QByteArray& bytes);
    std::unique_ptr<Screen> screen(const QString& objects);

    // Holds a platform only while a test runs. Screens are built on it, so a test keeps its screen
    // in a local variable, which is gone before cleanup() resets this.
    std::unique_ptr<ScopedPlatform> m_platform;
};

namespace {

// The right edge of a bar, from the control's left edge.
int right(const TPoloska* bar)
{
    // QRect::right() gives the last column inside the rectangle, one less than this sum. The
    // result is the first column past the bar: left 2 and width 144 give 146, so column 145 is
    // still painted and 146 is background.
    return bar->BarRect().left() + bar->BarRect().width();
}

// The image has the widget's own size, so pixel positions in the tests are widget positions. The
// widget need not have been shown: barAtMaxSpansTheMargins() paints one that never was.
QImage render(QWidget& w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    w.render(&image);
    return image;
}

// The match is exact: a shade blended by antialiasing does not count, so for a text colour at
// least one pixel has to be fully covered.
bool hasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// A failure here makes Qt Test skip the tests, which would otherwise fail one by one on texts such
// as "7,5".
void TestSkDiagram::initTestCase()
{
    // main() sets the Russian locale before anything reads it.
    QCOMPARE(DecimalSeparator(), u',');
}

void TestSkDiagram::init()
{
    m_platform = std::make_unique<ScopedPlatform>();
    // LoadFile() is given a name and no archive, so the open archive is state of the whole
    // program. It is set anew for each test, since the program folder is new too.
    OpenArchive(m_platform->system.programFolder() + u"interface.dat"_s); // none: the disk
}

void TestSkDiagram::cleanup()
{
    // The archive that archiveBeforeDisk() opens lies in this platform's folder, so it is closed
    // while the platform still exists.
    CloseArchive();
    m_platform.reset();
}

// Writes a file below the program folder, replacing one of the same name. The name may contain a
// folder, as in "dat/d.txt", which is created first. The file is closed on return, so a load
// straight afterwards reads all its bytes.
void TestSkDiagram::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_platform->system.programFolder() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Puts the given objects on a form called f, which is why they name it as master. Widgets obtained
// through w() belong to the screen and may be used only while the returned pointer is held.
std::unique_ptr<Screen> TestSkDiagram::screen(const QString& objects)
{
    auto s = std::make_unique<Screen>(*m_platform,
                                      u"[f]\ntype=form\nwidth=400\nheight=300\n"_s + objects);
    s->build().show();
    return s;
}

// The rows also vary the line ends: CRLF, LF, and no line end after the last line. Whatever sign
// the file uses, the shown number has the comma of the locale.
void TestSkDiagram::scaleAndNumbers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("written");

    QTest::newRow("decimal comma") << QByteArray("Маша=12\r\nПетя=7,5\r\n") << u"7,5"_s;
    QTest::newRow("decimal point") << QByteArray("Маша=12\nПетя=7.5") << u"7,5"_s;
    QTest::newRow("blanks around") << QByteArray("Маша= 12 \nПетя=\t7,5") << u"7,5"_s;
}

void TestSkDiagram::scaleAndNumbers()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, written);
    writeFile(u"d.txt"_s, content);

    auto s = screen(u"[d]\ntype=diagram\nmaster=f\nwidth=300\nload=d.txt\n"_s);
    auto* d = qobject_cast<TskDiagram*>(s->w(u"d"_s));
    QVERIFY(d);
    QCOMPARE(d->Bars().size(), size_t(2));
    QCOMPARE(d->Max(), 12.0);
    const TPoloska* first = d->Bars()[0];
    const TPoloska* second = d->Bars()[1];
    QCOMPARE(first->Caption(), u"Маша"_s);
    QCOMPARE(second->Value(), 7.5);
    // The scale is the width without both margins, divided by the maximum: (300 - 4) / 12. The
    // right edge is scale times value, counted from the control's edge and not from the bar's left
    // side, so 12 ends at 296 and 7.5 at 185.
    QCOMPARE(right(first), 296);
    QCOMPARE(right(second), 185);
    QCOMPARE(double(right(second)) / right(first), 0.625);
    QCOMPARE(first->NumberText(), u"12"_s);
    QCOMPARE(second->NumberText(), written);
    QVERIFY2(m_platform->dialogs.texts().isEmpty(),
             qPrintable(m_platform->dialogs.texts().join(u'|')));
}

void TestSkDiagram::barAtMaxSpansTheMargins()
{
    TPoloska bar;
    QCOMPARE(bar.size(), QSize(150, 20));
    QCOMPARE(bar.Max(), 100.0);
    bar.SetValue(100);
    bar.Relayout();
    QCOMPARE(bar.BarRect().left(), 2);
    // Across, 150 less two margins of 2 leaves 146. Down, the height of 20 loses the strip of 2
    // and a margin of 2, so the bar ends at 16. The text area begins 5 to the right of the bar's
    // left side.
    QCOMPARE(right(&bar), 146);
    QCOMPARE(bar.BarRect().top(), 2);
    QCOMPARE(bar.BarRect().top() + bar.BarRect().height(), 16); // above margin and strip
    QCOMPARE(bar.TextRect(), QRect(QPoint(7, 2), QPoint(145, 15)));
    QCOMPARE(bar.SeparatorRect(), QRect(0, 18, 150, 2));

    const QImage image = render(bar);
    // Along the bar's top edge, above the texts.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(145, 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(146, 2), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(10, 19), QColor(192, 192, 192));

    // Halves go to the even neighbour: 146 / 4 × 1 = 36.5, × 3 = 109.5.
    bar.SetMax(4);
    bar.SetValue(1);
    bar.Relayout();
    QCOMPARE(right(&bar), 36);
    bar.SetValue(3);
    bar.Relayout();
    QCOMPARE(right(&bar), 110);
}

void TestSkDiagram::heightFollowsTheLines()
{
    TskDiagram d;
    QCOMPARE(d.size(), QSize(300, 200));
    d.Load({u"a=1"_s, u"b=2"_s, u"c=3"_s});
    QCOMPARE(d.height(), 60);
    // Bars are stacked without gaps, 20 high each, so the third starts at 40 and the chart ends at
    // 60.
    QCOMPARE(d.Bars()[2]->geometry(), QRect(0, 40, 300, 20));
    // Loading again replaces the bars.
    d.Load({u"a=1"_s});
    QCOMPARE(d.Bars().size(), size_t(1));
    // Counting the children shows that the old bars are destroyed by the time Load() returns, not
    // merely dropped from the list.
    QCOMPARE(d.findChildren<TPoloska*>().size(), 1);
    QCOMPARE(d.height(), 20);
}

void TestSkDiagram::nothingPositiveShowsNoBar_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("negative") << QStringList{u"a=-3"_s, u"b=-0,5"_s};
    QTest::newRow("zero and negative") << QStringList{u"a=0"_s, u"b=-1"_s};
}

// The maximum starts from 0 and not from the first number, so with -3 and -0,5 it stays 0. The
// scale is then 0 as well, instead of the result of a division by zero.
void TestSkDiagram::nothingPositiveShowsNoBar()
{
    QFETCH(QStringList, lines);
    TskDiagram d;
    d.SetMax(50); // forgotten by the load
    d.Load(lines);
    d.show();
    QCOMPARE(d.Max(), 0.0);
    for (const TPoloska* bar : d.Bars()) {
        QCOMPARE(bar->Scale(), 0.0);
        QVERIFY(bar->BarRect().isEmpty());
    }
    QVERIFY(!hasColour(render(d), Qt::red));
}

// A load sets the maximum to the largest number in its data, so a max key read earlier is lost.
// Read later, it raises the maximum of the chart and of each bar already made.
void TestSkDiagram::maxKeyCountsOnlyAfterLoad()
{
    writeFile(u"d.txt"_s, "a=12\nb=7,5\n");
    auto s = screen(u"[before]\ntype=diagram\nmaster=f\nmax=100\nload=d.txt\n"
                    u"[after]\ntype=diagram\nmaster=f\nload=d.txt\nmax=100\n"_s);
    auto* before = qobject_cast<TskDiagram*>(s->w(u"before"_s));
    auto* after = qobject_cast<TskDiagram*>(s->w(u"after"_s));
    QVERIFY(before && after);
    QCOMPARE(before->Max(), 12.0);
    QCOMPARE(before->Bars()[0]->Max(), 12.0);
    QCOMPARE(after->Max(), 100.0);
    QCOMPARE(after->Bars()[0]->Max(), 100.0);
    QCOMPARE(after->Bars()[1]->Max(), 100.0);
}

void TestSkDiagram::maxRaisesAtTheNextSizeChange()
{
    TskDiagram d;
    // Qt holds back resize events of a hidden widget until it is shown. The chart is shown first
    // so that the resize below reaches the bars at once.
    d.show();
    d.Load({u"a=12"_s, u"b=6"_s});
    QCOMPARE(right(d.Bars()[0]), 296);
    d.SetMax(5); // below the maximum: ignored
    QCOMPARE(d.Max(), 12.0);
    d.SetMax(100);
    QCOMPARE(right(d.Bars()[0]), 296); // not before the bars change size
    d.resize(200, d.height());
    QCOMPARE(right(d.Bars()[0]), 24); // 196 / 100 × 12 = 23.52
    QCOMPARE(right(d.Bars()[1]), 12); // 11.76
}

// The key changes the height and place of bars already made, but the chart was sized by the load:
// 2 × 20 = 40, while the bars now reach down to 60. With the keys the other way round, the load
// counts 2 × 30 = 60.
void TestSkDiagram::heightLineAfterLoadResizesBars()
{
    writeFile(u"d.txt"_s, "a=1\nb=2\n");
    auto s = screen(u"[d]\ntype=diagram\nmaster=f\nload=d.txt\nheight_line=30\n"_s);
    auto* d = qobject_cast<TskDiagram*>(s->w(u"d"_s));
    QVERIFY(d);
    QCOMPARE(d->LineHeight(), 30);
    QCOMPARE(d->Bars()[0]->height(), 30);
    QCOMPARE(d->Bars()[1]->y(), 30);
    QCOMPARE(d->height(), 40); // the chart keeps the height of its load
    QVERIFY(d->isVisible());
    QCOMPARE(d->Bars()[1]->SeparatorRect(), QRect(0, 28, d->width(), 2));

    // Before the load, the bars are made that high and the chart fits them; a hidden chart
    // stays hidden through its load.
    auto s2 = screen(u"[d]\ntype=diagram\nmaster=f\nvisible=false\nheight_line=30\nload=d.txt\n"_s);
    auto* d2 = qobject_cast<TskDiagram*>(s2->w(u"d"_s));
    QVERIFY(d2);
    QCOMPARE(d2->Bars()[1]->geometry(), QRect(0, 30, d2->width(), 30));
    QCOMPARE(d2->height(), 60);
    QVERIFY(d2->isHidden());
}

// Numbers belong to their lines and are not looked up by caption. A lookup for "first" would give
// the third bar 3 instead of 5, and one that ignores case would give the second bar 3 instead of
// 9.
void TestSkDiagram::repeatedCaptionsKeepTheirOwnNumbers()
{
    TskDiagram d;
    d.Load({u"first=3"_s, u"FIRST=9"_s, u"first=5"_s});
    QCOMPARE(d.Max(), 9.0);
    QCOMPARE(d.Bars()[0]->NumberText(), u"3"_s);
    QCOMPARE(d.Bars()[1]->NumberText(), u"9"_s);
    QCOMPARE(d.Bars()[2]->NumberText(), u"5"_s);
    QCOMPARE(d.Bars()[1]->Caption(), u"FIRST"_s);
}

void TestSkDiagram::linesWithoutANumber()
{
    TskDiagram d;
    // The line is split at its first "=", so "two=1=2" has the text "1=2", which is no number.
    // Such lines still get a bar, with value 0 and no message, and the lines after them are read
    // as usual.
    d.Load({u"=4"_s, u"no sign"_s, u"text=abc"_s, u"empty="_s, u"two=1=2"_s, u"x=2"_s});
    QCOMPARE(d.Bars().size(), size_t(6));
    QCOMPARE(d.Max(), 4.0);
    // A line without "=" has no caption and no number of its own, and takes none from "=4".
    QCOMPARE(d.Bars()[1]->Caption(), QString());
    for (int i : {1, 2, 3, 4})
        QCOMPARE(d.Bars()[size_t(i)]->Value(), 0.0);
    QCOMPARE(d.Bars()[5]->Value(), 2.0);
    QVERIFY(m_platform->dialogs.texts().isEmpty());
}

// Two outcomes are kept apart: a number that is read but too large for the chart is reported,
// while text the converter cannot read counts as 0 in silence. Both 1e999 and 1e99999 are beyond a
// double, yet they fall on different sides.
void TestSkDiagram::unusableNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("reported");
    QTest::newRow("1e308") << u"1e308"_s << true;
    QTest::newRow("-1e308") << u"-1e308"_s << true;
    QTest::newRow("beyond a double") << u"1e999"_s << true;
    QTest::newRow("twenty digits") << u"100000000000000000000"_s << true;
    QTest::newRow("1e16, with a comma") << u"1,0e16"_s << true;
    // The converter reads these as no number at all: 0 like any other text.
    QTest::newRow("beyond any float") << u"1e99999"_s << false;
    QTest::newRow("NaN") << u"NaN"_s << false;
    QTest::newRow("INF") << u"INF"_s << false;
}

void TestSkDiagram::unusableNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, reported);
    writeFile(u"d.txt"_s, (u"big="_s + number + u"\nbig2="_s + number + u"\nsmall=3\n"_s).toUtf8());
    auto s = screen(u"[d]\ntype=diagram\nmaster=f\nload=d.txt\n"_s);
    auto* d = qobject_cast<TskDiagram*>(s->w(u"d"_s));
    QVERIFY(d);
    QCOMPARE(d->Bars().size(), size_t(3));
    QCOMPARE(d->Bars()[0]->Value(), 0.0);
    QCOMPARE(d->Bars()[1]->Value(), 0.0);
    QCOMPARE(d->Max(), 3.0);
    QCOMPARE(right(d->Bars()[2]), d->width() - 4);
    // One message for the whole file, naming the lines.
    const QStringList texts = m_platform->dialogs.texts();
    QCOMPARE(texts.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(texts[0].contains(u"d.txt"_s) && texts[0].contains(u"в строках 1, 2,"_s),
                 qPrintable(texts[0]));
}

// The limits are the bar's left side at 2 and the control's full width of 150, not the 146 where a
// value equal to the maximum ends. In the second row the scale is 146 / 1e-300 = 1.46e302, and
// times 1e300 that is infinite, so the edge has to be limited before it becomes an integer.
void TestSkDiagram::barStaysInsideTheControl_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("value far above the maximum") << 1.0 << 1e300 << 150;
    QTest::newRow("scale times value overflows") << 1e-300 << 1e300 << 150;
    QTest::newRow("value far below zero") << 1.0 << -1e300 << 2;
    QTest::newRow("infinite value") << 1.0 << qInf() << 150;
    QTest::newRow("minus infinity") << 1.0 << -qInf() << 2;
    QTest::newRow("not a number") << 1.0 << qQNaN() << 2;
}

void TestSkDiagram::barStaysInsideTheControl()
{
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, expected);
    TPoloska bar;
    bar.SetMax(max);
    bar.SetValue(value);
    bar.Relayout();
    QCOMPARE(bar.BarRect().left(), 2);
    QCOMPARE(right(&bar), expected);
    // A chart takes no such number at all.
    TskDiagram d;
    // AddBar() still makes the bar but stores 0 in it, and the maximum stays 0.
    QCOMPARE(d.AddBar(u"x"_s, value)->Value(), 0.0);
    QCOMPARE(d.Max(), 0.0);
}

// The same name exists in both places with different contents, so the caption tells which one was
// read. The entry is built with "/" and loaded with "\", which shows that either separator finds
// it.
void TestSkDiagram::archiveBeforeDisk()
{
    writeFile(u"dat/d.txt"_s, "disk=1\n");
    QByteArray archive;
    QString error;
    QVERIFY2(
        BuildArchive({{ArchiveEntryName(u"dat/d.txt"_s), "archive=5\r\n", true}}, archive, &error),
        qPrintable(error));
    writeFile(u"interface.dat"_s, archive);
    QVERIFY(OpenArchive(m_platform->system.programFolder() + u"interface.dat"_s));

    TskDiagram d;
    d.LoadFile(u"dat\\d.txt"_s);
    QCOMPARE(d.Bars().size(), size_t(1));
    QCOMPARE(d.Bars()[0]->Caption(), u"archive"_s);
    QCOMPARE(d.Max(), 5.0);
}

// A load that finds no file gives one message and leaves the chart without bars.
void TestSkDiagram::missingFile()
{
    auto s =
        screen(u"[d]\ntype=diagram\nmaster=f\nload=none.txt\n[after]\ntype=label\nmaster=f\n"_s);
    auto* d = qobject_cast<TskDiagram*>(s->w(u"d"_s));
    QVERIFY(d);
    QVERIFY(s->w(u"after"_s)); // the screen goes on
    QVERIFY(d->Bars().empty());
    const QStringList texts = m_platform->dialogs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(u"Не найден файл"_s) && texts[0].contains(u"none.txt"_s),
             qPrintable(texts[0]));
}

// The file has 500 lines too many. They get no bars and do not count for the maximum either: it is
// 999, from line n999, and not 1499. The cut is reported once, with the limit in the text.
void TestSkDiagram::linesAreLimited()
{
    QByteArray content;
    for (int i = 0; i < TskDiagram::MaxLines + 500; ++i)
        content += "n" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    writeFile(u"many.txt"_s, content);
    TskDiagram d;
    d.LoadFile(u"many.txt"_s);
    QCOMPARE(d.Bars().size(), size_t(TskDiagram::MaxLines));
    QCOMPARE(d.Bars().back()->Caption(), u"n999"_s);
    QCOMPARE(d.Max(), 999.0);
    const QStringList texts = m_platform->dialogs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(u"1000"_s), qPrintable(texts[0]));

    // Exactly as many lines as allowed say nothing.
    m_platform->dialogs.clear();
    QStringList lines;
    for (int i = 0; i < TskDiagram::MaxLines; ++i)
        lines << u"x=1"_s;
    d.Load(lines);
    QCOMPARE(d.Bars().size(), size_t(TskDiagram::MaxLines));
    QVERIFY(m_platform->dialogs.texts().isEmpty());
}

void TestSkDiagram::keysReachTheBars()
{
    writeFile(u"d.txt"_s, "a=10\nb=5\n");
    auto s = screen(u"[d]\ntype=diagram\nmaster=f\nwidth=200\nhint=Ответы\n"
                    u"color_polosa=#00FF00\ncolor_separat=#0000FF\nmargin=4\nseparate=3\n"
                    u"font_caption=DejaVu Sans*12*#FFFF00*b\nload=d.txt\n"
                    u"font_number=**#000000\n"_s);
    auto* d = qobject_cast<TskDiagram*>(s->w(u"d"_s));
    QVERIFY(d);
    QVERIFY2(s->stract->buildErrors().isEmpty(), qPrintable(s->stract->buildErrors().join(u'|')));
    QCOMPARE(d->toolTip(), u"Ответы"_s);
    const TPoloska* bar = d->Bars()[0];
    QCOMPARE(bar->BarColor(), QColor(Qt::green));
    QCOMPARE(bar->SeparatorColor(), QColor(Qt::blue));
    QCOMPARE(bar->Margin(), 4);
    QCOMPARE(bar->SeparatorHeight(), 3);
    // The margin of 4 is taken off on both sides: 200 - 8 = 192.
    QCOMPARE(right(bar), d->width() - 8);
    QCOMPARE(bar->CaptionFont().Font.pointSize(), 12);
    QVERIFY(bar->CaptionFont().Font.bold());
    QCOMPARE(bar->CaptionFont().Color, QColor(Qt::yellow));
    // The number font came after the load: the bars share the chart's font and have it too;
    // the part the key left out stays.
    QCOMPARE(bar->NumberFont().Color, QColor(Qt::black));
    QCOMPARE(bar->NumberFont().Font.family(), u"DejaVu Sans"_s);
    const QImage image = render(*d);
    QCOMPARE(image.pixelColor(5, 8), QColor(Qt::green));
    QCOMPARE(image.pixelColor(5, 19), QColor(Qt::blue));
    QVERIFY(hasColour(image, Qt::yellow));
}

// The locale is set before the application object, because Qt takes over the environment's locale
// when that is constructed. Fixed 96 dpi keeps font sizes in pixels independent of the screen. The
// control types are registered, and the registry frozen and installed, before a test builds a
// screen from their names.
int main(int argc, char** argv)
{
    // The number texts are those of a Russian user.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TSkRegistry registry;
    RegisterSkinControl(registry);
    registry.freeze();
    registry.install();
    TestSkDiagram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skdiagram.moc"

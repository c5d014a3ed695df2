#include "Errors.h"
#include "GridHtml.h"
#include "HtmlFixture.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "ScreenFixture.h"
#include "SkTestMain.h"
#include "TSkGrid.h"
#include "TskHtmlGrid.h"
#include "skRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One table cell line as the table text writes it.
QString Td(const QString& colour, const QString& text, const QString& width = QString())
{
    return u"<td "_s + width + u"bgcolor=\""_s + colour + u"\">"_s + text + u"</td>"_s;
}

const QString Grey = u"#CCCCCC"_s;
const QString White = u"#FFFFFF"_s;
const QString Header = u"<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" "
                       u"cellspacing=\"1\">"_s;

// The one table of a viewer's page: its rows and columns, or (0, 0).
QSize ShownTable(THtmlViewer& viewer)
{
    const QList<QTextFrame*> frames = viewer.document()->rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return {table->columns(), table->rows()};
    }
    return {};
}

// The column numbers of each printed table, read from a grid page's cell lines.
QList<QList<int>> PrintedColumns(const QStringList& page)
{
    QList<QList<int>> tables;
    bool firstRow = false;
    for (const QString& line : page) {
        if (line.startsWith(u"<table"_s)) {
            tables.append(QList<int>());
            firstRow = true;
        } else if (line == u"  </tr>"_s) {
            firstRow = false;
        } else if (firstRow && line.startsWith(u"c"_s)) {
            tables.last() << line.mid(1).toInt();
        }
    }
    return tables;
}

// An archive is always open: a closed one leaves its folder behind for the disk fallback,
// where the next test's structure file would be looked for.
struct GridFixture : HtmlFixture
{
    GridFixture() { pack({{u"placeholder.txt"_s, "x"}}); }
};

struct GridScreen
{
    explicit GridScreen(const QString& keys)
        : screen(f.platform, u"[form]\ntype=form\n[grid]\ntype=grid\nanchor=0 0 400 200\n"_s + keys)
    {
        screen.build();
        grid = GetGrid(*screen.stract, u"grid"_s);
    }
    // Row 0 and column 0 hold their numbers; the other cells "rRcC".
    void fill(int columns, int rows)
    {
        grid->SetColCount(columns);
        grid->SetRowCount(rows);
        for (int c = 0; c < columns; ++c)
            grid->SetCell(c, 0, u"c%1"_s.arg(c));
        for (int r = 1; r < rows; ++r) {
            grid->SetCell(0, r, u"r%1"_s.arg(r));
            for (int c = 1; c < columns; ++c)
                grid->SetCell(c, r, u"r%1c%2"_s.arg(r).arg(c));
        }
    }
    GridFixture f;
    Screen screen;
    TSkGrid* grid = nullptr;
};

} // namespace

// The "grid" object with its printout, the table text of TGridHtml and the "html_grid" panel.
class TestGrids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // TGridHtml
    void tableFile_data();
    void tableFile();
    void tableFileCountNotANumber();
    void tableHeader_data();
    void tableHeader();
    void sizes_data();
    void sizes();
    void coloursStayInTheirAttribute_data();
    void coloursStayInTheirAttribute();
    void rowOutsideTheTable();
    void rowsFromCode();

    // "html_grid"
    void htmlGridFromTableFile();
    void htmlGridFromKeys();
    void htmlGridMissingFile();

    // "grid"
    void gridKeys();
    void printPage();
    void printColumns_data();
    void printColumns();
    void printColours_data();
    void printColours();
    void tooLargeToPrint_data();
    void tooLargeToPrint();
    void printCommand();
    void ownDrawing();
    void missingGrid();
};

void TestGrids::tableFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byRows");
    QTest::addColumn<QStringList>("output");
    const QStringList twoByThree{
        Header,     u"<tr>"_s,    Td(Grey, u"a"_s),  Td(Grey, u"b"_s),       Td(Grey, u"c"_s),
        u"</tr>"_s, u"<tr>"_s,    Td(White, u"d"_s), Td(White, u"&nbsp;"_s), Td(White, u"f"_s),
        u"</tr>"_s, u"</table>"_s};
    QTest::newRow("rows alternate") << u"2#3\na\nb\nc\nd\n\nf\n"_s << true << twoByThree;
    QTest::newRow("CR LF, later lines ignored")
        << u"2#3\r\na\r\nb\r\nc\r\nd\r\n\r\nf\r\nextra\r\n"_s << true << twoByThree;
    QTest::newRow("text after a second #") << u"2#3#note\na\nb\nc\nd\n\nf"_s << true << twoByThree;
    QTest::newRow("columns alternate")
        << u"2#3\na\nb\nc\nd\n\nf\n"_s << false
        << QStringList{
               Header,     u"<tr>"_s,    Td(Grey, u"a"_s), Td(White, u"b"_s),      Td(Grey, u"c"_s),
               u"</tr>"_s, u"<tr>"_s,    Td(Grey, u"d"_s), Td(White, u"&nbsp;"_s), Td(Grey, u"f"_s),
               u"</tr>"_s, u"</table>"_s};
    QTest::newRow("markup kept") << u"1#1\n<b>x</b> &amp; y\n"_s << true
                                 << QStringList{Header, u"<tr>"_s, Td(Grey, u"<b>x</b> &amp; y"_s),
                                                u"</tr>"_s, u"</table>"_s};
    // Each of these leaves the table as it was: empty.
    QTest::newRow("empty file") << QString() << true << QStringList();
    QTest::newRow("too short") << u"2#3\na\nb\nc\nd\n"_s << true << QStringList();
    QTest::newRow("missing count") << u"2\na\nb\n"_s << true << QStringList();
    QTest::newRow("negative rows") << u"-2#-3\na\n"_s << true << QStringList();
    QTest::newRow("negative columns") << u"-1#3\na\nb\nc\n"_s << true << QStringList();
    QTest::newRow("product overflows") << u"65536#65536\na\n"_s << true << QStringList();
    QTest::newRow("largest counts") << u"2147483647#2147483647\na\n"_s << true << QStringList();
    QTest::newRow("more rows than allowed")
        << u"501#1\n"_s + u"x\n"_s.repeated(501) << true << QStringList();
    QTest::newRow("more columns than allowed")
        << u"1#101\n"_s + u"x\n"_s.repeated(101) << true << QStringList();
}

void TestGrids::tableFile()
{
    QFETCH(QString, file);
    QFETCH(bool, byRows);
    QFETCH(QStringList, output);
    TGridHtml table;
    table.SetAlternateByRows(byRows);
    QByteArray bytes = file.toUtf8();
    QBuffer stream(&bytes);
    QVERIFY(stream.open(QIODevice::ReadOnly));
    table.LoadFromStream(stream);
    QCOMPARE(table.BuildHtml(), output);
    QCOMPARE(table.Output(), output);
    QCOMPARE(table.Rows().size(), table.RowCount());
    for (const QStringList& row : table.Rows())
        QCOMPARE(row.size(), table.ColCount());
}

void TestGrids::tableFileCountNotANumber()
{
    TGridHtml table;
    table.SetSize(1, 1);
    QVERIFY_THROWS_EXCEPTION(TError, table.LoadFromLines({u"x#2"_s, u"a"_s, u"b"_s}));
    QVERIFY_THROWS_EXCEPTION(TError, table.LoadFromLines({u"1#y"_s, u"a"_s}));
    QCOMPARE(table.RowCount(), 1);
    QCOMPARE(table.ColCount(), 1);
}

void TestGrids::tableHeader_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("colWidth");
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("tableHeight");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("tag");
    QTest::newRow("column widths win") << 3 << 100 << 50 << 300 << 0 << 1
                                       << u"<table width=\"200\" height=\"100%\" border=\"0\" "
                                          u"cellpadding=\"5\" cellspacing=\"1\">"_s;
    QTest::newRow("column width only") << 3 << 0 << 40 << -1 << -1 << 1
                                       << u"<table width=\"120\" border=\"0\" cellpadding=\"5\" "
                                          u"cellspacing=\"1\">"_s;
    QTest::newRow("no width") << 3 << 0 << 0 << -1 << 0 << 1
                              << u"<table height=\"100%\" border=\"0\" cellpadding=\"5\" "
                                 u"cellspacing=\"1\">"_s;
    QTest::newRow("full width") << 3 << 0 << 0 << 0 << -5 << 1
                                << u"<table width=\"100%\" border=\"0\" cellpadding=\"5\" "
                                   u"cellspacing=\"1\">"_s;
    QTest::newRow("pixels") << 3 << 0 << 0 << 320 << 90 << 3
                            << u"<table width=\"320\" height=\"90\" border=\"0\" cellpadding=\"5\" "
                               u"cellspacing=\"3\">"_s;
}

void TestGrids::tableHeader()
{
    QFETCH(int, columns);
    QFETCH(int, firstWidth);
    QFETCH(int, colWidth);
    QFETCH(int, tableWidth);
    QFETCH(int, tableHeight);
    QFETCH(int, spacing);
    QFETCH(QString, tag);
    TGridHtml table;
    table.SetSize(1, columns);
    table.SetFirstColWidth(firstWidth);
    table.SetColWidth(colWidth);
    table.SetTableWidth(tableWidth);
    table.SetTableHeight(tableHeight);
    table.SetCellSpacing(spacing);
    QCOMPARE(table.TableHeader(), tag);
    QCOMPARE(table.BuildHtml().first(), tag);
}

void TestGrids::sizes_data()
{
    // Keys of an "html_grid" section, and the rows of the table they leave.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<QStringList>>("rows");
    const QStringList blanks{u" "_s, u" "_s};
    QTest::newRow("line then row") << u"line=3\nrow=2\n"_s << QList<QStringList>(3, blanks);
    QTest::newRow("row then line") << u"row=2\nline=3\n"_s << QList<QStringList>(3, blanks);
    QTest::newRow("fewer lines") << u"row=2\nline=5\nline=3\n"_s << QList<QStringList>(3, blanks);
    QTest::newRow("negative") << u"row=2\nline=-4\n"_s << QList<QStringList>();
    QTest::newRow("bounded lines")
        << u"row=1\nline=100000\n"_s << QList<QStringList>(TGridHtml::MaxRowCount, {u" "_s});
    QTest::newRow("bounded rows") << u"line=1\nrow=100000\n"_s
                                  << QList<QStringList>{
                                         QStringList(TGridHtml::MaxColCount, u" "_s)};
}

void TestGrids::sizes()
{
    QFETCH(QString, keys);
    QFETCH(QList<QStringList>, rows);
    GridFixture f;
    Screen screen(f.platform, u"[form]\ntype=form\n[t]\ntype=html_grid\n"_s + keys);
    screen.build();
    auto* grid = screen.stract->Get<TskHtmlGrid>(u"t"_s);
    QVERIFY(grid);
    QCOMPARE(grid->Table().Rows(), rows);
    QCOMPARE(grid->Table().RowCount(), rows.size());
    QCOMPARE(f.platform.dialogs.texts(), QStringList());
}

void TestGrids::coloursStayInTheirAttribute_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("written");
    QTest::newRow("name") << u"red"_s << u"red"_s;
    QTest::newRow("hex") << u"#A0B0C0"_s << u"#A0B0C0"_s;
    QTest::newRow("quote") << u"#FFF\" onclick=\"x"_s << u"#FFFonclickx"_s;
    QTest::newRow("tag") << u"red\"><script>"_s << u"redscript"_s;
    QTest::newRow("apostrophe and blanks") << u"' style='x'"_s << u"stylex"_s;
}

void TestGrids::coloursStayInTheirAttribute()
{
    QFETCH(QString, colour);
    QFETCH(QString, written);
    GridFixture f;
    Screen screen(f.platform, u"[form]\ntype=form\n[t]\ntype=html_grid\nline=2\nrow=1\n"
                              u"color_noteven="_s +
                                  colour + u"\ncolor_even="_s + colour + u"\n"_s);
    screen.build();
    auto* grid = screen.stract->Get<TskHtmlGrid>(u"t"_s);
    QCOMPARE(grid->Table().Output(),
             (QStringList{Header, u"<tr>"_s, Td(written, u" "_s), u"</tr>"_s, u"<tr>"_s,
                          Td(written, u" "_s), u"</tr>"_s, u"</table>"_s}));
}

void TestGrids::rowOutsideTheTable()
{
    ScopedPlatform platform;
    TGridHtml table;
    table.SetSize(2, 3);
    QCOMPARE(table.GetRow(1).size(), 3);
    QVERIFY_THROWS_EXCEPTION(TError, table.GetRow(2));
    QVERIFY_THROWS_EXCEPTION(TError, table.GetRow(-1));
    const QString text = u"Ошибка при обращение к таблице.\r\nСтрока: %1. Размер таблицы: 2,3"_s;
    QCOMPARE(platform.dialogs.texts(), (QStringList{text.arg(2), text.arg(-1)}));
}

void TestGrids::rowsFromCode()
{
    TGridHtml table;
    table.SetRows({{u"1"_s, TGridHtml::EscapeCell(u"3 < 5"_s)}, {u"2"_s}});
    table.SetFirstColWidth(100);
    table.SetColWidth(50);
    QCOMPARE(table.BuildHtml(),
             (QStringList{u"<table width=\"150\" height=\"100%\" border=\"0\" cellpadding=\"5\" "
                          u"cellspacing=\"1\">"_s,
                          u"<tr>"_s, Td(Grey, u"1"_s, u"Width=\"100\" "_s),
                          Td(Grey, u"3 &lt; 5"_s, u"Width=\"50\" "_s), u"</tr>"_s, u"<tr>"_s,
                          Td(White, u"2"_s), Td(White, u"&nbsp;"_s), u"</tr>"_s, u"</table>"_s}));
    table.SetCell(1, 1, u"x"_s);
    table.SetCell(5, 5, u"outside"_s);
    QCOMPARE(table.Cell(1, 1), u"x"_s);
    QCOMPARE(table.Cell(5, 5), QString());
}

void TestGrids::htmlGridFromTableFile()
{
    HtmlFixture f;
    f.pack({{u"dat\\table.txt"_s, u"2#3\na\nb\nc\nd\n\nf\n"_s.toUtf8()}});
    Screen screen(f.platform,
                  u"[form]\ntype=form\n[t]\ntype=html_grid\nanchor=0 0 300 200\n"
                  u"load=dat\\table.txt\nwidth_one_row=100\nwidth_row=50\nwidth_table=700\n"
                  u"size_bordur=3\ncolor_line=false\nfont_name=DejaVu Serif\nfont_size=14\n"_s);
    screen.build();
    auto* grid = screen.stract->Get<TskHtmlGrid>(u"t"_s);
    QVERIFY(grid);
    QCOMPARE(
        grid->Table().Output(),
        (QStringList{u"<table width=\"200\" height=\"100%\" border=\"0\" cellpadding=\"5\" "
                     u"cellspacing=\"3\">"_s,
                     u"<tr>"_s, Td(Grey, u"a"_s, u"Width=\"100\" "_s),
                     Td(White, u"b"_s, u"Width=\"50\" "_s), Td(Grey, u"c"_s, u"Width=\"50\" "_s),
                     u"</tr>"_s, u"<tr>"_s, Td(Grey, u"d"_s), Td(White, u"&nbsp;"_s),
                     Td(Grey, u"f"_s), u"</tr>"_s, u"</table>"_s}));
    QCOMPARE(ShownTable(*grid->Viewer), QSize(3, 2));
    QCOMPARE(grid->Viewer->defFontName(), u"DejaVu Serif"_s);
    QCOMPARE(grid->Viewer->defFontSize(), 14);
    QCOMPARE(grid->Viewer->defBackground(), QColor(Qt::white));
    // Its links raise nothing.
    bool handled = false;
    grid->HotSpotClick(u"$task1"_s, handled);
    QVERIFY(screen.actions.isEmpty());
    QVERIFY(f.platform.dialogs.entries().isEmpty());

    screen.show();
    const QImage image = grid->grab().toImage();
    if (qEnvironmentVariableIsSet("GRID_PICTURES"))
        image.save(qEnvironmentVariable("GRID_PICTURES") + u"/html_grid.png"_s);
}

void TestGrids::htmlGridFromKeys()
{
    GridFixture f;
    Screen screen(f.platform, u"[form]\ntype=form\n[t]\ntype=html_grid\ncenter=true\n"
                              u"row=2\nline=2\ncolor_even=#00FF00\nwidth_table=-1\n"_s);
    screen.build();
    auto* grid = screen.stract->Get<TskHtmlGrid>(u"t"_s);
    QCOMPARE(f.platform.dialogs.texts(), QStringList());
    QVERIFY(grid->Centered());
    QVERIFY(grid->AutoRender());
    const QString header =
        u"<table height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"_s;
    QCOMPARE(grid->Table().Output(),
             (QStringList{header, u"<tr>"_s, Td(Grey, u" "_s), Td(Grey, u" "_s), u"</tr>"_s,
                          u"<tr>"_s, Td(u"#00FF00"_s, u" "_s), Td(u"#00FF00"_s, u" "_s), u"</tr>"_s,
                          u"</table>"_s}));
    // Centred: the table sits inside the centring table.
    const QString html = grid->Viewer->toHtml();
    QCOMPARE(html.count(u"<table"_s), 2);

    // Nothing is shown while AutoRender is off; switching it on shows the table.
    grid->SetAutoRender(false);
    grid->Table().SetSize(0, 0);
    QBuffer empty;
    QVERIFY(empty.open(QIODevice::ReadOnly));
    grid->LoadTable(empty);
    QCOMPARE(grid->Viewer->toHtml().count(u"<table"_s), 2);
    grid->SetCentered(false);
    grid->SetAutoRender(true);
    QVERIFY(grid->Table().Output().isEmpty());
    QCOMPARE(grid->Viewer->toHtml().count(u"<table"_s), 0);
}

void TestGrids::htmlGridMissingFile()
{
    HtmlFixture f;
    f.pack({{u"other.txt"_s, "x"}});
    Screen screen(f.platform, u"[form]\ntype=form\n[t]\ntype=html_grid\nline=1\nrow=1\n"
                              u"load=missing.txt\n"_s);
    screen.build();
    auto* grid = screen.stract->Get<TskHtmlGrid>(u"t"_s);
    // Reported by the archive reader; the table stays as the keys made it.
    QCOMPARE(f.platform.dialogs.entries().size(), 1);
    QVERIFY(f.platform.dialogs.texts().first().contains(u"missing.txt"_s));
    QCOMPARE(grid->Table().Rows(), QList<QStringList>{{u" "_s}});
}

void TestGrids::gridKeys()
{
    GridScreen s(u"font_fix=DejaVu Sans*12*#FF0000*b\nfont_cell=DejaVu Serif*10\n"
                 u"color_noteven=#FFFF00\nwidth_cell=80\nwidth_fix=120\nprint_column=4\n"
                 u"draw_line=false\n"_s);
    TSkGrid* grid = s.grid;
    QVERIFY(grid);
    QCOMPARE(grid->FixedFont().family(), u"DejaVu Sans"_s);
    QCOMPARE(grid->FixedFont().pointSize(), 12);
    QVERIFY(grid->FixedFont().bold());
    QCOMPARE(grid->CellFont().family(), u"DejaVu Serif"_s);
    QCOMPARE(grid->OddColor(), QColor(255, 255, 0));
    QVERIFY(!grid->EvenColor().isValid());
    QVERIFY(!grid->FixedColor().isValid());
    QVERIFY(grid->OwnDrawing());
    QVERIFY(!grid->AlternateByRows());
    QCOMPARE(grid->FirstColWidth(), 120);
    QCOMPARE(grid->PrintColumns(), 4);
    grid->SetColCount(3);
    QCOMPARE(grid->columnWidth(0), 120);
    QCOMPARE(grid->columnWidth(2), 80);
    grid->SetCellWidth(70);
    QCOMPARE(grid->columnWidth(0), 120);
    QCOMPARE(grid->columnWidth(1), 70);

    // Defaults: colours not given, rows alternate, no own drawing.
    GridScreen plain{QString()};
    QVERIFY(!plain.grid->OwnDrawing());
    QVERIFY(plain.grid->AlternateByRows());
    QVERIFY(!plain.grid->OddColor().isValid());
    QCOMPARE(plain.grid->CellFont(), plain.grid->font());
    QVERIFY(s.f.platform.dialogs.entries().isEmpty());
}

void TestGrids::printPage()
{
    GridScreen s(u"color_fix=#C0C0C0\ncolor_noteven=#FF0000\ncolor_even=#FFFFFF\n"_s);
    s.grid->SetColCount(3);
    s.grid->SetRowCount(3);
    s.grid->SetCell(0, 0, u"№"_s);
    s.grid->SetCell(1, 0, u"Игра"_s);
    s.grid->SetCell(2, 0, u"Очки"_s);
    s.grid->SetCell(0, 1, u"1"_s);
    s.grid->SetCell(1, 1, u"3 < 5 & 2"_s);
    s.grid->SetCell(0, 2, u"2"_s);
    s.grid->SetCell(1, 2, u"\"x\""_s);
    s.grid->SetCell(2, 2, u"7"_s);
    auto cell = [](const QString& colour, const QString& text) {
        return QStringList{u"     <td bgcolor=\"#"_s + colour + u"\">"_s, text, u"      </td>"_s};
    };
    QStringList expected{u"<html>"_s, u"<head></head>"_s, u"<body >"_s,
                         u"<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">"_s};
    expected << u"  <tr>"_s << cell(u"C0C0C0"_s, u"№"_s) << cell(u"C0C0C0"_s, u"Игра"_s)
             << cell(u"C0C0C0"_s, u"Очки"_s) << u"  </tr>"_s;
    expected << u"  <tr>"_s << cell(u"C0C0C0"_s, u"1"_s) << cell(u"FF0000"_s, u"3 &lt; 5 &amp; 2"_s)
             << cell(u"FF0000"_s, u"&nbsp;"_s) << u"  </tr>"_s;
    expected << u"  <tr>"_s << cell(u"C0C0C0"_s, u"2"_s) << cell(u"FFFFFF"_s, u"&quot;x&quot;"_s)
             << cell(u"FFFFFF"_s, u"7"_s) << u"  </tr>"_s;
    expected << u"</table><p>"_s << u"</body>"_s << u"</html>"_s;
    QCOMPARE(s.grid->PrintLines(), expected);
}

void TestGrids::printColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("printColumns");
    QTest::addColumn<QList<QList<int>>>("tables");
    QTest::newRow("groups of 4") << 10 << 4
                                 << QList<QList<int>>{{0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}, {0, 9}};
    QTest::newRow("all") << 10 << 0 << QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    QTest::newRow("exact groups") << 5 << 2 << QList<QList<int>>{{0, 1, 2}, {0, 3, 4}};
    QTest::newRow("more than there are") << 3 << 9 << QList<QList<int>>{{0, 1, 2}};
    QTest::newRow("column 0 alone") << 1 << 4 << QList<QList<int>>{{0}};
    QTest::newRow("no columns") << 0 << 0 << QList<QList<int>>{};
}

void TestGrids::printColumns()
{
    QFETCH(int, columns);
    QFETCH(int, printColumns);
    QFETCH(QList<QList<int>>, tables);
    GridScreen s(u"print_column=%1\n"_s.arg(printColumns));
    s.fill(columns, 3);
    const QStringList page = s.grid->PrintLines();
    QCOMPARE(PrintedColumns(page), tables);
    // Every table holds every row.
    QCOMPARE(page.count(u"  <tr>"_s), 3 * tables.size());
}

void TestGrids::printColours_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("colours"); // of row 1 and row 2, columns 0 to 2
    QTest::newRow("by rows") << u"color_fix=#C0C0C0\ncolor_noteven=#FF0000\ncolor_even=#00FF00\n"_s
                             << QStringList{u" bgcolor=\"#C0C0C0\""_s, u" bgcolor=\"#FF0000\""_s,
                                            u" bgcolor=\"#FF0000\""_s, u" bgcolor=\"#C0C0C0\""_s,
                                            u" bgcolor=\"#00FF00\""_s, u" bgcolor=\"#00FF00\""_s};
    QTest::newRow("by columns")
        << u"color_fix=#C0C0C0\ncolor_noteven=#FF0000\ncolor_even=#00FF00\ndraw_line=false\n"_s
        << QStringList{u" bgcolor=\"#C0C0C0\""_s, u" bgcolor=\"#FF0000\""_s,
                       u" bgcolor=\"#00FF00\""_s, u" bgcolor=\"#C0C0C0\""_s,
                       u" bgcolor=\"#FF0000\""_s, u" bgcolor=\"#00FF00\""_s};
    QTest::newRow("not given") << u"color_even=#0000FF\n"_s
                               << QStringList{QString(),
                                              QString(),
                                              QString(),
                                              QString(),
                                              u" bgcolor=\"#0000FF\""_s,
                                              u" bgcolor=\"#0000FF\""_s};
}

void TestGrids::printColours()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, colours);
    GridScreen s(keys);
    s.fill(3, 3);
    QStringList found;
    const QStringList page = s.grid->PrintLines();
    int row = -1;
    for (const QString& line : page) {
        if (line == u"  <tr>"_s)
            ++row;
        else if (row >= 1 && line.startsWith(u"     <td"_s))
            found << line.mid(8, line.size() - 9);
    }
    QCOMPARE(found, colours);
    // Row 0 takes the fixed colour too.
    const QString rowZero = page.at(page.indexOf(u"c1"_s) - 1);
    QCOMPARE(rowZero, u"     <td"_s + colours.first() + u">"_s);
}

void TestGrids::tooLargeToPrint_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("printed");
    QTest::newRow("501 rows") << 2 << 501 << false;
    QTest::newRow("501 columns") << 501 << 2 << false;
    QTest::newRow("500 by 500") << 500 << 500 << true;
}

void TestGrids::tooLargeToPrint()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, printed);
    GridScreen s{QString()};
    s.grid->SetColCount(columns);
    s.grid->SetRowCount(rows);
    int previews = 0;
    s.grid->SetPreviewEntry([&previews](QWidget*, THtmlViewer&) {
        ++previews;
        return true;
    });
    QCOMPARE(s.grid->PrintGrid(), printed);
    QCOMPARE(previews, printed ? 1 : 0);
    QCOMPARE(s.f.platform.dialogs.texts(),
             printed ? QStringList() : QStringList{u"Слишком большая таблица"_s});
    QCOMPARE(s.grid->PrintLines().isEmpty(), !printed);
}

void TestGrids::printCommand()
{
    GridScreen s(u"font_cell=DejaVu Serif*15\n"_s);
    s.fill(3, 2);
    s.grid->SetCell(1, 1, u"3 < 5 & 2"_s);
    QString shown;
    QString fontName;
    int fontSize = 0;
    bool hidden = false;
    QWidget* owner = nullptr;
    s.grid->SetPreviewEntry([&](QWidget* o, THtmlViewer& viewer) {
        shown = viewer.toPlainText();
        fontName = viewer.defFontName();
        fontSize = viewer.defFontSize();
        hidden = viewer.isHidden();
        owner = o;
        return true;
    });
    s.screen.stract->RunAction(u"grid_print*grid"_s);
    QVERIFY(shown.contains(u"3 < 5 & 2"_s));
    QVERIFY(shown.contains(u"r1c2"_s));
    QVERIFY(!shown.contains(u"&nbsp"_s));
    QCOMPARE(fontName, u"DejaVu Serif"_s);
    QCOMPARE(fontSize, 15);
    QVERIFY(hidden);
    QCOMPARE(owner, s.screen.form.get());
    // The hidden viewer is gone with the preview.
    QVERIFY(s.grid->parentWidget()->findChildren<THtmlViewer*>().isEmpty());
}

void TestGrids::ownDrawing()
{
    GridScreen s(u"color_fix=#C0C0C0\ncolor_noteven=#FF0000\ncolor_even=#00FF00\n"
                 u"font_cell=DejaVu Sans*10\nfont_fix=DejaVu Sans*10**b\nwidth_fix=60\n"
                 u"width_cell=90\n"_s);
    s.fill(4, 5);
    s.grid->SetCell(1, 1, u"длинный текст в ячейке"_s);
    s.grid->FitRowHeights();
    QVERIFY(s.grid->rowHeight(1) > s.grid->rowHeight(2));
    s.screen.show();
    s.grid->resize(400, 200);
    const QImage image = s.grid->grab().toImage();
    if (qEnvironmentVariableIsSet("GRID_PICTURES"))
        image.save(qEnvironmentVariable("GRID_PICTURES") + u"/grid.png"_s);
    // A pixel near the lower right corner of a cell, away from its text.
    auto colourAt = [&](int column, int row) {
        const QPoint inViewport(s.grid->columnViewportPosition(column) +
                                    s.grid->columnWidth(column) - 3,
                                s.grid->rowViewportPosition(row) + s.grid->rowHeight(row) - 3);
        return image.pixelColor(s.grid->viewport()->mapTo(s.grid, inViewport));
    };
    QCOMPARE(colourAt(0, 0), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(colourAt(2, 0), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(colourAt(0, 3), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(colourAt(1, 1), QColor(0xFF, 0, 0));
    QCOMPARE(colourAt(2, 2), QColor(0, 0xFF, 0));
    s.grid->SetAlternateByRows(false);
    const QImage byColumns = s.grid->grab().toImage();
    const QPoint cell(s.grid->columnViewportPosition(2) + 2, s.grid->rowViewportPosition(1) + 20);
    QCOMPARE(byColumns.pixelColor(s.grid->viewport()->mapTo(s.grid, cell)), QColor(0, 0xFF, 0));
    QCOMPARE(s.grid->columnWidth(0), 60);
    QCOMPARE(s.grid->columnWidth(3), 90);
}

void TestGrids::missingGrid()
{
    GridScreen s{QString()};
    s.screen.stract->RunAction(u"grid_print*nothing"_s);
    QCOMPARE(s.f.platform.dialogs.entries().size(), 1);
    QVERIFY(s.f.platform.dialogs.texts().first().contains(
        u"GetComponent. Не найден контрол: nothing"_s));
}

namespace {

void RegisterHtml(TSkRegistry& registry)
{
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
}

} // namespace

SK_TEST_MAIN_WITH(TestGrids, RegisterHtml)
#include "tst_grids.moc"

/*
 * Exercises THtmlViewer from the outside: pages go in by file name or as a string, and the checks
 * read back text, current file, history, title, scroll state and printed pages. HtmlFixture
 * supplies the program folder, an archive filled by pack and loose files from writeDisk, so a case
 * decides where a page can be found. Loading and history come first, then links and scrolling,
 * then pages built to overload the layout, and last the paging into a recorder or a printer.
 * Signal and layout counts are taken relative to a point after the set-up loads, so those loads do
 * not disturb them.
 */
#include "Errors.h"
#include "HtmlFixture.h"
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "ScreenFixture.h"
#include "ViewerFixture.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The viewer over QTextBrowser: loads through the archive, its own history, link clicks.
class TestHtmlViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared and pairs them by name: loadPage_data
    // fills a table, then loadPage runs once per row of it. Renaming one of a pair without the
    // other breaks the link.
    void loadPage_data();
    void loadPage();
    void missingPageKeepsTheOld();
    void historyKeepsTwentyNewestFirst();
    void historySteps();
    void picturesAndStyleSheets_data();
    void picturesAndStyleSheets();
    void clickLinks_data();
    void clickLinks();
    void scrollState();
    void hugeLengthsLoad();
    void pagesBeyondBoundsAreRefused_data();
    void pagesBeyondBoundsAreRefused();
    void formatPagesOnce_data();
    void formatPagesOnce();
    void printScaleFitsMoreOnAPage();
};

// The column current is the expected path below the program folder: backslashes turned to slashes
// and the anchor gone, so "dat\\global.html#end" is expected as "dat/global.html".
void TestHtmlViewer::loadPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("text");
    QTest::newRow("from the archive") << "dat\\global.html"
                                      << "dat/global.html"
                                      << "Archive";
    // The test puts this page both in the archive and on the disk with different text, so the text
    // tells which copy was taken.
    QTest::newRow("archive before disk") << "dat/both.html"
                                         << "dat/both.html"
                                         << "Archive both";
    QTest::newRow("from the disk") << "dat\\disk.html"
                                   << "dat/disk.html"
                                   << "Disk";
    // The %1 stands for the program folder, known only once the fixture exists; an absolute name
    // below that folder must still find the archive's copy.
    QTest::newRow("absolute name in the archive") << "%1dat/global.html"
                                                  << "dat/global.html"
                                                  << "Archive";
    QTest::newRow("with an anchor") << "dat\\global.html#end"
                                    << "dat/global.html"
                                    << "Archive";
    // The tags must come back in the plain text: a .txt file is shown as it is written, not read
    // as markup.
    QTest::newRow("plain text") << "dat\\notes.txt"
                                << "dat/notes.txt"
                                << "<b>not bold</b>";
}

void TestHtmlViewer::loadPage()
{
    QFETCH(QString, name);
    QFETCH(QString, current);
    QFETCH(QString, text);
    HtmlFixture f;
    f.pack({{u"dat\\global.html"_s, Page(u"Привет"_s, u"<p>Archive</p><a name=\"end\"></a>"_s)},
            {u"dat\\both.html"_s, Page(u"A"_s, u"<p>Archive both</p>"_s)},
            {u"dat\\notes.txt"_s, "<b>not bold</b>"}});
    f.writeDisk(u"dat/both.html"_s, Page(u"D"_s, u"<p>Disk both</p>"_s));
    f.writeDisk(u"dat/disk.html"_s, Page(u"D"_s, u"<p>Disk</p>"_s));
    THtmlViewer viewer;
    // Only the absolute row holds %1, and QString::arg prints a warning on a string without a
    // place marker, hence the choice.
    viewer.loadFromFile(name.contains(u"%1"_s) ? name.arg(f.folder()) : name);
    QCOMPARE(viewer.currentFile(), f.folder() + current);
    QCOMPARE(viewer.toPlainText().trimmed(), text);
    // The history keeps the anchor although currentFile drops it: for "dat\\global.html#end" the
    // anchor is "#end" and the one entry ends in "dat/global.html#end".
    const QString anchor =
        name.contains(QLatin1Char('#')) ? name.mid(name.indexOf(QLatin1Char('#'))) : QString();
    QCOMPARE(viewer.history(), QStringList{viewer.currentFile() + anchor});
    // Two rows start this way, the plain one and the one with an anchor. The title is Cyrillic, so
    // it also shows that the page's text encoding survives the archive.
    if (name.startsWith(u"dat\\global"_s))
        QCOMPARE(viewer.title(), QStringLiteral("Привет"));
}

// A failed load must leave the viewer as it was: the first page is loaded so that text, file and
// history have something to keep, and the error reaches the caller as an exception, not as a
// dialog.
void TestHtmlViewer::missingPageKeepsTheOld()
{
    HtmlFixture f;
    f.pack({{u"dat\\a.html"_s, Page(u"A"_s, u"first"_s)}});
    THtmlViewer viewer;
    viewer.loadFromFile(u"dat\\a.html"_s);
    // Attached after the first load, so the expected count of 0 speaks of the failing load alone.
    QSignalSpy changes(&viewer, &THtmlViewer::historyChange);
    try {
        viewer.loadFromFile(u"dat\\none.html#x"_s);
        QFAIL("no error for a missing page");
    } catch (const TError& error) {
        // The message carries the name as the caller wrote it, with its backslash, but without the
        // "#x".
        QCOMPARE(error.message(), QStringLiteral("Не найден файл (HtmlView): dat\\none.html"));
    }
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("first"));
    QCOMPARE(viewer.currentFile(), f.folder() + u"dat/a.html"_s);
    QCOMPARE(viewer.history().size(), 1);
    QCOMPARE(changes.count(), 0);
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

// With 25 distinct pages and room for 20, the entries left run from p25 at index 0 down to p6 at
// index 19; p1 to p5 have fallen off the old end. Titles are a parallel list and must be cut to
// the same length.
void TestHtmlViewer::historyKeepsTwentyNewestFirst()
{
    HtmlFixture f;
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 1; i <= 25; ++i)
        files.push_back({u"p%1.html"_s.arg(i), Page(u"T%1"_s.arg(i), u"x"_s)});
    f.pack(files);
    THtmlViewer viewer;
    for (int i = 1; i <= 25; ++i)
        viewer.loadFromFile(u"p%1.html"_s.arg(i));
    QCOMPARE(viewer.history().size(), 20);
    QCOMPARE(viewer.historyTitles().size(), 20);
    QCOMPARE(viewer.history().first(), f.folder() + u"p25.html"_s);
    QCOMPARE(viewer.history().last(), f.folder() + u"p6.html"_s);
    QCOMPARE(viewer.historyTitles().first(), QStringLiteral("T25"));
    QCOMPARE(viewer.historyIndex(), 0);
    // The same page again makes no second entry.
    viewer.loadFromFile(u"p25.html"_s);
    QCOMPARE(viewer.history().size(), 20);
}

// Index 0 is the newest entry, so after the three loads the history reads c, b#top, a. A step
// loads the page again and moves the index; it does not reorder the entries, which is why index 1
// still means b after the step to a.
void TestHtmlViewer::historySteps()
{
    HtmlFixture f;
    f.pack(
        {{u"a.html"_s, Page(u"A"_s, u"page a"_s)}, {u"dat\\b.html"_s, Page(u"B"_s, u"page b"_s)}});
    // This page lies on the disk, not in the archive, so that it can be deleted later to make a
    // step fail.
    f.writeDisk(u"c.html"_s, Page(u"C"_s, u"page c"_s));
    THtmlViewer viewer;
    viewer.loadFromFile(u"a.html"_s);
    viewer.loadFromFile(u"dat\\b.html#top"_s);
    viewer.loadFromFile(u"c.html"_s);
    QSignalSpy changes(&viewer, &THtmlViewer::historyChange);

    viewer.setHistoryIndex(2);
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("page a"));
    QCOMPARE(viewer.historyIndex(), 2);
    QCOMPARE(changes.count(), 1);
    // There are three entries, so 3 is the first index past the end; the signal count below must
    // stay at 1 through these calls.
    for (int index : {2, 3, -1}) {
        viewer.setHistoryIndex(index); // the current one, or outside: nothing
        QCOMPARE(viewer.historyIndex(), 2);
    }
    QCOMPARE(changes.count(), 1);

    viewer.setHistoryIndex(1);
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("page b"));
    QCOMPARE(viewer.currentFile(), f.folder() + u"dat/b.html"_s);

    // A history step to a page that has gone is an error and changes nothing.
    QFile::remove(f.folder() + u"c.html"_s);
    // Index 0 is c.html, just deleted. The index has to stay on b, because the load that follows
    // cuts the history from there.
    QVERIFY_THROWS_EXCEPTION(TError, viewer.setHistoryIndex(0));
    QCOMPARE(viewer.historyIndex(), 1);

    // A new page after going back drops the pages ahead.
    viewer.loadFromFile(u"a.html"_s);
    // The current index was 1, so c at index 0 is dropped and a goes in front of b#top and the old
    // a. The same page may stand twice here, as the two entries are not neighbours.
    QCOMPARE(viewer.history(),
             (QStringList{f.folder() + u"a.html"_s, f.folder() + u"dat/b.html#top"_s,
                          f.folder() + u"a.html"_s}));
    QCOMPARE(viewer.historyTitles(), (QStringList{u"A"_s, u"B"_s, u"A"_s}));
}

// Each picture has its own size, so the size found tells which file was read: 1 by 1 for the GIF,
// 3 by 2 for pic.png, 4 by 4 for disk.png.
void TestHtmlViewer::picturesAndStyleSheets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("beside the page") << "dat\\p.html"
                                     << "css/page.css"
                                     << "img/red.gif" << QSize(1, 1);
    QTest::newRow("up a folder") << "dat\\p.html"
                                 << "../main.css"
                                 << "../pic.png" << QSize(3, 2);
    // Seen from dat, this reference means css/main.css, which the test does not pack; the
    // paragraph must be styled all the same, and the packed sheet of that name is main.css in the
    // program folder. The backslash in the picture's name has to work as a slash.
    QTest::newRow("sheet from the program folder") << "dat\\p.html"
                                                   << "../css/main.css"
                                                   << "img\\red.gif" << QSize(1, 1);
    QTest::newRow("picture from the disk") << "dat\\p.html"
                                           << "css/page.css"
                                           << "disk.png" << QSize(4, 4);
}

void TestHtmlViewer::picturesAndStyleSheets()
{
    QFETCH(QString, page);
    QFETCH(QString, css);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    HtmlFixture f;
    const QByteArray sheet = "p { color: #ff0000; }";
    f.pack(
        {{page, (u"<html><head><link rel=\"StyleSheet\" href=\""_s + css +
                 u"\"></head><body><p>styled<img src=\""_s + picture + u"\"></p></body></html>"_s)
                    .toUtf8()},
         {u"dat\\css\\page.css"_s, sheet},
         {u"main.css"_s, sheet},
         {u"dat\\img\\red.gif"_s, RedGif()},
         {u"pic.png"_s, PngPicture({3, 2}, Qt::green)}});
    f.writeDisk(u"dat/disk.png"_s, PngPicture({4, 4}, Qt::blue));
    THtmlViewer viewer;
    viewer.loadFromFile(page);
    const QTextBlock block = viewer.document()->begin();
    // The sheet is the one source of colour in the page, so red text means that the link was
    // resolved and the sheet applied.
    QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    // The resource is asked for under the name written in the page, not under a resolved path,
    // since that is how the document's picture refers to it.
    const QVariant image = viewer.document()->resource(QTextDocument::ImageResource, QUrl(picture));
    QCOMPARE(image.value<QImage>().size(), size);
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

// The rows differ in who acts on a click: the viewer follows a link to a page, unless the slot
// sets handled. A command, a web address and a film leave the page as it is, with no error.
void TestHtmlViewer::clickLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<QString>("current"); // after the click
    QTest::addColumn<QString>("error");
    QTest::newRow("page beside") << "page2.html" << false << "dat/page2.html"
                                 << "";
    QTest::newRow("page with anchor") << "page2.html#part" << false << "dat/page2.html"
                                      << "";
    QTest::newRow("handled page") << "page2.html" << true << "dat/index.html"
                                  << "";
    QTest::newRow("anchor in the page") << "#end" << false << "dat/index.html"
                                        << "";
    QTest::newRow("command") << "$next" << false << "dat/index.html"
                             << "";
    QTest::newRow("web address") << "http://example.org/a.html" << false << "dat/index.html"
                                 << "";
    QTest::newRow("film") << "film.swf" << false << "dat/index.html"
                          << "";
    // The %1 takes the program folder: the message names the resolved file, whereas a direct load
    // reports the name as given.
    QTest::newRow("missing page") << "none.html" << false << "dat/index.html"
                                  << "Не найден файл (HtmlView): %1dat/none.html";
}

void TestHtmlViewer::clickLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, handle);
    QFETCH(QString, current);
    QFETCH(QString, error);
    HtmlFixture f;
    f.pack({{u"dat\\index.html"_s,
             Page(u"I"_s, u"<p><a href=\""_s + link + u"\">the link</a></p>"_s +
                              QString(60, QLatin1Char('x')) + u"<p><a name=\"end\">end</a></p>"_s)},
            {u"dat\\page2.html"_s, Page(u"Two"_s, u"<p>second</p><a name=\"part\">part</a>"_s)}});
    QStringList errors;
    // A missing page met during a click has no caller to catch it, so its error is looked for in
    // the application's handler. The handler refers to the local list, so it is taken off again
    // before the first check that could leave the test early.
    TApplication::SetErrorHandler([&](const TError& e) { errors << e.message(); });
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.loadFromFile(u"dat\\index.html"_s);
    QStringList clicked;
    // The slot runs during the click and answers through the pointer; the viewer reads the answer
    // once the signal returns.
    connect(&viewer, &THtmlViewer::hotSpotClick, [&](const QString& text, bool* handled) {
        clicked << text;
        *handled = handle;
    });
    ClickLink(viewer, u"the link"_s);
    TApplication::SetErrorHandler({});
    // The signal comes in each row, also for links the viewer does not follow, and carries the
    // link as the page has it.
    QCOMPARE(clicked, QStringList{link});
    QCOMPARE(viewer.currentFile(), f.folder() + current);
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error.arg(f.folder())});
    // Only a page really loaded adds an entry; a jump to "#end" in the same page does not.
    QCOMPARE(viewer.history().size(), current.endsWith(u"page2.html"_s) ? 2 : 1);
}

// The maximum is the height of the whole content, not the furthest scroll position: the furthest
// position is the maximum less one page step, as the clamping check shows.
void TestHtmlViewer::scrollState()
{
    HtmlFixture f;
    QString body;
    for (int i = 0; i < 80; ++i)
        body += u"<p>line %1</p>"_s.arg(i);
    f.pack({{u"long.html"_s, Page(u"L"_s, body)}, {u"short.html"_s, Page(u"S"_s, u"short"_s)}});
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.loadFromFile(u"long.html"_s);
    const TScrollState v = viewer.verticalState();
    QVERIFY(v.maximum > viewer.height());
    QCOMPARE(v.minimum, 0);
    // A large step leaves 25 pixels of the last view in sight: with a page step of 190 it is 165.
    QCOMPARE(v.largeStep + 25, viewer.verticalScrollBar()->pageStep());
    viewer.setPosition(1000000); // the viewer clamps
    QCOMPARE(viewer.position(), v.maximum - viewer.verticalScrollBar()->pageStep());
    viewer.setPosition(-5);
    QCOMPARE(viewer.position(), 0);
    viewer.loadFromFile(u"short.html"_s);
    // A page that fits has a maximum no larger than the view, so the state must follow the new
    // page and not keep the long one's numbers.
    QVERIFY(viewer.verticalState().maximum <= viewer.height());
    QVERIFY(viewer.horizontalState().maximum <= viewer.width());
}

void TestHtmlViewer::hugeLengthsLoad()
{
    // Each of these kept the toolkit's layout busy for minutes: a shown page must load.
    HtmlFixture f;
    f.pack({{u"huge.css"_s, "p { line-height: 99999999px }"}});
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    // Thirty tables inside one another, none closed: allowed by the depth bound, so it has to be
    // laid out rather than refused.
    const QString deep = u"<table><tr><td>"_s.repeated(30) + QLatin1Char('x');
    viewer.loadFromString(deep, QString());
    for (const char* page :
         {"<img height=9999999>l", "<img width=9999999>l", "<img width=99 height=9999999<(/a>l",
          "<table cellspacing=99999999><tr><td>l</td><td>m</td></tr></table>",
          "<table style=\"margin:99999999px\"><tr><td>l</td></tr></table>",
          "<link rel=stylesheet href=huge.css><p>l</p><p>m</p>"}) {
        viewer.loadFromString(QString::fromLatin1(page), QString());
        // A clamped length can count twice, as a margin does above and below, hence the factor 2;
        // the 1000 leaves room for the text itself. The page is passed as the message, so a
        // failure names the one that was too high.
        QVERIFY2(viewer.document()->size().height() <= 2 * MaxHtmlLength + 1000, page);
    }
}

// The sizes are worked out from the Max constants, so the rows move with the bounds. Refused rows
// lie just past a bound or far beyond it, and the shown ones guard against counting too eagerly.
void TestHtmlViewer::pagesBeyondBoundsAreRefused_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");
    const int deep = MaxHtmlDepth + 1;
    // Each of the refused ones kept the toolkit's import busy for seconds to minutes when deep
    // enough; a page is refused before the import ever sees it.
    QTest::newRow("divs nested deep") << u"<div>"_s.repeated(100000) + u"x"_s << false;
    QTest::newRow("divs just too deep") << u"<div>"_s.repeated(deep) + u"x"_s << false;
    // Each repeat opens two elements. With a bound of 100, deep is 101, giving 51 repeats and 102
    // open elements; the + 1 makes up for the rounding of the division.
    QTest::newRow("unclosed spans") << u"<span><b>"_s.repeated(deep / 2 + 1) + u"x"_s << false;
    QTest::newRow("tables nested deep") << u"<table><tr><td>"_s.repeated(deep) + u"x"_s << false;
    // The repeated piece is 8 characters long, so one repeat more than MaxHtmlChars / 8 is sure to
    // pass the bound.
    QTest::newRow("too long") << u"<p>x</p>"_s.repeated(int(MaxHtmlChars / 8) + 1) << false;
    // A repeat holds one row and two cells, counted as three, so the total passes MaxHtmlCells by
    // at most three.
    QTest::newRow("too many cells")
        << u"<table>"_s + u"<tr><td>1<td>2"_s.repeated(MaxHtmlCells / 3 + 1) + u"</table>"_s
        << false;
    // The rows alone come to about a sixteenth of the bound, so the refusal depends on nesting
    // adding weight: 48 is 3 times 16, and 16 fits a doubling for each of the four outer tables.
    QTest::newRow("too many cells in nested tables")
        << u"<table><tr><td>"_s.repeated(4) + u"<table>"_s +
               u"<tr><td>1<td>2"_s.repeated(MaxHtmlCells / 48 + 1) + u"</table>"_s
        << false;
    // What real pages do stays: siblings that close each other, closed and empty elements,
    // comments and a "<" in the text.
    QTest::newRow("divs at the bound") << u"<div>"_s.repeated(MaxHtmlDepth) + u"x"_s << true;
    QTest::newRow("closed divs, many") << u"<div>x</div>"_s.repeated(20000) << true;
    // A new li or p ends the one before it, so 2000 of them must not count as 2000 levels.
    QTest::newRow("unclosed items and paragraphs")
        << u"<ul>"_s + u"<li>x"_s.repeated(2000) + u"</ul>"_s + u"<p>y"_s.repeated(2000) << true;
    QTest::newRow("unclosed rows and cells")
        << u"<table>"_s + u"<tr><td>1<td>2"_s.repeated(1000) + u"</table>"_s << true;
    // br, img and hr have no end tag, and the self-closed div needs none, so the depth must not
    // grow. The missing a.png must not raise a dialog either.
    QTest::newRow("void and self-closed")
        << u"<br><img src=a.png><hr><div/>"_s.repeated(2000) + u"x"_s << true;
    // The div inside the comment opens nothing, and the "<" before a blank starts no tag.
    QTest::newRow("comments and text") << u"<!-- <div> --> 1 < 2 <b>x</b>"_s.repeated(2000) << true;
}

// A refusal differs from a missing page: it throws nothing, says why in one dialog that starts
// with the page's path, and leaves the viewer empty. The first page is loaded so that the
// emptiness is seen to come from the refusal.
void TestHtmlViewer::pagesBeyondBoundsAreRefused()
{
    QFETCH(QString, page);
    QFETCH(bool, shown);
    HtmlFixture f;
    f.pack({{u"dat\\a.html"_s, Page(u"A"_s, u"first"_s)}, {u"dat\\deep.html"_s, page.toUtf8()}});
    THtmlViewer viewer;
    viewer.loadFromFile(u"dat\\a.html"_s);
    viewer.loadFromFile(u"dat\\deep.html"_s);
    const QStringList said = f.platform.dialogs.texts();
    if (shown) {
        QCOMPARE(said, QStringList());
        QVERIFY(!viewer.toPlainText().trimmed().isEmpty());
        return;
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(f.folder() + u"dat/deep.html: "_s), qPrintable(said.first()));
    QVERIFY(viewer.toPlainText().trimmed().isEmpty());
}

namespace {

// The first paragraph has no page break, as a break before it could leave a blank page in front;
// count paragraphs thus give count pages.
QString ForcedPages(int count)
{
    QString body;
    for (int i = 1; i <= count; ++i)
        body += (i == 1 ? u"<p>"_s : u"<p style=\"page-break-before: always\">"_s) +
                u"page %1</p>"_s.arg(i);
    return QString::fromUtf8(Page(u"P"_s, body));
}

QPageLayout A4Paper()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace

// The callback is told 0 before the layout and then each page's number before that page is
// recorded. Stopping at 3 therefore gives progress 0, 1, 2, 3 but two recorded pages.
void TestHtmlViewer::formatPagesOnce_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("stopAt"); // 0: never
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<int>("recorded");
    QTest::newRow("five pages") << 5 << 0 << QList<int>{0, 1, 2, 3, 4, 5} << 5;
    QTest::newRow("stopped at page 3") << 5 << 3 << QList<int>{0, 1, 2, 3} << 2;
    QTest::newRow("stopped before the layout") << 5 << -1 << QList<int>{0} << 0;
    QTest::newRow("one page") << 1 << 0 << QList<int>{0, 1} << 1;
}

void TestHtmlViewer::formatPagesOnce()
{
    QFETCH(int, pages);
    QFETCH(int, stopAt);
    QFETCH(QList<int>, progress);
    QFETCH(int, recorded);
    THtmlViewer viewer;
    viewer.loadFromString(ForcedPages(pages), QString());
    TMetaFilePrinter recorder(A4Paper());
    recorder.addPage(QPicture()); // what a recorder held before is dropped
    QList<int> seen;
    QList<int> headers;
    QList<QSizeF> areas;
    viewer.setPageHeader([&](QPainter&, int page, const QRectF& area) {
        headers << page;
        areas << area.size();
    });
    // The counter runs on over the viewer's life, so the difference is what gets compared.
    const int layouts = viewer.pageLayoutCount();
    // Returning true stops the work, and formatPages then returns false. A negative stopAt stands
    // for a stop at 0, before the layout.
    const bool done = viewer.formatPages(recorder, [&](int page) {
        seen << page;
        return (stopAt > 0 && page == stopAt) || (stopAt < 0 && page == 0);
    });
    QCOMPARE(done, stopAt == 0);
    QCOMPARE(seen, progress);
    QCOMPARE(recorder.pageCount(), recorded);
    // The header is drawn once for each recorded page, so a page that was stopped gets none.
    QCOMPARE(headers.size(), recorded);
    for (const QSizeF& area : areas)
        QCOMPARE(area, QSizeF(recorder.printableSize()));
    // One layout for all the pages, none when stopped before it.
    QCOMPARE(viewer.pageLayoutCount() - layouts, stopAt < 0 ? 0 : 1);

    // Printing a range lays out once too, and prints only the pages there are.
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"p.pdf"_s));
    headers.clear();
    const int before = viewer.pageLayoutCount();
    // Pages 0 and pages + 1 do not exist and are skipped; the rest print in the order given. For
    // five pages the list 5, 0, 6, 1 prints 5 and 1; for one page, 1, 0, 2, 1 prints page 1 twice.
    QVERIFY(viewer.printPages(printer, QList<int>{pages, 0, pages + 1, 1}));
    QCOMPARE(viewer.pageLayoutCount() - before, 1);
    QCOMPARE(headers, (pages == 1 ? QList<int>{1, 1} : QList<int>{pages, 1}));
}

void TestHtmlViewer::printScaleFitsMoreOnAPage()
{
    THtmlViewer viewer;
    QString body;
    for (int i = 0; i < 300; ++i)
        body += u"<p>line %1</p>"_s.arg(i);
    viewer.loadFromString(QString::fromUtf8(Page(u"L"_s, body)), QString());
    TMetaFilePrinter recorder(A4Paper());
    QVERIFY(viewer.formatPages(recorder));
    const int normal = recorder.pageCount();
    viewer.setPrintScale(2); // half size
    // The same recorder is used again: its old pages are dropped, so the count is that of the
    // second run and not a sum.
    QVERIFY(viewer.formatPages(recorder));
    // The + 1 allows for a last page partly filled: 7 pages at normal size may become 4, as 8 is
    // not more than 8.
    QVERIFY2(recorder.pageCount() * 2 <= normal + 1,
             qPrintable(u"%1 / %2"_s.arg(recorder.pageCount()).arg(normal)));
    // A scale out of range is ignored and the last good one stays; it is not clamped to a limit.
    for (double wrong : {0.0, -1.0, 1000.0}) {
        viewer.setPrintScale(wrong);
        QCOMPARE(viewer.printScale(), 2.0);
    }
    // Outside its pages a recorder draws nothing.
    QImage image(50, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Valid indexes run from 0 to pageCount() - 1, so these are the nearest ones outside at either
    // end.
    for (int index : {-1, recorder.pageCount()})
        recorder.drawPage(painter, index, QRectF(image.rect()));
    // The painter has to let go of the image before it is compared with the untouched white one; a
    // single changed pixel fails the test.
    painter.end();
    QImage white(50, 70, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
}

// The class with Q_OBJECT stands in a .cpp file, so moc's output for it has to be included below,
// after the class is complete.
SK_TEST_MAIN(TestHtmlViewer)
#include "tst_htmlviewer.moc"

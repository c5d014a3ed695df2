#include "Errors.h"
#include "HtmlFixture.h"
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "ScreenFixture.h"
#include "ViewerFixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The viewer over QTextBrowser: loads through the archive, its own history, link clicks.
class TestHtmlViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
};

void TestHtmlViewer::loadPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("text");
    QTest::newRow("from the archive") << "dat\\global.html"
                                      << "dat/global.html"
                                      << "Archive";
    QTest::newRow("archive before disk") << "dat/both.html"
                                         << "dat/both.html"
                                         << "Archive both";
    QTest::newRow("from the disk") << "dat\\disk.html"
                                   << "dat/disk.html"
                                   << "Disk";
    QTest::newRow("absolute name in the archive") << "%1dat/global.html"
                                                  << "dat/global.html"
                                                  << "Archive";
    QTest::newRow("with an anchor") << "dat\\global.html#end"
                                    << "dat/global.html"
                                    << "Archive";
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
    f.pack({{"dat\\global.html", Page("Привет", "<p>Archive</p><a name=\"end\"></a>")},
            {"dat\\both.html", Page("A", "<p>Archive both</p>")},
            {"dat\\notes.txt", "<b>not bold</b>"}});
    f.writeDisk("dat/both.html", Page("D", "<p>Disk both</p>"));
    f.writeDisk("dat/disk.html", Page("D", "<p>Disk</p>"));
    THtmlViewer viewer;
    viewer.loadFromFile(name.contains("%1") ? name.arg(f.folder()) : name);
    QCOMPARE(viewer.currentFile(), f.folder() + current);
    QCOMPARE(viewer.toPlainText().trimmed(), text);
    const QString anchor = name.contains('#') ? name.mid(name.indexOf('#')) : QString();
    QCOMPARE(viewer.history(), QStringList{viewer.currentFile() + anchor});
    if (name.startsWith("dat\\global"))
        QCOMPARE(viewer.title(), QStringLiteral("Привет"));
}

void TestHtmlViewer::missingPageKeepsTheOld()
{
    HtmlFixture f;
    f.pack({{"dat\\a.html", Page("A", "first")}});
    THtmlViewer viewer;
    viewer.loadFromFile("dat\\a.html");
    QSignalSpy changes(&viewer, &THtmlViewer::historyChange);
    try {
        viewer.loadFromFile("dat\\none.html#x");
        QFAIL("no error for a missing page");
    } catch (const TError& error) {
        QCOMPARE(error.message(), QStringLiteral("Не найден файл (HtmlView): dat\\none.html"));
    }
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("first"));
    QCOMPARE(viewer.currentFile(), f.folder() + "dat/a.html");
    QCOMPARE(viewer.history().size(), 1);
    QCOMPARE(changes.count(), 0);
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

void TestHtmlViewer::historyKeepsTwentyNewestFirst()
{
    HtmlFixture f;
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 1; i <= 25; ++i)
        files.push_back({QString("p%1.html").arg(i), Page(QString("T%1").arg(i), "x")});
    f.pack(files);
    THtmlViewer viewer;
    for (int i = 1; i <= 25; ++i)
        viewer.loadFromFile(QString("p%1.html").arg(i));
    QCOMPARE(viewer.history().size(), 20);
    QCOMPARE(viewer.historyTitles().size(), 20);
    QCOMPARE(viewer.history().first(), f.folder() + "p25.html");
    QCOMPARE(viewer.history().last(), f.folder() + "p6.html");
    QCOMPARE(viewer.historyTitles().first(), QStringLiteral("T25"));
    QCOMPARE(viewer.historyIndex(), 0);
    // The same page again makes no second entry.
    viewer.loadFromFile("p25.html");
    QCOMPARE(viewer.history().size(), 20);
}

void TestHtmlViewer::historySteps()
{
    HtmlFixture f;
    f.pack({{"a.html", Page("A", "page a")}, {"dat\\b.html", Page("B", "page b")}});
    f.writeDisk("c.html", Page("C", "page c"));
    THtmlViewer viewer;
    viewer.loadFromFile("a.html");
    viewer.loadFromFile("dat\\b.html#top");
    viewer.loadFromFile("c.html");
    QSignalSpy changes(&viewer, &THtmlViewer::historyChange);

    viewer.setHistoryIndex(2);
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("page a"));
    QCOMPARE(viewer.historyIndex(), 2);
    QCOMPARE(changes.count(), 1);
    for (int index : {2, 3, -1}) {
        viewer.setHistoryIndex(index); // the current one, or outside: nothing
        QCOMPARE(viewer.historyIndex(), 2);
    }
    QCOMPARE(changes.count(), 1);

    viewer.setHistoryIndex(1);
    QCOMPARE(viewer.toPlainText().trimmed(), QStringLiteral("page b"));
    QCOMPARE(viewer.currentFile(), f.folder() + "dat/b.html");

    // A history step to a page that has gone is an error and changes nothing.
    QFile::remove(f.folder() + "c.html");
    QVERIFY_THROWS_EXCEPTION(TError, viewer.setHistoryIndex(0));
    QCOMPARE(viewer.historyIndex(), 1);

    // A new page after going back drops the pages ahead.
    viewer.loadFromFile("a.html");
    QCOMPARE(viewer.history(), (QStringList{f.folder() + "a.html", f.folder() + "dat/b.html#top",
                                            f.folder() + "a.html"}));
    QCOMPARE(viewer.historyTitles(), (QStringList{"A", "B", "A"}));
}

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
    f.pack({{page, ("<html><head><link rel=\"StyleSheet\" href=\"" + css +
                    "\"></head><body><p>styled<img src=\"" + picture + "\"></p></body></html>")
                       .toUtf8()},
            {"dat\\css\\page.css", sheet},
            {"main.css", sheet},
            {"dat\\img\\red.gif", RedGif()},
            {"pic.png", PngPicture({3, 2}, Qt::green)}});
    f.writeDisk("dat/disk.png", PngPicture({4, 4}, Qt::blue));
    THtmlViewer viewer;
    viewer.loadFromFile(page);
    const QTextBlock block = viewer.document()->begin();
    QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    const QVariant image = viewer.document()->resource(QTextDocument::ImageResource, QUrl(picture));
    QCOMPARE(image.value<QImage>().size(), size);
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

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
    f.pack({{"dat\\index.html", Page("I", "<p><a href=\"" + link + "\">the link</a></p>" +
                                              QString(60, 'x') + "<p><a name=\"end\">end</a></p>")},
            {"dat\\page2.html", Page("Two", "<p>second</p><a name=\"part\">part</a>")}});
    QStringList errors;
    TApplication::SetErrorHandler([&](const TError& e) { errors << e.message(); });
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.loadFromFile("dat\\index.html");
    QStringList clicked;
    connect(&viewer, &THtmlViewer::hotSpotClick, [&](const QString& text, bool* handled) {
        clicked << text;
        *handled = handle;
    });
    ClickLink(viewer, "the link");
    TApplication::SetErrorHandler({});
    QCOMPARE(clicked, QStringList{link});
    QCOMPARE(viewer.currentFile(), f.folder() + current);
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error.arg(f.folder())});
    QCOMPARE(viewer.history().size(), current.endsWith("page2.html") ? 2 : 1);
}

void TestHtmlViewer::scrollState()
{
    HtmlFixture f;
    QString body;
    for (int i = 0; i < 80; ++i)
        body += QString("<p>line %1</p>").arg(i);
    f.pack({{"long.html", Page("L", body)}, {"short.html", Page("S", "short")}});
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.loadFromFile("long.html");
    const TScrollState v = viewer.verticalState();
    QVERIFY(v.maximum > viewer.height());
    QCOMPARE(v.minimum, 0);
    QCOMPARE(v.largeStep + 25, viewer.verticalScrollBar()->pageStep());
    viewer.setPosition(1000000); // the viewer clamps
    QCOMPARE(viewer.position(), v.maximum - viewer.verticalScrollBar()->pageStep());
    viewer.setPosition(-5);
    QCOMPARE(viewer.position(), 0);
    viewer.loadFromFile("short.html");
    QVERIFY(viewer.verticalState().maximum <= viewer.height());
    QVERIFY(viewer.horizontalState().maximum <= viewer.width());
}

void TestHtmlViewer::hugeLengthsLoad()
{
    // Each of these kept the toolkit's layout busy for minutes: a shown page must load.
    HtmlFixture f;
    f.pack({{"huge.css", "p { line-height: 99999999px }"}});
    THtmlViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    const QString deep = QString("<table><tr><td>").repeated(30) + "x";
    viewer.loadFromString(deep, QString());
    for (const char* page :
         {"<img height=9999999>l", "<img width=9999999>l", "<img width=99 height=9999999<(/a>l",
          "<table cellspacing=99999999><tr><td>l</td><td>m</td></tr></table>",
          "<table style=\"margin:99999999px\"><tr><td>l</td></tr></table>",
          "<link rel=stylesheet href=huge.css><p>l</p><p>m</p>"}) {
        viewer.loadFromString(QString::fromLatin1(page), QString());
        QVERIFY2(viewer.document()->size().height() <= 2 * MaxHtmlLength + 1000, page);
    }
}

SK_TEST_MAIN(TestHtmlViewer)
#include "tst_htmlviewer.moc"

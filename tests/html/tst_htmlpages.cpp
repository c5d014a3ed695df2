/*
 * Loads real pages from the TRAINER_CONTENT folder into a TSkHtml panel and compares the result
 * with the raw HTML, which the tests read themselves and search with regular expressions. The page
 * rows are a fixed list, while the handbook rows come from a folder scan and from help_tree.txt,
 * so new handbook pages are covered without touching the code. Each test sets up its own
 * ScopedPlatform, which has to know the program folder before a page is loaded by name. That
 * object also records dialogs, and any entry in it after loading counts as a failure.
 */
#include "Cp1251.h"
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "PictureWindow.h"
#include "PlatformStubs.h"
#include "TSkHtml.h"
#include "TfrmViewPic.h"
#include "ViewerFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The pages the program ships, in the panel: each loads with its title, its style sheet and
// every picture.
// With TRAINER_PAGES_PNG set to a folder, each page is also saved there as it looks.
class TestHtmlPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void page_data();
    void page();
    void handbookPictures_data();
    void handbookPictures();
    void handbookTree_data();
    void handbookTree();
};

void TestHtmlPages::page_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"global", "task1", "task2", "task3", "task4"})
        QTest::newRow(name) << u"dat\\%1.html"_s.arg(QLatin1StringView(name));
}

void TestHtmlPages::page()
{
    QFETCH(QString, name);
    const QString content = QString::fromUtf8(TRAINER_CONTENT);
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    TSkHtml panel;
    panel.resize(520, 460);
    panel.show();
    panel.LoadFile(name);
    THtmlViewer& viewer = *panel.Viewer;
    QVERIFY(!viewer.title().isEmpty());
    // A message recorded during loading fails the row, and its text is printed as the reason.
    QVERIFY2(platform.dialogs.entries().isEmpty(),
             qPrintable(platform.dialogs.texts().join(QLatin1Char('|'))));
    // The style sheet is there: headings take its colour.
    QVERIFY(viewer.document()->defaultStyleSheet().contains(u"h1"_s));

    QFile file(content + QLatin1Char('/') +
               QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Matches only where src directly follows the tag name, so a picture written with another
    // attribute first is not checked.
    static const QRegularExpression img(u"<img src=\"([^\"]+)\""_s);
    for (auto it = img.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString src = it.next().captured(1);
        // Asks the document for the picture under the very address the page uses, so this shows
        // what the viewer could load and not merely that a file exists.
        const QImage image =
            viewer.document()->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(src));
    }

    const QString out = qEnvironmentVariable("TRAINER_PAGES_PNG");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        panel.grab().save(out + QLatin1Char('/') + QFileInfo(file).baseName() + u".png"_s);
    }
}

namespace {

// The viewport point inside the first picture whose source is src; (-1, -1) when none.
QPoint PicturePoint(THtmlViewer& viewer, const QString& src)
{
    const QTextCursor at = PictureCursor(viewer, src);
    if (at.isNull())
        return {-1, -1};
    // Scroll first and measure afterwards: the point is in viewport coordinates, which change when
    // the view moves.
    viewer.setTextCursor(at);
    viewer.ensureCursorVisible();
    return PointIn(viewer, at);
}

} // namespace

void TestHtmlPages::handbookPictures_data()
{
    QTest::addColumn<QString>("name");
    const QString help = QString::fromUtf8(TRAINER_CONTENT) + u"/dat/help"_s;
    QStringList pages;
    for (QDirIterator it(help, {u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        pages << QDir(QString::fromUtf8(TRAINER_CONTENT)).relativeFilePath(it.next());
    // A folder scan has no fixed order, so the names are sorted to give the rows the same order on
    // each run.
    pages.sort();
    for (const QString& page : pages) {
        QFile file(QString::fromUtf8(TRAINER_CONTENT) + u"/"_s + page);
        // Pages without an illustration get no row, as the test would have nothing to click.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("img/help_"))
            QTest::newRow(qPrintable(page)) << page;
    }
}

// Each illustration of the handbook opens in the picture viewer: a link to the picture itself,
// and a caption file beside it.
void TestHtmlPages::handbookPictures()
{
    QFETCH(QString, name);
    const QString content = QString::fromUtf8(TRAINER_CONTENT) + u"/"_s;
    QFile file(content + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Group 2 is the link's target and group 3 the picture's source. For <a
    // href="img/help_a.png"><img src="img/help_a.png"> both are img/help_a.png. The link is
    // optional in the pattern so that a picture without one is still found, and then fails the
    // comparison below with an empty group 2.
    static const QRegularExpression img(
        u"(<a href=\"([^\"]*)\">)?<img src=\"([^\"]*img/help_[^\"]*)\""_s);
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    TSkHtml panel;
    panel.resize(900, 700);
    panel.show();
    panel.LoadFile(name);
    QStringList shown;
    // Stands in for opening the picture window: it notes the page and the picture it was called
    // with, so the outcome of a click can be compared as text.
    const TPictureWindowEntry old = SetPictureWindowEntry(
        [&](const QString& base, const QString& picture) { shown << base + u"|"_s + picture; });
    for (auto it = img.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString src = m.captured(3);
        QCOMPARE(m.captured(2), src);
        const QString picture = ResolvePath(src, FolderOf(content + name));
        QVERIFY2(QFileInfo(picture).isFile(), qPrintable(picture));
        // The caption: UTF-8, its first line not blank.
        QFile cap(TfrmViewPic::CaptionFile(picture));
        QVERIFY2(cap.open(QIODevice::ReadOnly), qPrintable(cap.fileName()));
        const QByteArray bytes = cap.readAll();
        // Bytes that are not valid UTF-8 become replacement characters in fromUtf8, so a caption
        // that DecodeText reads as another encoding gives two different strings.
        QCOMPARE(DecodeText(bytes), QString::fromUtf8(bytes));
        QVERIFY(!TfrmViewPic::ReadCaption(picture).isEmpty());
        // Emptied before each click, so that the list compared afterwards shows exactly one call,
        // made by this picture.
        shown.clear();
        const QPoint at = PicturePoint(*panel.Viewer, src);
        QVERIFY2(at.x() >= 0, qPrintable(src));
        QTest::mouseClick(panel.Viewer->viewport(), Qt::LeftButton, {}, at);
        // The entry receives the source as the page writes it, not the resolved path, together
        // with the page as its base.
        QCOMPARE(shown, QStringList{panel.Viewer->currentFile() + u"|"_s + src});
    }
    SetPictureWindowEntry(old);
    QVERIFY(platform.dialogs.entries().isEmpty());
}

namespace {

// An unreadable file and an empty one both give an empty string, so callers treat emptiness as
// failure.
QString ReadUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The archive's name of a file ("dat\help\adult\x.html") as a path under the content folder.
QString ContentPath(const QString& name)
{
    return QString::fromUtf8(TRAINER_CONTENT) + u"/"_s +
           QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool HasAnchor(const QString& html, const QString& anchor)
{
    // The closing quote is part of the search, so "part1" is not found in a page that only has
    // "part10".
    return html.contains(u"name=\""_s + anchor + u"\""_s) ||
           html.contains(u"id=\""_s + anchor + u"\""_s);
}

} // namespace

void TestHtmlPages::handbookTree_data()
{
    QTest::addColumn<QString>("name");
    const QStringList lines =
        ReadUtf8(QString::fromUtf8(TRAINER_CONTENT) + u"/help_tree.txt"_s).split(u'\n');
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // The second field between semicolons is the page's name. A line without one gives an
        // empty name through value(1), and the first check of the test then fails.
        const QStringList parts = line.trimmed().split(u';');
        QTest::newRow(qPrintable(parts.value(1))) << parts.value(1);
    }
}

// Every topic of the handbook's contents opens its page; the page's list of sections names
// that page and anchors it has, and every link of the page leads to a file and anchor that
// exist. A broken one would open an empty page or scroll nowhere.
void TestHtmlPages::handbookTree()
{
    QFETCH(QString, name);
    QVERIFY2(name.startsWith(u"dat\\help\\"_s) && name.endsWith(u".html"_s), qPrintable(name));
    const QString path = ContentPath(name);
    const QString html = ReadUtf8(path);
    QVERIFY2(!html.isEmpty(), qPrintable(path));

    // Dropping the 5 characters of ".html" turns x.html into x.txt, the list of sections beside
    // the page. This relies on the ending checked above.
    const QString sections = ReadUtf8(path.chopped(5) + u".txt"_s);
    QVERIFY2(!sections.isEmpty(), qPrintable(name));
    for (const QString& line : sections.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        // A line such as Intro#;#dat\help\adult\x.html#a splits into the title and the target. The
        // target must then start with this page's own name, backslashes included, followed by an
        // anchor the page has.
        const QStringList parts = line.trimmed().split(u"#;#"_s);
        QCOMPARE(parts.size(), 2);
        QVERIFY(!parts.at(0).isEmpty());
        const qsizetype hash = parts.at(1).indexOf(u'#');
        QVERIFY2(hash > 0, qPrintable(line));
        QCOMPARE(parts.at(1).left(hash), name);
        QVERIFY2(HasAnchor(html, parts.at(1).mid(hash + 1)), qPrintable(line));
    }

    static const QRegularExpression href(u"<a href=\"([^\"]+)\""_s);
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString link = it.next().captured(1);
        const qsizetype hash = link.indexOf(u'#');
        // A link like "#a" has an empty file part and points into this same page. One without a
        // hash only needs its file to exist.
        const QString file = hash < 0 ? link : link.left(hash);
        const QString target = file.isEmpty() ? path : ResolvePath(file, FolderOf(path));
        QVERIFY2(QFileInfo(target).isFile(), qPrintable(link));
        if (hash >= 0)
            QVERIFY2(HasAnchor(ReadUtf8(target), link.mid(hash + 1)), qPrintable(link));
    }

    ScopedPlatform platform;
    platform.system.setProgramFolder(QString::fromUtf8(TRAINER_CONTENT));
    TSkHtml panel;
    panel.resize(500, 460);
    panel.show();
    panel.LoadFile(name);
    QVERIFY(!panel.Viewer->title().isEmpty());
    QVERIFY2(platform.dialogs.entries().isEmpty(),
             qPrintable(platform.dialogs.texts().join(QLatin1Char('|'))));

    // The whole page, as tall as it is, to be looked at.
    const QString out = qEnvironmentVariable("TRAINER_PAGES_PNG");
    if (!out.isEmpty()) {
        QDir().mkpath(out + u"/help"_s);
        // The width stays at 500, so the lines break as before and the document's height still
        // holds. The 40 extra pixels leave room around the text.
        panel.resize(500, int(panel.Viewer->document()->size().height()) + 40);
        QCoreApplication::processEvents();
        // The folder's name goes in front, giving adult-x.png for adult\x.html, so pages of one
        // name in different folders do not overwrite each other.
        panel.grab().save(out + u"/help/"_s + QFileInfo(path).dir().dirName() + u"-"_s +
                          QFileInfo(path).baseName() + u".png"_s);
    }
}

// These tests show widgets and send mouse clicks, so they need the full application object this
// macro creates.
QTEST_MAIN(TestHtmlPages)
#include "tst_htmlpages.moc"

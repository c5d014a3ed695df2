/*
 * Loads the HTML pages under TRAINER_CONTENT into a TSkHtml panel and compares the result with the
 * raw text of the same files. Picture sources are pulled from the text with a regular expression,
 * then looked up in the loaded document or clicked in the viewer. The order matters: the platform
 * stub gets its program folder first, then the panel is shown, then the page is loaded by relative
 * name. Messages collect in platform.dialogs, so an empty list there means that the load had
 * nothing to report.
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
};

void TestHtmlPages::page_data()
{
    QTest::addColumn<QString>("name");
    // The short name serves as row name and as file name: "task1" becomes dat\task1.html.
    for (const char* name : {"global", "task1", "task2", "task3", "task4"})
        QTest::newRow(name) << u"dat\\%1.html"_s.arg(QLatin1StringView(name));
}

void TestHtmlPages::page()
{
    QFETCH(QString, name);
    const QString content = QString::fromUtf8(TRAINER_CONTENT);
    ScopedPlatform platform;
    // Must come before LoadFile, since the page name is relative and is looked up from this
    // folder.
    platform.system.setProgramFolder(content);
    TSkHtml panel;
    panel.resize(520, 460);
    panel.show();
    panel.LoadFile(name);
    THtmlViewer& viewer = *panel.Viewer;
    QVERIFY(!viewer.title().isEmpty());
    QVERIFY2(platform.dialogs.entries().isEmpty(),
             qPrintable(platform.dialogs.texts().join(QLatin1Char('|'))));
    // The style sheet is there: headings take its colour.
    QVERIFY(viewer.document()->defaultStyleSheet().contains(u"h1"_s));

    // The page is read a second time as plain text, and QFile needs the slashes turned round for
    // that.
    QFile file(content + QLatin1Char('/') +
               QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Sees just the tags written with src first and in double quotes; a picture tag in another
    // form would not be checked.
    static const QRegularExpression img(u"<img src=\"([^\"]+)\""_s);
    for (auto it = img.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString src = it.next().captured(1);
        // The source as written in the page is the key of the resource. If the document has
        // nothing for it, the conversion gives a null image, so one check covers both a missing
        // and an unreadable picture.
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
    // Scrolling has to come first: the point is in viewport coordinates and would be wrong after a
    // later scroll.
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
    // QDirIterator promises no order; sorting keeps the rows the same on each machine.
    pages.sort();
    for (const QString& page : pages) {
        QFile file(QString::fromUtf8(TRAINER_CONTENT) + u"/"_s + page);
        // Pages without an illustration get no row, since the test would have nothing to click in
        // them.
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
    // Group 2 is the link target, group 3 the picture. The link is optional in the pattern so that
    // a picture without one still matches; its group 2 is then empty and the comparison in the
    // loop fails.
    static const QRegularExpression img(
        u"(<a href=\"([^\"]*)\">)?<img src=\"([^\"]*img/help_[^\"]*)\""_s);
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    TSkHtml panel;
    panel.resize(900, 700);
    panel.show();
    panel.LoadFile(name);
    QStringList shown;
    // The viewer's window is replaced by a lambda that notes the request as "page|picture", so no
    // window has to be opened and closed.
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
        // Both readings must agree, so a caption that DecodeText took for another encoding would
        // fail here.
        QCOMPARE(DecodeText(bytes), QString::fromUtf8(bytes));
        QVERIFY(!TfrmViewPic::ReadCaption(picture).isEmpty());
        // Emptied on each turn, so that after the click the list holds this picture's request
        // alone.
        shown.clear();
        const QPoint at = PicturePoint(*panel.Viewer, src);
        QVERIFY2(at.x() >= 0, qPrintable(src));
        // The click goes to the viewport, the child widget that receives the mouse in a scroll
        // area.
        QTest::mouseClick(panel.Viewer->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown, QStringList{panel.Viewer->currentFile() + u"|"_s + src});
    }
    SetPictureWindowEntry(old);
    QVERIFY(platform.dialogs.entries().isEmpty());
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestHtmlPages)
#include "tst_htmlpages.moc"

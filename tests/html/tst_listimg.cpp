/*
 * Exercises TListImg, a strip of pictures that turns lines of the form "picture=name;hint" into an
 * HTML page shown in its own viewer. Most cases use the Strip helper, which writes the small
 * pictures, shows a strip and collects the commands it raises. A pick by click, arrow picture,
 * button or key makes an item current, rewrites the page with that item framed, and raises the
 * prefix, a star and the name as a command; the checks look at these three results together. The
 * last case builds the strip from a screen's text instead, which needs the HTML types registered
 * first.
 */
#include "Cp1251.h"
#include "HtmlFixture.h"
#include "HtmlScrollBar.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "ScreenFixture.h"
#include "TListImg.h"
#include "TSkHtml.h"
#include "ViewerFixture.h"
#include "controls/TSkButton.h"
#include "skCommands.h"
#include "skObjectTypes.h"

#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The frame colour of the current item. The small pictures have no red in them, so finding this
// colour in a grab means that a frame was drawn.
const QColor Red(0xFF, 0, 0);

// count lines "img/sN.png=pics/bN.png;Картинка N", N from 1.
QStringList Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"img/s%1.png=pics/b%1.png;Картинка %1"_s.arg(i);
    return lines;
}

// The viewport point inside the picture whose source is src; (-1, -1) when the page has none.
QPoint PicturePoint(THtmlViewer& viewer, const QString& src)
{
    const QTextCursor at = PictureCursor(viewer, src);
    return at.isNull() ? QPoint(-1, -1) : PointIn(viewer, at);
}

// The match is exact and one pixel is enough; an image without pixels gives false.
bool HasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// What a tool tip shows: Qt draws a tip that looks like rich text as rich text.
QString ShownTip(const QString& tip)
{
    // Lets a check compare what the user reads, whether the strip leaves a hint plain or escapes
    // it for rich text.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// A strip of its own, shown, with small pictures on the disk of its program folder and the
// picks it raises collected.
struct Strip
{
    // The pictures are written before the lines are set, as the page is made from them at that
    // point. The action callback holds this, so a Strip has to stay where it was built.
    explicit Strip(const QStringList& lines = Lines(3), int width = 400)
    {
        // Forty pictures cover the items of 30 and 31 lines as well as the arrows, which borrow
        // s10 to s13. The blue part goes up to 160, so each file has a shade of its own.
        for (int i = 1; i <= 40; ++i)
            f.writeDisk(u"img/s%1.png"_s.arg(i), PngPicture(QSize(44, 44), QColor(0, 90, 4 * i)));
        strip.resize(width, 72);
        strip.SetOnAction([this](RHelpAction& a) { actions << a.Command; });
        strip.show();
        QCoreApplication::processEvents();
        strip.SetLines(lines);
    }
    // Numbers here count from 1 like the file names, while SelectedIndex counts from 0: name(2) is
    // the item at index 1.
    QString name(int n) const { return f.folder() + u"pics/b%1.png"_s.arg(n); }
    QString picture(int n) const { return f.folder() + u"img/s%1.png"_s.arg(n); }
    THtmlViewer& viewer() const { return *strip.Html()->Viewer; }
    void click(const QString& src)
    {
        const QPoint at = PicturePoint(viewer(), src);
        // A failed check leaves click alone, not the test that called it, so the caller's
        // following checks still run and may fail in turn.
        QVERIFY2(at.x() >= 0, qPrintable(src));
        // A scroll area takes its mouse events on the viewport, while keys go to the viewer
        // itself, as in key below.
        QTest::mouseClick(viewer().viewport(), Qt::LeftButton, {}, at);
    }
    void key(Qt::Key key) { QTest::keyClick(&viewer(), key); }
    QString page() const { return strip.PageLines().join(u'\n'); }

    // Declared before the strip, so the folder and the platform exist when the strip is built and
    // are still there when it is destroyed.
    HtmlFixture f;
    TListImg strip;
    QStringList actions;
};

// The current item has a red frame and no link, which is why a second click on it does nothing.
// The text must match the written page character for character.
QString CurrentCell(const QString& picture)
{
    return u"<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
           u"bordercolor=\"#FF0000\"><tr><td><img src=\"%1\"></td></tr></table>"_s.arg(picture);
}

// The two blanks before bordercolor belong to the expected text. Both values go into one arg call,
// so a percent sign in the name is not taken for the second place.
QString OtherCell(const QString& name, const QString& picture)
{
    return u"<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
           u"bordercolor=\"#FFFFFF\"><tr><td><a href=\"%1\"><img src=\"%2\"></a></td></tr></table>"_s
               .arg(name, picture);
}

} // namespace

// The image strip: its list file, the page it writes, picks by click, arrow, button and key,
// hints, and the screen's keys.
class TestListImg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readLines_data();
    void readLines();
    void clickSendsThePrefixedName();
    void page();
    void arrowsAtTheEnd();
    void arrowWithoutDisabledPicture();
    void firstStepPicksTheFirst_data();
    void firstStepPicksTheFirst();
    void stepsAndTheScrollPosition_data();
    void stepsAndTheScrollPosition();
    void stepsBringTheFrameIntoSight_data();
    void stepsBringTheFrameIntoSight();
    void namesAndHintsAreText();
    void itemsThatAreNoPictures_data();
    void itemsThatAreNoPictures();
    void picturesByTheirBytes();
    void unreadablePictureTold();
    void linesAtRunTime();
    void listFile();
    void tooManyLines();
    void screenKeysAndButtons();
};

// A path is resolved against the program folder. Below that folder it is turned to lower case;
// outside it the letters stay, since there a file may be found only by its exact name.
void TestListImg::readLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // %1 the program folder, %2 the folder above it
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("hint");
    QTest::newRow("whole line") << u"img/small1.jpg=pics/big1.jpg;Лето"_s << u"%1pics/big1.jpg"_s
                                << u"%1img/small1.jpg"_s << u"Лето"_s;
    QTest::newRow("lower case below the folder")
        << u"IMG\\Small1.JPG=Pics\\Big1.JPG;Лето"_s << u"%1pics/big1.jpg"_s << u"%1img/small1.jpg"_s
        << u"Лето"_s;
    // The ".." leads to the folder above, so "..\\Shared\\B.png" becomes Shared/B.png there with
    // its capitals kept.
    QTest::newRow("climbs out of the folder")
        << u"a.png=..\\Shared\\B.png"_s << u"%2Shared/B.png"_s << u"%1a.png"_s << QString();
    // Without "=" the whole line is the picture, and the empty name makes it an item that cannot
    // be picked.
    QTest::newRow("no name") << u"img/solo.png"_s << QString() << u"%1img/solo.png"_s << QString();
    QTest::newRow("no hint") << u"a.png=b.png"_s << u"%1b.png"_s << u"%1a.png"_s << QString();
    QTest::newRow("empty hint") << u"a.png=b.png;"_s << u"%1b.png"_s << u"%1a.png"_s << QString();
    // The first ";" ends the name, and what follows is hint up to the end of the line, later "="
    // and ";" included.
    QTest::newRow("hint with = and ;")
        << u"a.png=b.png;x=1;y"_s << u"%1b.png"_s << u"%1a.png"_s << u"x=1;y"_s;
    // Blanks go from around each part, as does the \r that a list with Windows line ends leaves
    // behind.
    QTest::newRow("blanks") << u"  a.png = b.png ; Лето \r"_s << u"%1b.png"_s << u"%1a.png"_s
                            << u"Лето"_s;
    QTest::newRow("absolute name keeps its letters")
        << u"a.png=/Media/Pics/B.png"_s << u"/Media/Pics/B.png"_s << u"%1a.png"_s << QString();
}

void TestListImg::readLines()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, hint);
    HtmlFixture f;
    // A program folder with capitals: on this system a disk file is found only by them.
    const QString folder = f.folder() + u"Prog/"_s;
    f.platform.system.setProgramFolder(folder);
    const QString above = f.folder();
    // The empty line and the line of blanks must give no item, so one is left of the three.
    const QList<TListImgItem> items = TListImg::ReadLines({QString(), line, u"   "_s});
    QCOMPARE(items.size(), 1);
    const auto expand = [&](QString path) {
        return path.replace(u"%1"_s, folder).replace(u"%2"_s, above);
    };
    QCOMPARE(items[0].name, expand(name));
    QCOMPARE(items[0].picture, expand(picture));
    QCOMPARE(items[0].hint, hint);
}

void TestListImg::clickSendsThePrefixedName()
{
    Strip s;
    s.strip.SetActionPrefix(u"img_load*photo"_s);
    // With the prefix "img_load*photo" the second picture sends "img_load*photo*" followed by the
    // full path of pics/b2.png; the strip puts in the last star itself.
    s.click(s.picture(2));
    QCOMPARE(s.actions, QStringList{u"img_load*photo*"_s + s.name(2)});
    QCOMPARE(s.strip.Selected(), s.name(2));
    QCOMPARE(s.strip.SelectedIndex(), 1);
    // Framed in red, and no link on it any more; the others keep theirs.
    QVERIFY(s.strip.PageLines().contains(CurrentCell(s.picture(2))));
    QVERIFY(s.strip.PageLines().contains(OtherCell(s.name(1), s.picture(1))));
    QVERIFY(s.strip.PageLines().contains(OtherCell(s.name(3), s.picture(3))));
    QVERIFY(HasColour(s.strip.grab().toImage(), Red));
    s.click(s.picture(2)); // no link: nothing
    QCOMPARE(s.actions.size(), 1);
    // Without a prefix the name alone.
    s.strip.SetActionPrefix(QString());
    s.click(s.picture(3));
    QCOMPARE(s.actions.last(), s.name(3));
}

// Compares the whole page text for one item with a name and one without. The nameless one gets
// neither table nor link, just its picture.
void TestListImg::page()
{
    Strip s({u"img/s1.png=pics/b1.png"_s, u"img/s2.png"_s});
    const QString folder = s.f.folder();
    // Nothing current yet: no red anywhere; an item without a name shows its picture alone.
    QCOMPARE(
        s.strip.PageLines(),
        (QStringList{u"<html>"_s, u"<head></head>"_s,
                     u"<body Link=FFFFFF leftMargin=0 topMargin=1 rightMargin=0>"_s,
                     u"<table border=\"0\"><tr>"_s, u"<td>"_s, OtherCell(s.name(1), s.picture(1)),
                     u"</td>"_s, u"<td>"_s, u"<img src=\"%1img/s2.png\">"_s.arg(folder), u"</td>"_s,
                     u"</tr></table>"_s, u"</body>"_s, u"</html>"_s}));
    QVERIFY(!HasColour(s.strip.grab().toImage(), Red));
    s.click(s.picture(2)); // no link
    // The second item's name is empty too, so an empty selection must not be matched with it and
    // reported.
    s.strip.Select(QString());
    QVERIFY(s.actions.isEmpty());
    // Centred, with arrows: the previous one disabled while the first item is current.
    s.strip.SetCenter(true);
    // The part before the star is the arrow as a link, the part after it the one shown when there
    // is nowhere to step.
    s.strip.SetPrevGif(u"img/s10.png*img/s11.png"_s);
    s.strip.SetNextGif(u"img/s12.png*img/s13.png"_s);
    // Nothing has been picked yet, so the previous arrow is the disabled one and the next arrow is
    // a link. Centred, the list starts html, head, body, center, table, which puts the first arrow
    // at 5 and the closing center third from the end.
    const QStringList lines = s.strip.PageLines();
    QCOMPARE(lines.at(3), u"<center>"_s);
    QCOMPARE(lines.at(5), u"<td><img src=\"img/s11.png\"></td>"_s);
    QVERIFY(lines.contains(u"<td><a href=\"$next\"><img src=\"img/s12.png\" Active></a></td>"_s));
    QCOMPARE(lines.at(lines.size() - 3), u"</center>"_s);
}

void TestListImg::arrowsAtTheEnd()
{
    Strip s;
    s.strip.SetActionPrefix(u"show"_s);
    s.strip.SetNextGif(u"img/s10.png*img/s11.png"_s);
    // Makes the second item current without raising a command: the list of actions at the end
    // holds just the click and the key.
    s.strip.SelectIndex(1);
    QVERIFY(s.strip.PageLines().contains(
        u"<td><a href=\"$next\"><img src=\"img/s10.png\" Active></a></td>"_s));
    s.click(u"img/s10.png"_s);
    QCOMPARE(s.strip.SelectedIndex(), 2);
    QVERIFY(s.strip.PageLines().contains(u"<td><img src=\"img/s11.png\"></td>"_s));
    // At the last item the active arrow has left the page, with the disabled one in its place, so
    // there is nothing to click.
    QCOMPARE(PicturePoint(s.viewer(), u"img/s10.png"_s), QPoint(-1, -1));
    // Past the end the third is reported again.
    s.key(Qt::Key_Right);
    QCOMPARE(s.strip.SelectedIndex(), 2);
    QCOMPARE(s.actions, (QStringList{u"show*"_s + s.name(3), u"show*"_s + s.name(3)}));
}

void TestListImg::arrowWithoutDisabledPicture()
{
    Strip s;
    // Without a star there is no disabled picture, so the strip has nothing to swap in at the end
    // and the link stays.
    s.strip.SetNextGif(u"img/s10.png"_s);
    QCOMPARE(s.strip.NextImage(), u"img/s10.png"_s);
    QVERIFY(s.strip.NextImageDisabled().isEmpty());
    s.strip.SelectIndex(2);
    // The last item is current and the arrow is a link all the same.
    QVERIFY(s.strip.PageLines().contains(
        u"<td><a href=\"$next\"><img src=\"img/s10.png\" Active></a></td>"_s));
    s.click(u"img/s10.png"_s);
    QCOMPARE(s.actions, QStringList{s.name(3)});
}

void TestListImg::firstStepPicksTheFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("key") << u"key"_s;
    QTest::newRow("arrow") << u"arrow"_s;
    QTest::newRow("button") << u"button"_s;
}

// The same two steps by three routes, with nothing current at first: back does nothing, forward
// picks the item at index 0. By arrow the step back cannot even be tried, as the page shows the
// disabled picture.
void TestListImg::firstStepPicksTheFirst()
{
    QFETCH(QString, how);
    Strip s;
    s.strip.SetNextGif(u"img/s10.png*img/s11.png"_s);
    s.strip.SetPrevGif(u"img/s12.png*img/s13.png"_s);
    TSkButton next;
    TSkButton prev;
    s.strip.SetNextButton(&next);
    s.strip.SetPrevButton(&prev);
    // Backwards from the start there is nothing to pick, and nothing is reported.
    if (how == u"key")
        s.key(Qt::Key_Left);
    else if (how == u"button")
        prev.click();
    else
        QCOMPARE(PicturePoint(s.viewer(), u"img/s12.png"_s), QPoint(-1, -1));
    QVERIFY(s.actions.isEmpty());
    QVERIFY(!s.strip.HasSelection());

    if (how == u"key")
        s.key(Qt::Key_Right);
    else if (how == u"button")
        next.click();
    else
        s.click(u"img/s10.png"_s);
    QCOMPARE(s.actions, QStringList{s.name(1)});
    QCOMPARE(s.strip.SelectedIndex(), 0);
    // The buttons follow the current item: none lies before the first, two come after it.
    QVERIFY(!prev.isEnabled());
    QVERIFY(next.isEnabled());
}

// The expected index counts from 3, the item current at the start: right gives 4, left gives 2,
// the sixth picture is index 5, and setting the lines again leaves 3.
void TestListImg::stepsAndTheScrollPosition_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected"); // from the fourth item current
    QTest::newRow("right key") << u"right"_s << 4;
    QTest::newRow("left key") << u"left"_s << 2;
    QTest::newRow("click") << u"click"_s << 5;
    QTest::newRow("lines again") << u"lines"_s << 3;
}

// Each of these changes writes the page anew, which would put the row back at its start; the
// position of 60 has to survive that, in the viewer and in the strip's own scroll bar.
void TestListImg::stepsAndTheScrollPosition()
{
    QFETCH(QString, how);
    QFETCH(int, selected);
    Strip s(Lines(30), 300);
    s.strip.SetScroll(true);
    s.strip.SelectIndex(3);
    THtmlViewer& viewer = s.viewer();
    // Thirty cells of 52 pixels are at least 1560 wide in a strip of 300, so 60 is well inside the
    // range and is not clamped.
    QVERIFY(viewer.horizontalScrollBar()->maximum() > 300);
    QVERIFY(s.strip.Html()->HorzBar->isVisible());
    viewer.setHorizontalPosition(60);
    if (how == u"right")
        s.key(Qt::Key_Right);
    else if (how == u"left")
        s.key(Qt::Key_Left);
    else if (how == u"click")
        s.click(s.picture(6));
    else
        s.strip.SetLines(Lines(31));
    QCOMPARE(s.strip.SelectedIndex(), selected);
    QCOMPARE(viewer.horizontalPosition(), 60);
    QCOMPARE(s.strip.Html()->HorzBar->value(), 60);
}

// The other side of keeping the position: when a step would put the frame out of sight, the row
// has to move.
void TestListImg::stepsBringTheFrameIntoSight_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("right past the edge") << 0 << 3 << int(Qt::Key_Right);
    // Starts scrolled by 900 with index 20 current; eight steps to the left end at index 12.
    QTest::newRow("left past the edge") << 900 << 20 << int(Qt::Key_Left);
}

void TestListImg::stepsBringTheFrameIntoSight()
{
    QFETCH(int, position);
    QFETCH(int, from);
    QFETCH(int, key);
    Strip s(Lines(30), 300);
    s.strip.SetScroll(true);
    s.strip.SelectIndex(from);
    THtmlViewer& viewer = s.viewer();
    viewer.setHorizontalPosition(position);
    const int width = viewer.viewport()->width();
    // Stepping on until the frame would leave the row: the row follows it, a step at a time.
    for (int i = 0; i < 8; ++i) {
        s.key(Qt::Key(key));
        // The picture is looked up anew after each key, as the step has rewritten the page; the +
        // 1 turns the index into the picture's number.
        const QPoint at = PicturePoint(viewer, s.picture(s.strip.SelectedIndex() + 1));
        QVERIFY2(at.x() >= 0 && at.x() < width, qPrintable(u"step %1 at %2"_s.arg(i).arg(at.x())));
    }
    // Without this the test would pass on a row wide enough to show the eight steps unmoved.
    QVERIFY(viewer.horizontalPosition() != position);
    QCOMPARE(s.strip.Html()->HorzBar->value(), viewer.horizontalPosition());
}

// The name holds the characters that mean something in HTML. It must be escaped in the page and
// come back unescaped in the command, so that the receiver gets the real path.
void TestListImg::namesAndHintsAreText()
{
    Strip s({u"img/s1.png=pics/a&b\"<c>.png;<b>x</b> & y"_s, u"img/s2.png=pics/b2.png"_s});
    const QString odd = s.f.folder() + u"pics/a&b\"<c>.png"_s;
    QCOMPARE(s.strip.Items().at(0).name, odd);
    // Written out in the page, so the link is the name as it stands.
    QVERIFY(
        s.page().contains(u"<a href=\"%1pics/a&amp;b&quot;&lt;c&gt;.png\">"_s.arg(s.f.folder())));
    QVERIFY(!s.page().contains(u"<c>"_s));
    s.click(s.picture(1));
    QCOMPARE(s.actions, QStringList{odd});
    // The hint shows as written, never as markup.
    s.strip.Hover(s.name(2));
    QWidget* port = s.viewer().viewport();
    QVERIFY(port->toolTip().isEmpty());
    QCOMPARE(port->cursor().shape(), Qt::BitmapCursor); // the zoom-in cursor
    s.strip.Hover(odd);
    QCOMPARE(ShownTip(port->toolTip()), u"<b>x</b> & y"_s);
    // An arrow's command is no item name, so it finds no hint and must not keep the one shown
    // before.
    s.strip.Hover(u"$next"_s);
    QVERIFY(port->toolTip().isEmpty());
    // An empty target means that the pointer is over no link, which also brings back the ordinary
    // cursor.
    s.strip.Hover(QString());
    QVERIFY(port->toolTip().isEmpty());
    QCOMPARE(port->cursor().shape(), Qt::ArrowCursor);
}

void TestListImg::itemsThatAreNoPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("page") << u"pages/p.html"_s;
    QTest::newRow("document") << u"docs/readme.txt"_s;
    QTest::newRow("no extension") << u"items/first"_s;
}

// The item's name is the link's target, and the viewer would follow a link to a page. The file is
// really there, so a click that got through would show its text; the strip must instead report the
// name and keep its own page.
void TestListImg::itemsThatAreNoPictures()
{
    QFETCH(QString, name);
    Strip s({u"img/s1.png="_s + name, u"img/s2.png=pics/b2.png"_s});
    s.f.writeDisk(name, "<html><body>not the strip</body></html>");
    s.strip.SetActionPrefix(u"pick"_s);
    s.click(s.picture(1));
    QCOMPARE(s.actions, QStringList{u"pick*"_s + s.f.folder() + name});
    QCOMPARE(s.strip.SelectedIndex(), 0);
    // Neither the system's shell nor the viewer's own loading may get the name: currentFile stays
    // empty because the strip's page comes from no file.
    QVERIFY(s.f.platform.shell.calls().isEmpty());
    QVERIFY(s.viewer().currentFile().isEmpty());
    QVERIFY(!s.viewer().toPlainText().contains(u"not the strip"_s));
}

void TestListImg::picturesByTheirBytes()
{
    // A PNG named as a GIF, below a folder with capitals, read from the disk.
    HtmlFixture f;
    // The folder is given here without a closing slash, unlike in readLines; the picture's path
    // must come out the same way.
    f.platform.system.setProgramFolder(f.folder() + u"Prog"_s);
    f.writeDisk(u"Prog/img/small.gif"_s, PngPicture(QSize(30, 20), Qt::blue));
    TListImg strip;
    strip.resize(300, 70);
    strip.SetLines({u"img/small.gif=pics/big.png"_s});
    const QString src = f.folder() + u"Prog/img/small.gif"_s;
    // The document is asked under the full path, which is how the page names an item's picture.
    // The size of 30 by 20 shows that the data was read by its content, not by its extension.
    const QImage image = strip.Html()
                             ->Viewer->document()
                             ->resource(QTextDocument::ImageResource, QUrl(src))
                             .value<QImage>();
    QCOMPARE(image.size(), QSize(30, 20));
}

// A picture of the strip that cannot be read is told once, as a screen's other pictures are; the
// strip shows the rest and goes on.
void TestListImg::unreadablePictureTold()
{
    HtmlFixture f;
    f.writeDisk(u"img/good.png"_s, PngPicture(QSize(30, 20), Qt::blue));
    f.writeDisk(u"img/bad.png"_s, "\x89PNG\r\n\x1a\n but the rest is no picture");
    TListImg strip;
    // One good picture, one that is there but broken and one that was not written at all; the last
    // two share a single message.
    const QStringList lines{u"img/good.png=pics/a.png;А"_s, u"img/bad.png=pics/b.png;Б"_s,
                            u"img/gone.png=pics/c.png;В"_s};
    strip.SetLines(lines);
    // Items whose pictures cannot be read still count and keep their place.
    QCOMPARE(strip.Count(), 3);
    const QStringList told = f.platform.dialogs.texts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(u"bad.png"_s) && told.first().contains(u"gone.png"_s) &&
                 !told.first().contains(u"good.png"_s),
             qPrintable(told.first()));
    // Setting the same lines again must not repeat the message, or a strip refreshed at run time
    // would raise it each time.
    strip.SetLines(lines);
    QCOMPARE(f.platform.dialogs.texts().size(), 1);
}

void TestListImg::linesAtRunTime()
{
    Strip s;
    TSkButton next;
    s.strip.SetNextButton(&next);
    s.strip.SelectIndex(2);
    QVERIFY(!next.isEnabled());
    // The current item stays current where it moved to; the buttons follow.
    s.strip.SetLines({Lines(4).at(2), Lines(4).at(0), Lines(4).at(1), Lines(4).at(3)});
    QCOMPARE(s.strip.Selected(), s.name(3));
    QCOMPARE(s.strip.SelectedIndex(), 0);
    QVERIFY(next.isEnabled());
    QVERIFY(s.strip.PageLines().contains(CurrentCell(s.picture(3))));
    // Gone: no current item any more.
    s.strip.SetLines(Lines(2));
    QVERIFY(!s.strip.HasSelection());
    QVERIFY(s.strip.Selected().isEmpty());
    QVERIFY(!s.page().contains(u"#FF0000"_s));
    // Empty: an empty row.
    s.strip.SetLines({});
    QCOMPARE(s.strip.Count(), 0);
    QVERIFY(!s.page().contains(u"<img"_s));
    QVERIFY(s.viewer().toPlainText().trimmed().isEmpty());
    // A step in an empty strip has nothing to pick and must not report an empty name.
    s.key(Qt::Key_Right);
    QVERIFY(s.actions.isEmpty());
}

// Load replaces the lines given to the constructor. The Cyrillic hint comes out right only if the
// file is decoded from the single-byte code page.
void TestListImg::listFile()
{
    Strip s;
    // From the archive, in the single-byte code page.
    s.f.pack({{u"dat\\strip.txt"_s,
               EncodeCp1251(u"img/s5.png=pics/b5.png;Осень\r\nimg/s6.png=pics/b6.png"_s)}});
    s.strip.Load(u"dat\\strip.txt"_s);
    QCOMPARE(s.strip.Count(), 2);
    QCOMPARE(s.strip.HintOf(s.name(5)), u"Осень"_s);
    QCOMPARE(s.strip.HintOf(s.name(6)), QString());
    // A file neither there nor on the disk is told about and changes nothing.
    const QStringList page = s.strip.PageLines();
    s.strip.Load(u"dat\\none.txt"_s);
    // The message gives the name as it was asked for; no exception leaves Load, so the strip can
    // go on with the lines it has.
    QCOMPARE(s.f.platform.dialogs.texts(), QStringList{u"Не найден файл \r\ndat\\none.txt"_s});
    QCOMPARE(s.strip.Count(), 2);
    QCOMPARE(s.strip.PageLines(), page);
}

void TestListImg::tooManyLines()
{
    HtmlFixture f;
    TListImg strip;
    // Five lines too many are cut off, not refused as a whole. The number in the expected message
    // is written out, so a change of MaxItems has to be made there too.
    strip.SetLines(Lines(TListImg::MaxItems + 5));
    QCOMPARE(strip.Count(), TListImg::MaxItems);
    // Then, none of these pictures being there, that they are not.
    QCOMPARE(f.platform.dialogs.texts().constFirst(),
             u"В ленте больше 1000 картинок: показаны первые 1000."_s);
}

// Builds the strip from a screen description and checks that each key reaches its property, then
// steps it with the screen's own buttons.
void TestListImg::screenKeysAndButtons()
{
    HtmlFixture f;
    f.writeDisk(u"dat/strip.txt"_s, Lines(3).join(u'\n').toUtf8());
    for (int i = 1; i <= 3; ++i)
        f.writeDisk(u"img/s%1.png"_s.arg(i), PngPicture(QSize(44, 44), QColor(0, 90, 4 * i)));
    f.writeDisk(u"look.qss"_s, "QLabel { color: #1D3557; }");
    Screen screen(f.platform, u"[f]\ntype=form\nwidth=500\nheight=200\nskin=look.qss*default\n"_s
                              u"[b_prev]\ntype=button\nleft=0\ntop=100\naction=own_prev\n"_s
                              u"[b_next]\ntype=sp_button\nleft=100\ntop=100\naction=own_next\n"_s
                              u"[strip]\ntype=list_img\nleft=0\ntop=0\nwidth=480\nheight=72\n"_s
                              u"action=pick*photo\ncolor=#FFEECC\ncenter=true\nscroll=false\n"_s
                              u"next_button=b_next\nprev_button=b_prev\nnext_gif=img/n.png\n"_s
                              u"prev_gif=img/p.png*img/p0.png\nload=dat\\strip.txt\n"_s
                              u"[strip2]\ntype=list_img\nnext_button=nothing\n"_s);
    screen.build().show();
    QVERIFY2(screen.stract->buildErrors().isEmpty(),
             qPrintable(screen.stract->buildErrors().join(u'|')));
    TListImg* strip = GetListImg(*screen.stract, u"strip"_s);
    QVERIFY(strip);
    QCOMPARE(strip->ActionPrefix(), u"pick*photo"_s);
    // The colour is the page's, on a skinned screen too.
    QCOMPARE(strip->Html()->Viewer->grab().toImage().pixelColor(1, 1), QColor(u"#FFEECC"_s));
    QVERIFY(strip->Center());
    QVERIFY(!strip->Html()->ShowHorzBar);
    QCOMPARE(strip->Count(), 3);
    QCOMPARE(strip->PrevImageDisabled(), u"img/p0.png"_s);
    // The name in next_button fits no object on the screen; that leaves the strip without a button
    // and is no build error.
    QVERIFY(!GetListImg(*screen.stract, u"strip2"_s)->NextButton());
    // One button is of type button, the other sp_button; the strip takes either through their
    // common base class.
    auto* next = qobject_cast<QAbstractButton*>(screen.w(u"b_next"_s));
    auto* prev = qobject_cast<QAbstractButton*>(screen.w(u"b_prev"_s));
    QCOMPARE(strip->NextButton(), next);
    QCOMPARE(strip->PrevButton(), prev);
    // The buttons step the strip in place of their own commands; its picks reach the screen.
    next->click();
    next->click();
    prev->click();
    const QString first = f.folder() + u"pics/b1.png"_s;
    const QString second = f.folder() + u"pics/b2.png"_s;
    // From no selection the three clicks pick index 0, then 1, then 0 again. The full list is
    // compared, so own_next or own_prev getting through would fail it.
    QCOMPARE(screen.actions, (QStringList{u"pick*photo*"_s + first, u"pick*photo*"_s + second,
                                          u"pick*photo*"_s + first}));
    QVERIFY(!prev->isEnabled());
    QVERIFY(next->isEnabled());
}

namespace {

// The list_img type has to be known before a screen's text is built, so the registration is handed
// to the test's main below.
void RegisterHtml(TSkRegistry& registry)
{
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
}

} // namespace

SK_TEST_MAIN_WITH(TestListImg, RegisterHtml)
#include "tst_listimg.moc"

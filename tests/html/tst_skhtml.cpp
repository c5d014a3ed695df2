/*
 * Drives the html panel through Qt Test and checks it by its traces: recorded actions, shell
 * calls, dialogs, tree requests and scroll positions. Each test begins with an HtmlFixture, which
 * packs pages into a folder and supplies the recording platform. Some tests then create TSkHtml
 * directly, while others build a Screen from structure text and send command strings through its
 * RunAction. The fixture is declared first, so it outlives the widgets that read from its folder.
 * Hooks replaced for a test are put back before the comparisons.
 */
#include "HtmlFixture.h"
#include "HtmlHooks.h"
#include "HtmlScrollBar.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "PictureWindow.h"
#include "PrintViewer.h"
#include "ScreenFixture.h"
#include "TSkHtml.h"
#include "ViewerFixture.h"
#include "controls/TSkLabel.h"
#include "skCommands.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skTreeLink.h"

#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// A tree as the panel sees it: a selected value and selection by value.
class FakeTree : public QWidget, public TSkTreeLink
{
    Q_OBJECT
    Q_INTERFACES(TSkTreeLink)

public:
    QString GetSelectedValue() const override { return selected; }
    void SelectByValue(const QString& value) override
    {
        // Storing the value makes the next GetSelectedValue() agree with the request, as a real
        // selection would.
        selected = value;
        asked << value;
    }
    // Tests set this directly to stage an existing selection; that leaves asked empty, so asked
    // holds nothing but requests made by the panel.
    QString selected;
    QStringList asked;
};

// Builds a body whose height grows with the number of paragraphs. Tests use it to force a vertical
// bar, to give SetPosition() room to scroll and to reach a wanted number of printed pages.
QString LongBody(int lines)
{
    QString body;
    for (int i = 0; i < lines; ++i)
        body += u"<p>line %1</p>"_s.arg(i);
    return body;
}

} // namespace

// The "html" object: links of every kind, history and title label, tree, bars, dragging.
class TestSkHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its table by name: links_data() fills the rows and links() then
    // runs once for each row, so both names must change together.
    void links_data();
    void links();
    void treeFollowsThePage_data();
    void treeFollowsThePage();
    void commandsWalkTheHistory();
    void structureKeys();
    void historyMenus();
    void scrollBars();
    void dragScrolling_data();
    void dragScrolling();
    void editPage_data();
    void editPage();
    void print_data();
    void print();
    void pictureAndCentredContent();
};

// Rows are built before any fixture exists, so a path inside its folder is written with %1 and
// links() fills it in. The current column has no marker because the folder is put in front of it
// at the comparison.
void TestSkHtml::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("openPictures");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("pictures"); // base|picture shown in the picture window
    QTest::addColumn<QStringList>("opened");   // by the shell
    QTest::addColumn<QString>("current");      // the page afterwards
    const QString page = u"dat/a/page.html"_s;
    // The "$" marks a command: it is dropped, and a non-empty prefix is joined with "*", so
    // "$next" with "go" raises "go*next". The next row has no prefix and raises plain "next".
    QTest::newRow("command with prefix")
        << "$next"
        << "go" << true << QStringList{u"go*next"_s} << QStringList() << QStringList() << page;
    QTest::newRow("command") << "$next"
                             << "" << true << QStringList{u"next"_s} << QStringList()
                             << QStringList() << page;
    // With OpenPictures off, a picture link becomes an action: the prefix, "*" and the link
    // exactly as written, including "#x".
    QTest::newRow("picture as command") << "pic/photo.jpg#x"
                                        << "img" << false << QStringList{u"img*pic/photo.jpg#x"_s}
                                        << QStringList() << QStringList() << page;
    // The same prefix with OpenPictures on raises no action. The picture window gets the full path
    // of the page as its base and the picture's link still relative.
    QTest::newRow("picture window")
        << "pic/photo.jpg"
        << "img" << true << QStringList() << QStringList{u"%1dat/a/page.html|pic/photo.jpg"_s}
        << QStringList() << page;
    // A film raises "swf" with the full path resolved against the page's folder, dat/a. The "go"
    // prefix plays no part here.
    QTest::newRow("film") << "film.swf"
                          << "go" << true << QStringList{u"swf*%1dat/a/film.swf"_s} << QStringList()
                          << QStringList() << page;
    // The page changes and the anchor is not part of the reported file: "page2.html#part" leaves
    // dat/a/page2.html as current.
    QTest::newRow("page") << "page2.html#part"
                          << "" << true << QStringList() << QStringList() << QStringList()
                          << "dat/a/page2.html";
    QTest::newRow("anchor") << "#end"
                            << "" << true << QStringList() << QStringList() << QStringList()
                            << page;
    // A document goes to the shell under the name written in the link, and the panel stays on its
    // page.
    QTest::newRow("document") << "notes.pdf"
                              << "" << true << QStringList() << QStringList()
                              << QStringList{u"notes.pdf"_s} << page;
    QTest::newRow("web page") << "http://example.org/a.html"
                              << "" << true << QStringList() << QStringList()
                              << QStringList{u"http://example.org/a.html"_s} << page;
}

void TestSkHtml::links()
{
    // QFETCH looks a column up by name and type, so each variable here must match an addColumn()
    // call in the table.
    QFETCH(QString, link);
    QFETCH(QString, prefix);
    QFETCH(bool, openPictures);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, opened);
    QFETCH(QString, current);
    HtmlFixture f;
    // Forty paragraphs separate the link from the "end" anchor, so the anchor row has a target
    // further down the same page.
    f.pack({{u"dat\\a\\page.html"_s, Page(u"P"_s, u"<a href=\""_s + link + u"\">the link</a>"_s +
                                                      LongBody(40) + u"<a name=\"end\">e</a>"_s)},
            {u"dat\\a\\page2.html"_s, Page(u"P2"_s, u"<a name=\"part\">part</a>"_s)}});
    QStringList shown;
    // The hook is shared state and the lambda holds a reference to the local list, so the old
    // entry is kept for putting back.
    const TPictureWindowEntry old = SetPictureWindowEntry(
        [&](const QString& base, const QString& picture) { shown << base + u"|"_s + picture; });
    TSkHtml html;
    html.resize(400, 300);
    html.show();
    html.ActionPrefix = prefix;
    html.OpenPictures = openPictures;
    QStringList raised;
    html.OnAction = [&](RHelpAction& a) { raised << a.Command; };
    html.LoadFile(u"dat\\a\\page.html"_s);
    ClickLink(*html.Viewer, u"the link"_s);
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // hook pointing at a list that no longer exists.
    SetPictureWindowEntry(old);

    // Pointers are used because the elements of an initializer list are const, and the fetched
    // lists themselves must change. The folder is joined to "dat/a/..." without a separator, so
    // folder() has to end with one.
    for (QStringList* s : {&actions, &pictures})
        for (QString& item : *s)
            item = item.arg(f.folder());
    QCOMPARE(raised, actions);
    QCOMPARE(shown, pictures);
    QStringList shell;
    // Only the target is compared here; editPage() also checks the kind of call and its arguments.
    for (const RecordingShell::Call& call : f.platform.shell.calls())
        shell << call.target;
    QCOMPARE(shell, opened);
    // The page was loaded with backslashes, but the viewer reports a full path with forward
    // slashes.
    QCOMPARE(html.Viewer->currentFile(), f.folder() + current);
}

// The expected requests are page names relative to the program folder, with backslashes and no
// anchor. A link from "dat\index.html" to "page3.html" therefore asks for "dat\page3.html", and
// "page2.html#part" asks for "page2.html".
void TestSkHtml::treeFollowsThePage_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("selected"); // before the click
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("extended tree, program folder") << true << "index.html"
                                                   << "page2.html#part"
                                                   << "" << QStringList{u"page2.html"_s};
    QTest::newRow("tree, program folder") << false << "index.html"
                                          << "page2.html#part"
                                          << "" << QStringList{u"page2.html"_s};
    QTest::newRow("tree, page in dat") << false << "dat\\index.html"
                                       << "page3.html"
                                       << "" << QStringList{u"dat\\page3.html"_s};
    // The selection matches the new page when case is ignored, so the tree must not be asked
    // again.
    QTest::newRow("already selected, other case") << false << "dat\\index.html"
                                                  << "page3.html"
                                                  << "DAT\\Page3.html" << QStringList();
}

void TestSkHtml::treeFollowsThePage()
{
    QFETCH(bool, extended);
    QFETCH(QString, page);
    QFETCH(QString, link);
    QFETCH(QString, selected);
    QFETCH(QStringList, asked);
    HtmlFixture f;
    const QByteArray index = Page(u"I"_s, u"<a href=\""_s + link + u"\">the link</a>"_s);
    // The same index is packed in both folders, so the link has to be resolved against whichever
    // copy is loaded.
    f.pack({{u"index.html"_s, index},
            {u"page2.html"_s, Page(u"2"_s, u"<a name=\"part\">y</a>"_s)},
            {u"dat\\index.html"_s, index},
            {u"dat\\page3.html"_s, Page(u"3"_s, u"z"_s)}});
    TSkHtml html;
    html.resize(300, 200);
    html.show();
    FakeTree tree;
    // Set before the panel can act, as the last row depends on a selection that is already there.
    tree.selected = selected;
    (extended ? html.LinkTreeEx : html.LinkTree) = &tree;
    // The tree is already linked at this point, so a request made by LoadFile() itself would show
    // up as an extra entry. Only the click may add one.
    html.LoadFile(page);
    ClickLink(*html.Viewer, u"the link"_s);
    QCOMPARE(tree.asked, asked);
    // The page must open in every row, including the one where the tree is left alone.
    QVERIFY(html.Viewer->currentFile().endsWith(SplitAnchor(link).file));
}

void TestSkHtml::commandsWalkTheHistory()
{
    HtmlFixture f;
    f.pack({{u"dat\\a.html"_s, Page(u"Первая"_s, u"a"_s)},
            {u"dat\\b.html"_s, Page(u"Вторая"_s, u"b"_s)},
            {u"dat\\c.html"_s, Page(u"Третья"_s, u"c"_s)}});
    // Here the panel names its label through label_title; historyMenus() makes the same connection
    // from the label's side with html_title.
    Screen screen(f.platform, u"[form]\ntype=form\n"
                              u"[title]\ntype=label\n"
                              u"[html]\ntype=html\nload=dat\\a.html\nlabel_title=title\n"_s);
    // The form has to be shown, since html_back does nothing on a hidden panel, as the steps below
    // check.
    screen.build().show();
    // The section is called "html"; asking for "HTML" checks that case does not matter in the
    // lookup.
    TSkHtml* html = GetHtml(*screen.stract, u"HTML"_s);
    QVERIFY(html);
    auto* title = qobject_cast<TSkLabel*>(screen.w(u"title"_s));
    QCOMPARE(title->FullCaption, QStringLiteral("Первая"));

    // The steps build on each other, so their order matters. Index 0 is the newest page: after a,
    // b and c are loaded, one step back gives index 1, and two in one action joined by "//" lead
    // from there to index 2 at most. Going back from the oldest page or asking for entry 7 of
    // three changes nothing.
    const struct
    {
        QString command;
        QString title;
        int index;
    } steps[] = {
        {u"html_load*html*dat\\b.html"_s, u"Вторая"_s, 0},
        {u"html_load*html*dat\\c.html"_s, u"Третья"_s, 0},
        {u"html_back*html"_s, u"Вторая"_s, 1},
        {u"html_back*html//html_back*html"_s, u"Первая"_s, 2},
        {u"html_back*html"_s, u"Первая"_s, 2}, // the oldest page: nothing
        {u"html_forward*html"_s, u"Вторая"_s, 1},
        {u"html_go_history*html*0"_s, u"Третья"_s, 0},
        {u"html_go_history*html*7"_s, u"Третья"_s, 0},
        {u"visible*html*0//html_back*html"_s, u"Третья"_s, 0}, // a hidden panel ignores it
        {u"visible*html*1//html_back*html"_s, u"Вторая"_s, 1},
    };
    for (const auto& step : steps) {
        screen.stract->RunAction(step.command);
        QCOMPARE(title->FullCaption, step.title);
        QCOMPARE(html->Viewer->historyIndex(), step.index);
    }
    // Walking back and forth only moves the index; all three entries remain, newest first.
    QCOMPARE(html->Viewer->historyTitles(), (QStringList{u"Третья"_s, u"Вторая"_s, u"Первая"_s}));

    // A hundred paragraphs make the page tall enough for position 300, so that html_go_top has
    // something to undo.
    html->Viewer->loadFromString(QString::fromUtf8(Page(u"L"_s, LongBody(100))));
    html->SetPosition(300);
    screen.stract->RunAction(u"html_go_top*html"_s);
    QCOMPARE(html->Viewer->position(), 0);
    // Covers every command above: the ones that had nothing to do must also stay silent.
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

void TestSkHtml::structureKeys()
{
    // One structure sets many keys at once, and each check below reads back the property that its
    // key ends up in.
    HtmlFixture f;
    f.pack({{u"dat\\a.html"_s, Page(u"A"_s, u"a"_s)}});
    Screen screen(f.platform, u"[form]\ntype=form\n"
                              u"[m1]\ntype=pop_menu\ncaption=Копировать\naction=html_copy*html\n"
                              u"[html]\ntype=html\naction=pre\nmove_cursor=true\nmenu=m1\n"
                              u"color=#FF0000\nfont_name=DejaVu Serif\nfont_size=14\nmove=true\n"
                              u"load=dat\\a.html#top\n"_s);
    screen.build();
    TSkHtml* html = GetHtml(*screen.stract, u"html"_s);
    QVERIFY(html);
    QCOMPARE(html->ActionPrefix, QStringLiteral("pre"));
    QVERIFY(html->MoveCursor);
    // move_cursor has a second effect: text selection is switched off in the viewer, as the same
    // mouse drag now scrolls.
    QVERIFY(html->Viewer->noSelect());
    QCOMPARE(html->Viewer->popupMenu(), static_cast<QMenu*>(screen.stract->GetPopMenu(u"m1"_s)));
    QVERIFY(html->Viewer->defBackground().isValid());
    QCOMPARE(html->Viewer->defFontName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(html->Viewer->defFontSize(), 14);
    QCOMPARE(html->MoveForm.data(), screen.form.get());
    // The history entry keeps the anchor, unlike the currentFile() checked in links().
    QCOMPARE(html->Viewer->history(), QStringList{f.folder() + u"dat/a.html#top"_s});
    // Links raise their commands through the screen's dispatcher.
    RHelpAction action;
    action.Command = u"task1"_s;
    // Calling the handler directly tests the connection to the screen without needing a link on
    // the page.
    html->OnAction(action);
    QCOMPARE(screen.actions, QStringList{u"task1"_s});
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

void TestSkHtml::historyMenus()
{
    HtmlFixture f;
    f.pack({{u"a.html"_s, Page(u"A"_s, u"a"_s)},
            {u"b.html"_s, Page(u"B"_s, u"b"_s)},
            {u"c.html"_s, Page(u"C"_s, u"c"_s)}});
    // Both menus are tied to the panel by name, although its section comes after theirs.
    Screen screen(f.platform, u"[form]\ntype=form\n"
                              u"[back]\ntype=pop_menu\nglob_action=seen\nhistory_back=html\n"
                              u"[prev]\ntype=pop_menu\nglob_action=nil\nhistory_prev=html\n"
                              u"[html]\ntype=html\n"
                              u"[title]\ntype=label\nhtml_title=html\n"_s);
    screen.build();
    TSkHtml* html = GetHtml(*screen.stract, u"html"_s);
    for (const QString& page : {u"a.html"_s, u"b.html"_s, u"c.html"_s})
        html->LoadFile(page);
    auto* title = screen.stract->GetLabel(u"title"_s);
    QCOMPARE(title->text(), u"C"_s);
    // Fills the named menu and returns each item as its text, a space and its action. The back
    // menu goes from two items to none between calls, so a refill must start by clearing the old
    // ones.
    auto items = [&](const QString& name) {
        TSkPopMenu* menu = screen.stract->GetPopMenu(name);
        screen.stract->FillHistoryMenu(menu);
        QStringList list;
        for (const TSkItem* item : menu->Items)
            list << item->text() + u" "_s + item->Action;
        return list;
    };
    // The newest page is shown: every older one, nearest first; nothing newer.
    QCOMPARE(items(u"back"_s),
             (QStringList{u"B html_go_history*html*1//seen*"_s + f.folder() + u"b.html"_s,
                          u"A html_go_history*html*2//seen*"_s + f.folder() + u"a.html"_s}));
    QCOMPARE(items(u"prev"_s), QStringList());
    screen.stract->RunAction(u"html_go_history*html*2"_s);
    QCOMPARE(title->text(), u"A"_s);
    // Newer pages run from the newest down, so C at index 0 comes before B at index 1. The
    // glob_action value follows the jump after "//", with the page's full path as its argument.
    QCOMPARE(items(u"prev"_s),
             (QStringList{u"C html_go_history*html*0//nil*"_s + f.folder() + u"c.html"_s,
                          u"B html_go_history*html*1//nil*"_s + f.folder() + u"b.html"_s}));
    QVERIFY(items(u"back"_s).isEmpty());
}

void TestSkHtml::scrollBars()
{
    HtmlFixture f;
    // The three pages need no bar, a vertical bar, and both bars: the picture is 1200 pixels wide
    // in a panel of 400.
    f.pack({{u"short.html"_s, Page(u"S"_s, u"short"_s)},
            {u"long.html"_s, Page(u"L"_s, LongBody(80))},
            {u"wide.html"_s, Page(u"W"_s, u"<img src=\"wide.png\">"_s + LongBody(80))},
            {u"wide.png"_s, PngPicture({1200, 10}, Qt::blue)}});
    TSkHtml html;
    html.resize(400, 300);
    // isVisible() is true only when the parents are shown too, so without this the bar checks
    // below could not pass.
    html.show();
    html.LoadFile(u"short.html"_s);
    QVERIFY(!html.VertBar->isVisible() && !html.HorzBar->isVisible());

    html.LoadFile(u"long.html"_s);
    QVERIFY(html.VertBar->isVisible() && !html.HorzBar->isVisible());
    // The bar's page size is tied to the viewer's large step plus 25, so a change to either side
    // breaks this check.
    QCOMPARE(html.VertBar->PageSize(), html.Viewer->verticalState().largeStep + 25);
    QCOMPARE(html.VertBar->width(), html.HorzBar->thickness());
    // The vertical bar takes its width from the viewer instead of covering part of it.
    QCOMPARE(html.Viewer->width() + html.VertBar->width(), html.width());
    html.VertBar->setValue(120); // the bar scrolls the page
    QCOMPARE(html.Viewer->position(), 120);
    html.SetPosition(40); // and follows it
    QCOMPARE(html.VertBar->Position(), 40);

    html.LoadFile(u"wide.html"_s);
    QVERIFY(html.VertBar->isVisible() && html.HorzBar->isVisible());
    // The wide page still overflows, so it is the setting and not the content that must hide the
    // bar.
    html.SetShowHorzBar(false);
    html.SyncScrollBars();
    QVERIFY(!html.HorzBar->isVisible());
}

// The step is the scroll expected from each mouse move: one for each full ten pixels from the
// press point, against the pointer's direction. So -35 gives 3, 35 gives -3 and -9 gives 0.
void TestSkHtml::dragScrolling_data()
{
    QTest::addColumn<bool>("moveCursor");
    QTest::addColumn<int>("dx"); // pointer minus press point
    QTest::addColumn<int>("step");
    QTest::newRow("35 to the left") << true << -35 << 3;
    QTest::newRow("9 to the left") << true << -9 << 0;
    QTest::newRow("35 to the right") << true << 35 << -3;
    QTest::newRow("drag scrolling off") << false << -35 << 0;
}

void TestSkHtml::dragScrolling()
{
    QFETCH(bool, moveCursor);
    QFETCH(int, dx);
    QFETCH(int, step);
    HtmlFixture f;
    f.pack({{u"wide.html"_s, Page(u"W"_s, u"<img src=\"wide.png\">"_s + LongBody(80))},
            {u"wide.png"_s, PngPicture({1200, 10}, Qt::blue)}});
    TSkHtml html;
    html.resize(400, 300);
    html.show();
    html.SetMoveCursor(moveCursor);
    html.LoadFile(u"wide.html"_s);
    // Starting at 100 on both axes leaves room in both directions, so neither end of the page cuts
    // a step short.
    html.SetHorzPosition(100);
    html.SetPosition(100);
    QWidget* port = html.Viewer->viewport();
    const QPoint press(200, 150);
    QTest::mousePress(port, Qt::LeftButton, {}, press);
    // Both moves report the same point, yet each must scroll again, because the distance counts
    // from the press and not from the previous move. With dx = -35 the horizontal position goes
    // 100, 103, 106 and the vertical one 100, 97, 94.
    for (int i = 0; i < 2; ++i) {
        // A move event carries no button of its own; the held left button is in the next argument.
        // The vertical offset is -dx, so the two axes must scroll in opposite directions.
        QMouseEvent move(QEvent::MouseMove, press + QPoint(dx, -dx), port->mapToGlobal(press),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(port, &move);
    }
    QCOMPARE(html.GetHorzPosition(), 100 + 2 * step);
    QCOMPARE(html.Viewer->position(), 100 - 2 * step);
    QCOMPARE(html.HorzBar->Position(), html.GetHorzPosition());
    QTest::mouseRelease(port, Qt::LeftButton, {}, press);
    QVERIFY(!html.Dragging);
}

// The drive column is passed to setDriveKind(). On a CD-ROM no call is expected even though an
// editor is named.
void TestSkHtml::editPage_data()
{
    QTest::addColumn<int>("drive");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<int>("calls");
    QTest::newRow("no editor named") << 0 << false << 1;
    QTest::newRow("editor named") << 0 << true << 1;
    QTest::newRow("from a CD-ROM") << 1 << true << 0;
}

void TestSkHtml::editPage()
{
    QFETCH(int, drive);
    QFETCH(bool, editor);
    QFETCH(int, calls);
    HtmlFixture f;
    f.pack({{u"dat\\a.html"_s, Page(u"A"_s, u"a"_s)}});
    f.platform.system.setDriveKind(drive);
    // The editor is a real file with execute permission inside the fixture's folder, and the
    // setting below points to it.
    const QString program = f.writeDisk(u"bin/htmledit"_s, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    if (editor)
        f.platform.settings.setValue(u"\\Software\\Tavor\\DeskProbe"_s, u"EditHtml"_s, program);
    TSkHtml html;
    html.show();
    html.LoadFile(u"dat\\a.html"_s);
    // Two key combinations are sent but at most one call is expected, so one of them must do
    // nothing and a press with its release must count once.
    QTest::keyClick(html.Viewer, Qt::Key_E, Qt::AltModifier); // press and release
    QTest::keyClick(html.Viewer, Qt::Key_E, Qt::ControlModifier);
    const QList<RecordingShell::Call>& made = f.platform.shell.calls();
    QCOMPARE(made.size(), calls);
    // With no calls there is no made[0] to read below.
    if (calls == 0)
        return;
    const QString page = f.folder() + u"dat/a.html"_s;
    // A named editor is started with the page as its argument; without one the page itself is
    // passed to the shell as an Edit call.
    if (editor)
        QCOMPARE(made[0], (RecordingShell::Call{RecordingShell::Kind::Start, program, {page}}));
    else
        QCOMPARE(made[0], (RecordingShell::Call{RecordingShell::Kind::Edit, page, {}}));
}

// With "all" set, the range 1 to 1 is ignored and four pages come out. A range past the end is
// cut, so 3 to 9 prints 3 and 4.
void TestSkHtml::print_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed");
    QTest::newRow("pages 2 to 3") << true << false << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("all pages") << true << true << 1 << 1 << QList<int>{1, 2, 3, 4};
    QTest::newRow("past the end") << true << false << 3 << 9 << QList<int>{3, 4};
    QTest::newRow("cancelled") << false << true << 1 << 1 << QList<int>();
}

void TestSkHtml::print()
{
    QFETCH(bool, accept);
    QFETCH(bool, all);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    HtmlFixture f;
    f.pack({{u"long.html"_s, Page(u"L"_s, QString())}});
    Screen screen(f.platform, u"[form]\ntype=form\n[html]\ntype=html\n"_s);
    screen.build();
    TSkHtml* html = GetHtml(*screen.stract, u"html"_s);
    RecordingPrintDialog dialog;
    dialog.file = f.folder() + u"out.pdf"_s;
    dialog.accept = accept;
    dialog.all = all;
    dialog.from = from;
    dialog.to = to;
    IPrintDialog* old = SetPrintDialog(&dialog);
    QList<int> pages;
    // The header callback serves as a page counter. It is set before the pageCount() calls below,
    // so measuring must not call it, or the list would hold more than the printed pages.
    html->Viewer->setPageHeader([&](QPainter&, int page, const QRectF&) { pages << page; });
    // Four pages on the default paper, whatever it is.
    QPrinter probe;
    // PDF output lets the page count be measured without an installed printer.
    probe.setOutputFormat(QPrinter::PdfFormat);
    QString body;
    // Grows the text by ten paragraphs, from twenty, until it fills at least four pages. The
    // second loop then removes one paragraph at a time in case the last ten went past four.
    int lines = 10;
    do {
        lines += 10;
        html->Viewer->loadFromString(QString::fromUtf8(Page(u"L"_s, LongBody(lines))));
    } while (html->Viewer->pageCount(probe) < 4);
    while (html->Viewer->pageCount(probe) > 4)
        html->Viewer->loadFromString(QString::fromUtf8(Page(u"L"_s, LongBody(--lines))));
    screen.stract->RunAction(u"html_print*html"_s);
    SetPrintDialog(old);
    // The dialog must be offered the whole range, 1 to 4, whatever the row then chooses; this
    // holds for the cancelled row too.
    QCOMPARE(dialog.asked.minPage, 1);
    QCOMPARE(dialog.asked.fromPage, 1);
    QCOMPARE(dialog.asked.maxPage, 4);
    QCOMPARE(dialog.asked.toPage, 4);
    QCOMPARE(pages, printed);
}

void TestSkHtml::pictureAndCentredContent()
{
    HtmlFixture f;
    f.pack({{u"dat\\img\\photo.png"_s, PngPicture({30, 20}, Qt::green)}});
    TSkHtml html;
    html.show();
    // The picture is resolved against the folder of the page given as base. That page was never
    // packed, so only its path counts.
    QCOMPARE(html.ShowPicture(f.folder() + u"dat/page.html"_s, u"img/photo.png"_s),
             f.folder() + u"dat/img/photo.png"_s);
    // Asking the document for the same path must yield the decoded picture, 30 by 20, and not just
    // a name.
    const QImage image =
        html.Viewer->document()
            ->resource(QTextDocument::ImageResource, QUrl(f.folder() + u"dat/img/photo.png"_s))
            .value<QImage>();
    QCOMPARE(image.size(), QSize(30, 20));
    // A shown picture is not a visited page, so going back can never land on it.
    QVERIFY(html.Viewer->history().isEmpty());

    // A name with quotes and "&" is shown as it is, not read as more of the page.
    const QString odd = f.folder() + u"dat/img/a\" width=\"900&amp;.png"_s;
    html.ShowPicture(f.folder() + u"dat/page.html"_s, u"img/a\" width=\"900&amp;.png"_s);
    // Collects the name of every image in the document, so the comparison also fails if the odd
    // name splits into several images or none.
    QStringList images;
    for (QTextBlock b = html.Viewer->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat().name();
    QCOMPARE(images, QStringList{odd});

    html.ShowCentered(u"<b>Готово</b>"_s, QString());
    const QTextCursor found = html.Viewer->document()->find(u"Готово"_s);
    QVERIFY(!found.isNull());
    // The mask drops any vertical flags, leaving the horizontal part to compare.
    QCOMPARE(found.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

namespace {

// Adds the html type and its commands to the registry, which the tests that build a Screen rely on
// for "type=html" and the "html_" commands.
void RegisterHtml(TSkRegistry& registry)
{
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
}

} // namespace

// The .moc include that follows is needed because classes with Q_OBJECT are defined in this source
// file and not in a header.
SK_TEST_MAIN_WITH(TestSkHtml, RegisterHtml)
#include "tst_skhtml.moc"

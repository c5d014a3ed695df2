// The handbook from the program's real content: opened from the menu, its contents, page,
// topics, reader, history and bookmarks, and the place it keeps.
#include "HtmlScrollBar.h"
#include "HtmlViewer.h"
#include "ScreensFixture.h"
#include "TSkHtml.h"
#include "skPopMenu.h"
#include "uHelp.h"
#include "uMain.h"

#include <QAbstractButton>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace {

// Where the handbook's settings lie in the fixture's store. The bookmark test reads it directly,
// to see what was saved while no screen exists.
const QString Group = u"Software\\Trainer\\Handbook"_s;

TSkTree* Tree(TfrmHelp& help)
{
    return help.Screen->Find<TSkTree>(u"tree_help"_s);
}

TSkHtml* Page(TfrmHelp& help)
{
    return GetHtml(*help.Screen, u"html_help"_s);
}

// Gives the name without its folder. The children's and the adults' branches differ in the path,
// so tests that tell them apart read currentFile() itself.
QString PageFile(TfrmHelp& help)
{
    return QFileInfo(Page(help)->Viewer->currentFile()).fileName();
}

// Looks through all levels of the tree for the exact caption and takes the first match, or gives
// null when there is none. Click needs a real node, so the captions in the tests must match the
// contents to the letter.
QTreeWidgetItem* Node(TSkTree* tree, const QString& caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The captions in the order the list shows them. The list is empty when the screen has no such
// box.
QStringList Topics(TfrmHelp& help)
{
    QStringList list;
    auto* box = help.Screen->Find<TSkListBox>(u"list_topics"_s);
    for (int i = 0; box && i < box->count(); ++i)
        list << box->item(i)->text();
    return list;
}

void Click(TSkTree* tree, QTreeWidgetItem* node)
{
    // Scrolling comes first: it opens closed parents and brings the row into view. Before that the
    // row may have no rectangle to click, or one outside the viewport.
    tree->scrollToItem(node);
    const QRect r = tree->visualItemRect(node);
    // The rectangle is in the viewport's coordinates, and an item view takes its mouse events
    // there, so the click goes to the viewport and not to the tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Each test gets a fresh fixture and fresh screens from init(), so no bookmark or window place
// passes from one test to the next. Within a test, dropping the screens and making them again over
// the same fixture stands for closing and restarting the program: what the second set finds can
// only have come through the settings.
class TestHandbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheMenu();
    void pageTopicsAndReader();
    void historyAndBookmarks();
    void keepsItsPlace();
    void resizedWithoutOverlap_data();
    void resizedWithoutOverlap();
    void readerOpensTheBranch();
    void historyButtonsWhereTheyLead();

private:
    TfrmHelp& open();

    // Declared before the screens, so that even without cleanup() it would be destroyed after
    // them.
    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
};

void TestHandbook::init()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
}

void TestHandbook::cleanup()
{
    // The screens go first, while the platform and its settings, which the fixture holds, are
    // still there for them.
    m_screens.reset();
    m_fixture.reset();
}

TfrmHelp& TestHandbook::open()
{
    auto* help = qobject_cast<TfrmHelp*>(m_screens->screen(u"handbook"_s));
    help->show();
    // QVERIFY leaves its function with a plain return, which a function giving a reference cannot
    // do, so it sits in a lambda. A failure is recorded, but open() still goes on and returns the
    // form.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(help)); }();
    // Lets the waiting layout and paint events run, so that callers can click and measure at final
    // positions.
    QCoreApplication::processEvents();
    return *help;
}

void TestHandbook::opensFromTheMenu()
{
    // A guarded pointer turns null if the form is deleted, so the cast below also shows that the
    // form outlives its closing.
    QPointer<TSkForm> seen;
    // Set up before the menu action: the action shows the handbook as a modal window, and this is
    // what closes it again.
    WhenModal([&](TSkForm* form) {
        seen = form;
        form->close();
    });
    RHelpAction action;
    action.Command = u"handbook"_s;
    frmMain()->MenuAction(action);
    QVERIFY(qobject_cast<TfrmHelp*>(seen.data()));
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

void TestHandbook::pageTopicsAndReader()
{
    TfrmHelp& help = open();
    QCOMPARE(Shown(m_fixture->platform), QStringList());
    // The first page is the children's, too long for the panel: its bar shows at once.
    QCOMPARE(PageFile(help), u"index.html"_s);
    QVERIFY(Page(help)->VertBar->isVisible());
    QCOMPARE(Topics(help).first(), u"Как читать справочник"_s);
    TSkTree* tree = Tree(help);
    Click(tree, Node(tree, u"Порядок действий"_s));
    QCOMPARE(PageFile(help), u"order.html"_s);
    QCOMPARE(Topics(help).first(), u"Правило"_s);
    // The adults' branch turns the reader's choice with it.
    auto* reader = help.Screen->Find<TSkComboBox>(u"combo_reader"_s);
    QCOMPARE(reader->currentIndex(), 0);
    Click(tree, Node(tree, u"Для взрослых"_s));
    QVERIFY(Page(help)->Viewer->currentFile().contains(u"adult"_s));
    QCOMPARE(reader->currentIndex(), 1);
    // And the reader's choice opens its branch.
    reader->setCurrentIndex(0);
    QVERIFY(Page(help)->Viewer->currentFile().contains(u"child"_s));
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

void TestHandbook::historyAndBookmarks()
{
    {
        // The reference lives only in this block, since the form it names is destroyed when the
        // screens are reset below.
        TfrmHelp& help = open();
        TSkTree* tree = Tree(help);
        Click(tree, Node(tree, u"Порядок действий"_s));
        Click(tree, Node(tree, u"Что меняют скобки"_s));
        // The action's name stands before the star and the tree it works on after it. The pages
        // seen are index, order and brackets, so one step back lands on order with brackets alone
        // ahead.
        help.Screen->RunAction(u"tree_back*tree_help"_s);
        QCOMPARE(PageFile(help), u"order.html"_s);
        // The history menus list what lies behind and ahead.
        TSkPopMenu* ahead = help.Screen->GetPopMenu(u"menu_forward"_s);
        // The menu is never popped up here, so the test has it filled by hand before counting its
        // items.
        help.Screen->FillHistoryMenu(ahead);
        QCOMPARE(ahead->Count(), 1);
        QCOMPARE(ahead->ItemAt(0)->text(), u"Что меняют скобки"_s);
        ahead->ItemAt(0)->trigger();
        QCOMPARE(PageFile(help), u"brackets.html"_s);
        help.Screen->RunAction(u"tree_add_favorite*tree_help"_s);
        QCOMPARE(help.Screen->favorites().size(), 1);
    }
    // Closing the program keeps the bookmark; the next run finds it in the menu and opens it.
    m_screens.reset();
    // The fixture outlives the screens, so what they saved can be read between the two runs.
    QVERIFY(!m_fixture->platform.settings.value(Group, u"favorite_0"_s).toString().isEmpty());
    m_screens = std::make_unique<TScreens>();
    TfrmHelp& help = open();
    TSkPopMenu* bookmarks = help.Screen->GetPopMenu(u"menu_fav"_s);
    // Two items come before the bookmarks, so the only bookmark is the third, at index 2.
    QCOMPARE(bookmarks->Count(), 3);
    QCOMPARE(bookmarks->ItemAt(2)->text(), u"Что меняют скобки"_s);
    bookmarks->ItemAt(2)->trigger();
    QCOMPARE(PageFile(help), u"brackets.html"_s);
    QCOMPARE(Tree(help)->Selected()->text(0), u"Что меняют скобки"_s);
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

void TestHandbook::keepsItsPlace()
{
    {
        TfrmHelp& help = open();
        help.setGeometry(0, 20, 860, 580);
        help.hide();
    }
    m_screens.reset();
    m_screens = std::make_unique<TScreens>();
    auto* help = qobject_cast<TfrmHelp*>(m_screens->screen(u"handbook"_s));
    // The form is compared without being shown, so the place comes from the settings and no window
    // manager has had a chance to move it. The size is above the minimum of 860 by 560, which
    // would otherwise change it.
    QCOMPARE(help->geometry(), QRect(0, 20, 860, 580));
}

void TestHandbook::resizedWithoutOverlap_data()
{
    QTest::addColumn<QSize>("size");
    // Smaller than the window allows: the resize must stop at 860 by 560 or above, and the checks
    // below then run at that size.
    QTest::newRow("as small as a child can make it") << QSize(640, 480);
    QTest::newRow("as made") << QSize(940, 660);
    QTest::newRow("large") << QSize(1600, 1000);
}

void TestHandbook::resizedWithoutOverlap()
{
    QFETCH(QSize, size);
    TfrmHelp& help = open();
    help.resize(size);
    QCoreApplication::processEvents();
    QVERIFY(help.width() >= 860 && help.height() >= 560);
    // A handle in the corner to resize a window without the system's frame.
    auto* grip = help.findChild<QWidget*>(u"_skSizeGrip"_s);
    QVERIFY(grip && grip->isVisible());
    QCOMPARE(grip->geometry().bottomRight(), help.rect().bottomRight());
    // No button of the toolbar lies on another or outside the window.
    QWidget* bar = help.Screen->FindControl(u"toolbar"_s);
    // The rectangles of the buttons already passed. Each button is compared with those before it,
    // so every pair is checked once.
    QList<QRect> taken;
    for (auto* button : bar->findChildren<QAbstractButton*>()) {
        // Mapped to the window's coordinates, so that the buttons can be compared with each other
        // and with the window whatever panel holds them.
        const QRect r(button->mapTo(&help, QPoint()), button->size());
        QVERIFY2(help.rect().contains(r), qPrintable(button->text()));
        // Its caption whole, clear of the rounded frame and its padding (a lone arrow has none).
        if (button->text().size() > 1)
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 28 <=
                         button->width(),
                     qPrintable(button->text()));
        for (const QRect& other : std::as_const(taken))
            QVERIFY2(!other.intersects(r), qPrintable(button->text()));
        taken << r;
    }
    // Every caption of the contents shows whole.
    TSkTree* tree = Tree(help);
    // Rows under a closed parent have no rectangle, so the whole tree is opened before it is
    // measured.
    tree->expandAll();
    QCoreApplication::processEvents();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->scrollToItem(*it);
        const QRect r = tree->visualItemRect(*it);
        // The picture before the caption, its margins, then the caption.
        const int text =
            tree->iconSize().width() + 8 + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        // The left edge already includes the indent, so the deeper a node lies, the less room its
        // caption has.
        QVERIFY2(r.left() + text < tree->viewport()->width(),
                 qPrintable(u"%1: %2+%3 of %4"_s.arg((*it)->text(0))
                                .arg(r.left())
                                .arg(text)
                                .arg(tree->viewport()->width())));
    }
}

void TestHandbook::readerOpensTheBranch()
{
    TfrmHelp& help = open();
    auto* reader = help.Screen->Find<TSkComboBox>(u"combo_reader"_s);
    reader->setCurrentIndex(1);
    TSkTree* tree = Tree(help);
    QTreeWidgetItem* adults = Node(tree, u"Для взрослых"_s);
    QCOMPARE(tree->Selected(), adults);
    QVERIFY(adults->isExpanded());
    QVERIFY(help.Screen->FindControl(u"but_next"_s)->isEnabled());
    // The next page after a branch is its first child, not the next branch on the same level.
    help.Screen->RunAction(u"tree_next*tree_help"_s);
    QCOMPARE(tree->Selected(), adults->child(0));
}

void TestHandbook::historyButtonsWhereTheyLead()
{
    TfrmHelp& help = open();
    // Looks the button up at each call, so it gives the state of that moment.
    const auto enabled = [&help](const QString& name) {
        return help.Screen->FindControl(name)->isEnabled();
    };
    // The first page: nothing behind, nothing ahead.
    QVERIFY(!enabled(u"but_back"_s));
    QVERIFY(!enabled(u"but_back_list"_s));
    QVERIFY(!enabled(u"but_forward"_s));
    TSkTree* tree = Tree(help);
    Click(tree, Node(tree, u"Порядок действий"_s));
    // Now two pages are in the history and the second is shown: there is a way back and none
    // ahead. The step back below turns this round, and each list button follows its arrow.
    QVERIFY(enabled(u"but_back"_s));
    QVERIFY(enabled(u"but_back_list"_s));
    QVERIFY(!enabled(u"but_forward"_s));
    help.Screen->RunAction(u"tree_back*tree_help"_s);
    QVERIFY(enabled(u"but_forward"_s));
    QVERIFY(enabled(u"but_forward_list"_s));
    QVERIFY(!enabled(u"but_back"_s));
}

SCREENS_TEST_MAIN(TestHandbook)
#include "tst_handbook.moc"

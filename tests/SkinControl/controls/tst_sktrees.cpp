// The two trees of contents: their content files, selection, history, keys and mouse, check
// boxes and pictures, built by the real builder where the keys and commands take part.
#include "ScreenFixture.h"
#include "controls/TSkTree.h"
#include "controls/TSkTreeEx.h"
#include "skFavorites.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Runs the two tree widgets against small content files and checks their nodes, lookups and
// reactions to input. Before each test function, and before each data row, init() makes a fresh
// platform and writes the shared toc.txt into its program folder. Tests of the widgets alone load
// a file into a local tree. The others pass object sections to screen(), run command strings
// through its stract, and read what the trees raised from the actions list, as entries like
// "show*b". That list keeps growing until a test clears it, so most comparisons of the whole list
// also prove that nothing was raised twice.
class TestSkTrees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void levels_data();
    void levels();
    void valueBlanks_data();
    void valueBlanks();
    void historyKeepsTwentyAndGoesBack();
    void reloadEmptiesHistory_data();
    void reloadEmptiesHistory();
    void keysRaiseOnlyWhenTheSelectionMoves_data();
    void keysRaiseOnlyWhenTheSelectionMoves();
    void clickRaisesOnce_data();
    void clickRaisesOnce();
    void doubleClickTogglesOnce_data();
    void doubleClickTogglesOnce();
    void spaceChecksOnce();
    void oneTopLevelBranchOpen_data();
    void oneTopLevelBranchOpen();
    void checkAllLeavesItemsWithoutValue();
    void picturesLoadOnce();
    void missingPictureKeepsTheTree();
    void buttonsFollowTheSelection();
    void goCommands();
    void favoriteCommands();
    void panelSelectsSilently();

private:
    void writeFile(const QString& name, const QByteArray& bytes);
    std::unique_ptr<Screen> screen(const QString& objects);

    // Each Screen is built on this platform. The screens are locals of the test functions, so they
    // are gone before cleanup() resets it.
    std::unique_ptr<ScopedPlatform> m_platform;
};

namespace {

// "A(B(C)) D": captions, children in brackets, siblings apart.
QString shape(const QTreeWidgetItem* item)
{
    QString out = item->text(0);
    // A leaf returns its bare caption, so brackets appear only where there are children.
    if (item->childCount() == 0)
        return out;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << shape(item->child(i));
    return out + u"("_s + children.join(u","_s) + u")"_s;
}

// Top-level items are joined by a space and children by a comma, so "A(B(C),E) D" can be read in
// one way only. An empty tree gives an empty string.
QString shape(const QTreeWidget& tree)
{
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << shape(tree.topLevelItem(i));
    return top.join(u" "_s);
}

// The default size matters: picturesLoadOnce() expects the tree to take its icon size of 16 by 16
// from this picture.
QByteArray png(QSize size = QSize(16, 16))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it.
    QImageWriter(&buffer, "PNG").write(image);
    return bytes;
}

// The point is in viewport coordinates, so mouse events using it must go to tree.viewport(), not
// to the tree. The item has to be visible: one inside a closed branch has no rectangle to click.
QPoint centre(QTreeWidget& tree, QTreeWidgetItem* item)
{
    return tree.visualItemRect(item).center();
}

// A real double click as Qt delivers it, with or without a second press before it.
void doubleClick(QTreeWidget& tree, QTreeWidgetItem* item, bool secondPress)
{
    QWidget* viewport = tree.viewport();
    const QPoint at = centre(tree, item);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // The sequence is press, release, double click, release, or the same with one more press
    // before the double click. The trees must end in the same state either way.
    if (secondPress)
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// One line per node: caption, semicolon, value, with a tab for each level. Counted from top to
// bottom the nodes are A 0, B 1, B1 2 and C 3, while C is top-level item 2. B is the only branch.
// Many tests rely on these positions, so a new line here shifts their expected numbers.
const QString Contents = u"A;a\nB;b\n\tB1;b1\nC;c\n"_s;

} // namespace

void TestSkTrees::init()
{
    // The platform comes first because writeFile() asks it for the program folder.
    m_platform = std::make_unique<ScopedPlatform>();
    writeFile(u"toc.txt"_s, Contents.toUtf8());
}

void TestSkTrees::cleanup()
{
    m_platform.reset();
}

void TestSkTrees::writeFile(const QString& name, const QByteArray& bytes)
{
    // The name is appended as it is, so the program folder has to end with a separator.
    const QString path = m_platform->system.programFolder() + name;
    // Names such as "pics/folder.jpg" lie in a subfolder that a fresh platform does not have yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failure here leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed when it goes out of scope at the end of the function, so the bytes are on
    // disk before a tree loads them.
    file.write(bytes);
}

// Puts the given sections after a form of 400 by 300, then builds and shows it, so that clicks and
// keys have a real layout to land on. Pointers got from w() are valid only while the returned
// Screen lives.
std::unique_ptr<Screen> TestSkTrees::screen(const QString& objects)
{
    auto s = std::make_unique<Screen>(*m_platform,
                                      u"[f]\ntype=form\nwidth=400\nheight=300\n"_s + objects);
    s->build().show();
    return s;
}

void TestSkTrees::levels_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("sameNode"); // values that all find one node

    QTest::newRow("zero, one, two and zero tabs")
        << u"A;a\n\tB;b\n\t\tC;c\nD;d\n"_s << u"A(B(C)) D"_s << QStringList();
    // The first line has no node above it to hang from, so its two tabs are ignored.
    QTest::newRow("first line indented twice is top level")
        << u"\t\tA;a\nB;b\n"_s << u"A B"_s << QStringList();
    // X is at level 2 right after A at level 0, so it has no parent at level 1. Its caption is
    // dropped, but its value goes to A's node, which both "a" and "x" then find.
    QTest::newRow("two levels deeper makes no node")
        << u"A;a\n\t\tX;x\nB;b\n"_s << u"A B"_s << QStringList{u"a"_s, u"x"_s};
    QTest::newRow("back up to the nearest ancestor")
        << u"A;a\n\tB;b\n\t\tC;c\n\tE;e\n"_s << u"A(B(C),E)"_s << QStringList();
    // One space puts B at level 1, and a space plus a tab puts C at level 2.
    QTest::newRow("spaces count like tabs")
        << u"A;a\n B;b\n \tC;c\n"_s << u"A(B(C))"_s << QStringList();
    // The last line ends without a break and must still give a node.
    QTest::newRow("CR LF, no final break") << u"A;a\r\n\tB;b"_s << u"A(B)"_s << QStringList();
}

void TestSkTrees::levels()
{
    QFETCH(QString, content);
    QFETCH(QString, shape);
    QFETCH(QStringList, sameNode);
    writeFile(u"levels.txt"_s, content.toUtf8());

    TSkTree tree;
    tree.LoadFile(u"levels.txt"_s);
    TSkTreeEx treeEx;
    treeEx.LoadFile(u"levels.txt"_s);
    // The scope operator is needed because the fetched string named shape hides the function.
    QCOMPARE(::shape(tree), shape);
    QCOMPARE(::shape(treeEx), shape);
    for (const QString& value : sameNode) {
        // Checked before the comparison, since two failed lookups would both give null and compare
        // as equal.
        QVERIFY(tree.FindByValue(value));
        QCOMPARE(tree.FindByValue(value), tree.FindByValue(sameNode.first()));
        QCOMPARE(treeEx.FindByValue(value), treeEx.FindByValue(sameNode.first()));
    }
    // The later line's value is the node's own now.
    if (!sameNode.isEmpty()) {
        // In the row with "a" and "x", the node is found through "a" but then reports "x" as its
        // value.
        tree.SetSelected(tree.FindByValue(sameNode.first()));
        QCOMPARE(tree.GetSelectedValue(), sameNode.last());
    }
}

void TestSkTrees::valueBlanks_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("notFound");

    // Line: "Node; a b ;".
    QTest::newRow("tree trims, the picture part is apart") << false << u"A B"_s << u" a b "_s;
    // After the first semicolon the line holds " a b ;". The extended tree keeps that whole text,
    // blanks and semicolon included, while the plain tree cuts it to "a b". The searched texts are
    // in capitals to show that case is ignored, and the failing ones show that the lookup does not
    // trim its argument.
    QTest::newRow("extended tree keeps all after the first ;") << true << u" A B ;"_s << u"a b"_s;
}

void TestSkTrees::valueBlanks()
{
    QFETCH(bool, extended);
    QFETCH(QString, found);
    QFETCH(QString, notFound);
    // Top has no semicolon and so no value, which makes its caption useless for a lookup by value.
    writeFile(u"blanks.txt"_s, "Top\n\tNode; a b ;");

    TSkTree tree;
    TSkTreeEx treeEx;
    if (extended)
        treeEx.LoadFile(u"blanks.txt"_s);
    else
        tree.LoadFile(u"blanks.txt"_s);
    // Only one of the two trees is loaded in a row, so the lookup has to go to that one.
    auto find = [&](const QString& v) {
        return extended ? treeEx.FindByValue(v) : tree.FindByValue(v);
    };
    QTreeWidgetItem* node = find(found);
    QVERIFY(node);
    QCOMPARE(node->text(0), u"Node"_s);
    QVERIFY(!find(notFound));
    QVERIFY(!find(u"Top"_s)); // no value, no record
    if (!extended) {
        QCOMPARE(tree.NodeImageIndex(node), -1); // an empty picture part loads nothing
        QCOMPARE(tree.ImageCount(), 0);
    }
}

void TestSkTrees::historyKeepsTwentyAndGoesBack()
{
    QByteArray lines;
    // Writes N0;v0 to N24;v24 without tabs, so NodeAt(i) is simply the node of line i.
    for (int i = 0; i < 25; ++i)
        lines += "N" + QByteArray::number(i) + ";v" + QByteArray::number(i) + "\n";
    writeFile(u"long.txt"_s, lines);
    auto s = screen(u"[tree1]\ntype=tree\nalign=client\nload=long.txt\naction=show\n"_s);
    auto* tree = qobject_cast<TSkTree*>(s->w(u"tree1"_s));
    QVERIFY(tree);
    // 25 selections meet a limit of 20. Position 0 holds the newest, N24, position 19 holds N5 (24
    // - 19), and N0 to N4 have dropped out.
    for (int i = 0; i < 25; ++i)
        tree->SetSelected(tree->NodeAt(i));
    QCOMPARE(tree->HistoryCount(), TSkTree::MaxHistory);
    QCOMPARE(tree->HistoryNode(0), tree->NodeAt(24));
    QCOMPARE(tree->HistoryNode(19), tree->NodeAt(5));
    QCOMPARE(tree->HistoryCaption(0), u"N24"_s);
    QCOMPARE(tree->HistoryCaption(19), u"N5"_s);
    QVERIFY(!tree->HistoryNode(20));
    QVERIFY(!tree->HistoryNode(-1));
    QVERIFY(s->actions.isEmpty()); // selecting from code raises nothing

    // Going back moves the position from 0 to 1 and selects N23. It adds no entry, so N24 stays at
    // position 0, but unlike SetSelected() it raises the action.
    s->stract->RunAction(u"tree_back*tree1"_s);
    QCOMPARE(tree->Selected(), tree->NodeAt(23));
    QCOMPARE(tree->HistoryPos(), 1);
    QCOMPARE(tree->HistoryCount(), TSkTree::MaxHistory);
    QCOMPARE(tree->HistoryNode(0), tree->NodeAt(24));
    QVERIFY(tree->historySelected(1));
    QCOMPARE(s->actions, QStringList{u"show*v23"_s});

    // From position 1 the two steps back lead to 3 and the step forward to 2, which is N22 (24 -
    // 2).
    s->stract->RunAction(u"tree_back*tree1//tree_back*tree1//tree_forward*tree1"_s);
    QCOMPARE(tree->Selected(), tree->NodeAt(22));
    QCOMPARE(tree->HistoryPos(), 2);
    s->stract->RunAction(u"tree_go_history*tree1*0//tree_forward*tree1"_s);
    QCOMPARE(tree->Selected(), tree->NodeAt(24));
    QCOMPARE(tree->HistoryPos(), 0); // nothing newer than the newest
    // The 20 entries have positions 0 to 19, so 20 is out of range and the selection stays on N24.
    s->stract->RunAction(u"tree_go_history*tree1*20"_s);
    QCOMPARE(tree->Selected(), tree->NodeAt(24));

    // The step back stands on N23 at position 1. A new selection then goes in front as position 0
    // and does not cut off the newer N24, which moves to position 1.
    s->stract->RunAction(u"tree_back*tree1"_s);
    tree->SetSelected(tree->NodeAt(3)); // by hand
    QCOMPARE(tree->HistoryPos(), 0);
    QCOMPARE(tree->HistoryCount(), TSkTree::MaxHistory);
    QCOMPARE(tree->HistoryNode(0), tree->NodeAt(3));
    QCOMPARE(tree->HistoryNode(1), tree->NodeAt(24));
}

void TestSkTrees::reloadEmptiesHistory_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("LoadFile") << true;
    QTest::newRow("Clear") << false;
}

void TestSkTrees::reloadEmptiesHistory()
{
    QFETCH(bool, reload);
    auto s = screen(u"[t]\ntype=tree\nalign=client\nload=toc.txt\naction=show\n"_s);
    auto* tree = qobject_cast<TSkTree*>(s->w(u"t"_s));
    // Leaves c, b, a in the history, newest first, so the step back below lands on b at position
    // 1. That gives both rows a count and a position that really have to be reset.
    for (const char* value : {"a", "b", "c"})
        tree->SetSelected(tree->FindByValue(QString::fromLatin1(value)));
    s->stract->RunAction(u"tree_back*t"_s);
    QCOMPARE(tree->HistoryPos(), 1);
    // Drops the action raised by the step back, so the check further down sees only what the
    // emptied history raises.
    s->actions.clear();

    if (reload)
        tree->LoadFile(u"toc.txt"_s);
    else
        tree->Clear();
    QCOMPARE(tree->HistoryCount(), 0);
    QCOMPARE(tree->HistoryPos(), 0);
    QVERIFY(!tree->HistoryNode(0));
    QVERIFY(!tree->historyAlive(0));
    QVERIFY(!tree->historySelected(0));
    // With no entries, the commands must neither select nor raise anything.
    s->stract->RunAction(u"tree_back*t//tree_go_history*t*0"_s);
    QVERIFY(s->actions.isEmpty());

    if (reload) {
        // The node is looked up again because the reload built new ones. The history then starts
        // over with a single entry.
        tree->SetSelected(tree->FindByValue(u"c"_s));
        QCOMPARE(tree->HistoryCount(), 1);
        QVERIFY(tree->historyAlive(0));
        QVERIFY(tree->historySelected(0));
        QCOMPARE(tree->historyCaption(0), u"C"_s);
        QVERIFY(tree->historyFile(0).isEmpty());
    }
}

void TestSkTrees::keysRaiseOnlyWhenTheSelectionMoves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("releaseOnly"); // the press went to the widget the focus came from
    QTest::addColumn<QStringList>("actions");

    // Each row starts with A selected, so Down leads to B and Up has nowhere to go.
    QTest::newRow("Down raises the node below")
        << int(Qt::Key_Down) << false << QStringList{u"show*b"_s};
    // B is closed, so the last visible node is C.
    QTest::newRow("End raises the last node")
        << int(Qt::Key_End) << false << QStringList{u"show*c"_s};
    // Enter is the exception among these keys: it raises the selected node although the selection
    // does not move.
    QTest::newRow("Enter raises the selected node")
        << int(Qt::Key_Return) << false << QStringList{u"show*a"_s};
    QTest::newRow("Up at the top moves nothing") << int(Qt::Key_Up) << false << QStringList();
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false << QStringList();
    QTest::newRow("Tab that brought the focus") << int(Qt::Key_Tab) << true << QStringList();
    QTest::newRow("Enter that brought the focus") << int(Qt::Key_Return) << true << QStringList();
}

void TestSkTrees::keysRaiseOnlyWhenTheSelectionMoves()
{
    QFETCH(int, key);
    QFETCH(bool, releaseOnly);
    QFETCH(QStringList, actions);
    auto s = screen(u"[t]\ntype=tree\nalign=client\nload=toc.txt\naction=show\n"_s);
    auto* tree = qobject_cast<TSkTree*>(s->w(u"t"_s));
    // Selecting from code raises nothing, so the actions list is still empty when the key arrives.
    tree->SetSelected(tree->FindByValue(u"a"_s));
    tree->setFocus();

    // A release without its press is what a tree gets when the press moved the focus to it. It
    // must not count as a key used in the tree.
    if (releaseOnly)
        QTest::keyRelease(tree, Qt::Key(key));
    else
        QTest::keyClick(tree, Qt::Key(key));
    QCOMPARE(s->actions, actions);
}

void TestSkTrees::clickRaisesOnce_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("alreadySelected");
    QTest::newRow("tree") << false << false;
    QTest::newRow("tree, the selected node") << false << true;
    QTest::newRow("extended tree") << true << false;
    QTest::newRow("extended tree, the selected item") << true << true;
}

void TestSkTrees::clickRaisesOnce()
{
    QFETCH(bool, extended);
    QFETCH(bool, alreadySelected);
    const QString type = extended ? u"tree_ex"_s : u"tree"_s;
    auto s = screen(u"[t]\ntype="_s + type + u"\nalign=client\nload=toc.txt\naction=show\n"_s);
    QTreeWidget* tree = qobject_cast<QTreeWidget*>(s->w(u"t"_s));
    // Index 2 is C, because B1 is a child and does not count among the top-level items.
    QTreeWidgetItem* c = tree->topLevelItem(2);
    if (alreadySelected) {
        tree->setCurrentItem(c);
        // Whatever selecting the item raised is dropped, so the list holds the result of the click
        // alone.
        s->actions.clear();
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre(*tree, c));
    QCOMPARE(s->actions, QStringList{u"show*c"_s});
}

void TestSkTrees::doubleClickTogglesOnce_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("secondPress");
    QTest::newRow("tree expands") << false << false;
    QTest::newRow("tree expands, second press") << false << true;
    QTest::newRow("extended tree checks") << true << false;
    QTest::newRow("extended tree checks, second press") << true << true;
}

void TestSkTrees::doubleClickTogglesOnce()
{
    QFETCH(bool, extended);
    QFETCH(bool, secondPress);
    TSkTree tree;
    TSkTreeEx treeEx;
    // The casts give the list one common type, since the two trees share only the base class.
    for (QTreeWidget* t : {static_cast<QTreeWidget*>(&tree), static_cast<QTreeWidget*>(&treeEx)})
        t->resize(300, 200);
    tree.LoadFile(u"toc.txt"_s);
    treeEx.LoadFile(u"toc.txt"_s);
    QTreeWidget& view = extended ? static_cast<QTreeWidget&>(treeEx) : tree;
    view.show();
    // The click points come from the laid-out rows, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    if (extended) {
        QTreeWidgetItem* a = treeEx.FindByValue(u"a"_s);
        // A toggle done twice within one double click would leave the box as it was and fail here.
        // The box on screen and the tree's own record are both checked, as they have to change
        // together.
        doubleClick(treeEx, a, secondPress);
        QVERIFY(treeEx.IsChecked(a));
        QVERIFY(treeEx.RecordChecked(a));
        doubleClick(treeEx, a, secondPress);
        QVERIFY(!treeEx.IsChecked(a));
        QVERIFY(!treeEx.RecordChecked(a));
    } else {
        // B is the only node of toc.txt with a child, so it is the only one that can expand.
        QTreeWidgetItem* b = tree.FindByValue(u"b"_s);
        doubleClick(tree, b, secondPress);
        QVERIFY(b->isExpanded());
        doubleClick(tree, b, secondPress);
        QVERIFY(!b->isExpanded());
    }
}

void TestSkTrees::spaceChecksOnce()
{
    writeFile(u"checks.txt"_s, "Group\n\tA;a\n");
    TSkTreeEx tree;
    tree.LoadFile(u"checks.txt"_s);
    tree.show();
    QTreeWidgetItem* group = tree.topLevelItem(0);
    QTreeWidgetItem* a = tree.FindByValue(u"a"_s);
    tree.setCurrentItem(a);
    // One key press must switch the box exactly once. If two handlers both reacted to Space, the
    // second would undo the first.
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(tree.IsChecked(a));
    QVERIFY(tree.RecordChecked(a));
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(!tree.IsChecked(a));
    QVERIFY(!tree.RecordChecked(a));

    tree.setCurrentItem(group); // no value: no box to check
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(!tree.HasCheckBox(group));
}

void TestSkTrees::oneTopLevelBranchOpen_data()
{
    QTest::addColumn<bool>("bySelection");
    QTest::newRow("expanding") << false;
    QTest::newRow("selecting") << true;
}

void TestSkTrees::oneTopLevelBranchOpen()
{
    QFETCH(bool, bySelection);
    // Gives A(A1(A2)) and B(B1): two top-level branches, one of them with a branch inside it.
    writeFile(u"branches.txt"_s, "A;a\n\tA1;a1\n\t\tA2;a2\nB;b\n\tB1;b1\n");
    TSkTreeEx tree;
    tree.LoadFile(u"branches.txt"_s);
    QTreeWidgetItem* a = tree.topLevelItem(0);
    QTreeWidgetItem* b = tree.topLevelItem(1);
    // Selecting an item and expanding it must have the same effect, so both rows run the same
    // steps through this helper.
    auto open = [&](QTreeWidgetItem* item) {
        if (bySelection)
            tree.setCurrentItem(item);
        else
            tree.expandItem(item);
    };
    open(a);
    open(a->child(0)); // below the top level nothing closes
    QVERIFY(a->isExpanded());
    QVERIFY(a->child(0)->isExpanded());
    // Opening B closes A and also A1 inside it, so A would not come back with its inner branch
    // open.
    open(b);
    QVERIFY(b->isExpanded());
    QVERIFY(!a->isExpanded());
    QVERIFY(!a->child(0)->isExpanded());

    // Stepping does not open what it passes.
    tree.setCurrentItem(b->child(0));
    // The first step goes from B1 to B and the second from B to A, which is closed and must stay
    // so.
    tree.SelectPrev();
    tree.SelectPrev();
    QCOMPARE(tree.Selected(), a);
    QVERIFY(!a->isExpanded());
    // Opening on selection is still switched on after the steps, so stepping must not leave it
    // off.
    QVERIFY(tree.AutoExpand());
}

void TestSkTrees::checkAllLeavesItemsWithoutValue()
{
    writeFile(u"checks.txt"_s, "Group\n\tA;a\n\tB;b\n");
    // Both trees read the same file, but "plain" has check=0 and so shows no boxes.
    auto s = screen(u"[t]\ntype=tree_ex\nalign=left\nload=checks.txt\n"
                    "[plain]\ntype=tree_ex\nalign=client\nload=checks.txt\ncheck=0\n"_s);
    auto* tree = qobject_cast<TSkTreeEx*>(s->w(u"t"_s));
    auto* plain = qobject_cast<TSkTreeEx*>(s->w(u"plain"_s));
    QTreeWidgetItem* group = tree->topLevelItem(0);

    s->stract->RunAction(u"treeex_check_all*t//treeex_check_all*plain"_s);
    for (const QString& v : {u"a"_s, u"b"_s}) {
        QVERIFY(tree->IsChecked(tree->FindByValue(v)));
        QVERIFY(tree->RecordChecked(tree->FindByValue(v)));
        // Checking everything in a tree without boxes must leave no trace in its records either,
        // not just on screen.
        QVERIFY(!plain->HasCheckBox(plain->FindByValue(v)));
        QVERIFY(!plain->RecordChecked(plain->FindByValue(v)));
    }
    QVERIFY(!tree->HasCheckBox(group));
    // Without this flag Qt itself offers no check box to the user for the item.
    QVERIFY(!(group->flags() & Qt::ItemIsUserCheckable));

    s->stract->RunAction(u"treeex_un_check_all*t"_s);
    QVERIFY(!tree->IsChecked(tree->FindByValue(u"a"_s)));
    QVERIFY(!tree->RecordChecked(tree->FindByValue(u"b"_s)));
}

void TestSkTrees::picturesLoadOnce()
{
    writeFile(u"pics/folder.jpg"_s, png()); // a PNG whatever its name
    // The three lines name one file with different case and a leading blank. They must share
    // picture 0, so the count stays at 1. C has nothing between its two semicolons: a picture but
    // no value.
    writeFile(u"pics.txt"_s, "A;a;pics/folder.jpg\nB;b; PICS/Folder.JPG\nC;;pics/folder.jpg\n");
    auto s = screen(u"[t]\ntype=tree\nalign=client\nload=pics.txt\naction=show\n"_s);
    auto* tree = qobject_cast<TSkTree*>(s->w(u"t"_s));
    QCOMPARE(tree->ImageCount(), 1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tree->NodeImageIndex(tree->topLevelItem(i)), 0);
        QVERIFY(!tree->topLevelItem(i)->icon(0).isNull());
    }
    QCOMPARE(tree->iconSize(), QSize(16, 16));
    // Blanks around the name and its case are ignored here too, so the picture already loaded is
    // found and no second one is added.
    QCOMPARE(tree->GetImageIndex(u"  Pics/FOLDER.jpg "_s), 0);
    QVERIFY(m_platform->dialogs.texts().isEmpty());

    // A node with a picture and no value raises nothing.
    QTreeWidgetItem* c = tree->topLevelItem(2);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre(*tree, c));
    QCOMPARE(tree->Selected(), c);
    QVERIFY(s->actions.isEmpty());
}

void TestSkTrees::missingPictureKeepsTheTree()
{
    // A and B name the same missing file, and C comes after them to show that loading goes on past
    // the failure.
    writeFile(u"gone.txt"_s, "A;a;pics/none.png\nB;b;pics/none.png\nC;c\n");
    auto s = screen(u"[t]\ntype=tree\nalign=client\nload=gone.txt\naction=show\n"_s);
    auto* tree = qobject_cast<TSkTree*>(s->w(u"t"_s));
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->NodeImageIndex(tree->topLevelItem(1)), -1);
    QVERIFY(tree->FindByValue(u"c"_s));
    // One box for the screen, naming the picture once.
    QCOMPARE(s->stract->buildErrors().size(), 1);
    QVERIFY(s->stract->buildErrors().first().contains(u"none.png"_s));
}

void TestSkTrees::buttonsFollowTheSelection()
{
    // Bound from the tree's section and from the buttons' sections.
    auto s = screen(u"[next]\ntype=sp_button\n[prev]\ntype=sp_button\n"
                    "[t]\ntype=tree\nalign=left\nload=toc.txt\naction=show\n"
                    "but_next=next\nbut_prev=prev\n"
                    "[u]\ntype=tree\nalign=client\nload=toc.txt\naction=show\nopen_block=1\n"
                    "[next2]\ntype=sp_button\nbut_next_tree=u\n"
                    "[prev2]\ntype=sp_button\nbut_prev_tree=u\n"_s);
    // No message was shown, so all four button names were resolved.
    QVERIFY(m_platform->dialogs.texts().isEmpty());
    auto* t = qobject_cast<TSkTree*>(s->w(u"t"_s));
    auto* u = qobject_cast<TSkTree*>(s->w(u"u"_s));
    QCOMPARE(t->NextButton(), s->w(u"next"_s));
    QCOMPARE(t->PrevButton(), s->w(u"prev"_s));
    QCOMPARE(u->NextButton(), s->w(u"next2"_s));
    QCOMPARE(u->PrevButton(), s->w(u"prev2"_s));

    // A is the first node, so there is a next one but no previous one. Selecting it from code
    // updates the buttons but adds no action to the list compared below.
    t->SetSelected(t->FindByValue(u"a"_s));
    QVERIFY(t->NextButton()->isEnabled());
    QVERIFY(!t->PrevButton()->isEnabled());
    s->stract->RunAction(u"tree_next*t//tree_next*t"_s); // B is collapsed: C comes next
    QCOMPARE(t->GetSelectedValue(), u"c"_s);
    QVERIFY(!t->NextButton()->isEnabled());
    QVERIFY(t->PrevButton()->isEnabled());
    // With B open, B1 lies between B and C, so one step back from C reaches B1 and not B.
    s->stract->RunAction(u"tree_expand*t//tree_prev*t"_s);
    QCOMPARE(t->GetSelectedValue(), u"b1"_s);
    QCOMPARE(s->actions, (QStringList{u"show*b"_s, u"show*c"_s, u"show*b1"_s}));
    s->stract->RunAction(u"tree_collapse*t"_s);
    QVERIFY(!t->FindByValue(u"b"_s)->isExpanded());

    // Open block: every branch open from the start, the B1 below B visible.
    QVERIFY(u->OpenBlock());
    QVERIFY(u->FindByValue(u"b"_s)->isExpanded());
    u->SetSelected(u->FindByValue(u"b"_s));
    s->stract->RunAction(u"tree_next*u"_s);
    QCOMPARE(u->GetSelectedValue(), u"b1"_s);
}

void TestSkTrees::goCommands()
{
    auto s = screen(u"[t]\ntype=tree\nalign=left\nload=toc.txt\naction=show\n"
                    "[x]\ntype=tree_ex\nalign=client\nload=toc.txt\naction=page\n"_s);
    auto* t = qobject_cast<TSkTree*>(s->w(u"t"_s));
    auto* x = qobject_cast<TSkTreeEx*>(s->w(u"x"_s));

    s->stract->RunAction(u"tree_go*t*B1"_s);
    QCOMPARE(t->GetSelectedValue(), u"b1"_s);
    QCOMPARE(t->HistoryCount(), 1);
    s->stract->RunAction(u"tree_go*t*nothing"_s);
    // A search without a result clears the selection in this tree. The extended tree below keeps
    // its old one instead.
    QVERIFY(!t->Selected());

    // Only the first command has an effect: C is the last item, so there is no next one, and the
    // failed search leaves C selected.
    s->stract->RunAction(u"treeex_go*x*C//treeex_next*x//treeex_go*x*nothing"_s);
    QCOMPARE(x->GetSelectedValue(), u"c"_s);
    QCOMPARE(s->actions, QStringList{u"page*c"_s}); // "tree_go" raises nothing, "treeex_go" does
    // B is closed, so the step back from C passes over B1. It does not open B, unlike a direct
    // selection.
    s->stract->RunAction(u"treeex_prev*x"_s);
    QCOMPARE(x->GetSelectedValue(), u"b"_s);
    QVERIFY(!x->FindByValue(u"b"_s)->isExpanded());

    s->stract->RunAction(u"tree_show_or_hide*t//treeex_show_or_hide*x"_s);
    QVERIFY(t->isHidden());
    QVERIFY(x->isHidden());
}

void TestSkTrees::favoriteCommands()
{
    auto s = screen(u"[fav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n"
                    "[t]\ntype=tree\nalign=left\nload=toc.txt\naction=html_load*h\n"
                    "[x]\ntype=tree_ex\nalign=client\nload=toc.txt\n"_s);
    auto* t = qobject_cast<TSkTree*>(s->w(u"t"_s));
    auto* x = qobject_cast<TSkTreeEx*>(s->w(u"x"_s));
    // With no node selected there is nothing to store, so both commands leave the list empty.
    s->stract->RunAction(u"tree_add_favorite*t//treeex_add_favorite*x"_s); // nothing selected
    QVERIFY(s->stract->favorites().isEmpty());

    t->SetSelected(t->FindByValue(u"b1"_s));
    x->setCurrentItem(x->FindByValue(u"c"_s));
    s->stract->RunAction(u"tree_add_favorite*t//treeex_add_favorite*x"_s);
    // The newest favourite comes first, so C precedes B1 although it was added second. The tree
    // with an action stores that action plus the node's index, here 2 for B1. The tree without an
    // action stores the bare value "c".
    QCOMPARE(s->stract->favorites(),
             (QStringList{sk::favorite::MakeEntry(u"C"_s, u"c"_s),
                          sk::favorite::MakeEntry(u"B1"_s, u"html_load*h*2"_s)}));
    QCOMPARE(t->NodeAt(2), t->FindByValue(u"b1"_s));
    QCOMPARE(t->AbsoluteIndex(t->NodeAt(3)), 3);
    // The four nodes have indexes 0 to 3, so 4 gives null, and a null node gives index -1.
    QVERIFY(!t->NodeAt(4));
    QCOMPARE(t->AbsoluteIndex(nullptr), -1);

    // The command removes the favourite of the selected node, B1, and leaves the one from the
    // other tree.
    s->stract->RunAction(u"tree_del_favorite*t"_s);
    QCOMPARE(s->stract->favorites(), QStringList{sk::favorite::MakeEntry(u"C"_s, u"c"_s)});
}

void TestSkTrees::panelSelectsSilently()
{
    auto s = screen(u"[t]\ntype=tree\nalign=left\nload=toc.txt\naction=show\n"
                    "[x]\ntype=tree_ex\nalign=client\nload=toc.txt\naction=page\n"_s);
    // Both trees are reached through the same link interface, so one loop holds them to the same
    // behaviour.
    for (const QString& name : {u"t"_s, u"x"_s}) {
        auto* link = qobject_cast<TSkTreeLink*>(s->w(name));
        QVERIFY(link);
        link->SelectByValue(u"B1"_s);
        QCOMPARE(link->GetSelectedValue(), u"b1"_s);
        // Through this interface a failed search clears the selection in both trees, while
        // "treeex_go" keeps it.
        link->SelectByValue(u"nothing"_s);
        QCOMPARE(link->GetSelectedValue(), QString());
    }
    QVERIFY(s->actions.isEmpty()); // the panel loads the page itself
    // The silent selection of B1 still counts as history, but clearing the selection adds no
    // entry.
    QCOMPARE(qobject_cast<TSkTree*>(s->w(u"t"_s))->HistoryCount(), 1);

    // SelectAndRaise, for the favourites, is a selection like a click.
    auto* t = qobject_cast<TSkTree*>(s->w(u"t"_s));
    // Node 3 is C. This call both raises the action and adds a second history entry.
    t->SelectAndRaise(t->NodeAt(3));
    QCOMPARE(s->actions, QStringList{u"show*c"_s});
    QCOMPARE(t->HistoryCount(), 2);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
SK_TEST_MAIN(TestSkTrees)
#include "tst_sktrees.moc"

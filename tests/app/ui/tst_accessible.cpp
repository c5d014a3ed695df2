// What assistive technology is told about the skinned controls and the exercises' own ones, read
// from the accessibility interfaces the program installs. No bridge runs here, so no event is
// sent: the bus and its announcements are tst_accessibility's.

#include "controls/TSkLabel.h"
#include "controls/TSkSpeedButton.h"
#include "controls/TSkTrackBar.h"
#include "skSkin.h"
#include "uAccessible.h"
#include "uGame4.h"
#include "uTableNum.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Qt Test runs the slots in the order declared, each building its own widgets on the stack. The
// interfaces asked for belong to Qt's accessibility cache, so the tests keep plain pointers and
// delete none of them.
class TestAccessible : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the tests. Qt keeps the interface it first makes for an object, so the
    // program's own ones must be installed before the first query.
    void initTestCase() { InstallAccessibility(); }

    void cellNames_data();
    void cellNames();
    void tileNames_data();
    void tileNames();
    void speedButtons();
    void sliderNamedByItsLabel();
    void tableOfCells();
    void fieldListsItsExamples();
    void desktopContrast();
};

void TestAccessible::cellNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    // State 0 is a cell not marked yet, so its name is the bare number. A marked cell has the same
    // number first, then a comma and the mark in words.
    QTest::newRow("open") << 0 << u"24"_s;
    QTest::newRow("found") << int(TTableNum::FoundState) << u"24, найдено"_s;
    QTest::newRow("wrong") << int(TTableNum::WrongState) << u"24, ошибка"_s;
    QTest::newRow("missed") << int(TTableNum::MissedState) << u"24, пропущено"_s;
}

void TestAccessible::cellNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    QCOMPARE(CellAccessibleName(24, state), name);
}

void TestAccessible::tileNames_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    // The caption holds the bracket as a sign with a blank beside it. The name puts the number
    // first and tells the bracket in words, and a tile without one says so too.
    QTest::newRow("bare") << u"12"_s << u"12, без скобки"_s;
    QTest::newRow("opening") << u"( 12"_s << u"12, открывающая скобка"_s;
    QTest::newRow("closing") << u"12 )"_s << u"12, закрывающая скобка"_s;
}

void TestAccessible::tileNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(TileAccessibleName(caption), name);
}

void TestAccessible::speedButtons()
{
    QWidget parent;
    auto* task = new TSkSpeedButton(&parent);
    task->SetCaption(u"1. Поставь знаки"_s);
    auto* star = new TSkSpeedButton(&parent);
    star->SetCaption(u"★"_s);
    star->setToolTip(u"Мои наклейки: открыть альбом"_s);
    auto* grouped = new TSkSpeedButton(&parent);
    // The ampersand only marks the shortcut letter, so the name expected below is the caption
    // without it.
    grouped->SetCaption(u"&Пауза"_s);
    grouped->SetGroup(1);
    grouped->SetDown(true);

    // Checkable as every speed button is, still a button: Qt alone calls it a check box.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(task);
    QCOMPARE(a->role(), QAccessible::Button);
    QVERIFY(!a->state().checkable);
    QCOMPARE(a->text(QAccessible::Name), u"1. Поставь знаки"_s);
    QVERIFY(
        a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A sign alone names nothing: the hint does.
    QCOMPARE(QAccessible::queryAccessibleInterface(star)->text(QAccessible::Name),
             u"Мои наклейки: открыть альбом"_s);
    // One of a group stays down, and says so.
    QAccessibleInterface* g = QAccessible::queryAccessibleInterface(grouped);
    QCOMPARE(g->text(QAccessible::Name), u"Пауза"_s);
    QVERIFY(g->state().checkable);
    QVERIFY(g->state().checked);
}

void TestAccessible::sliderNamedByItsLabel()
{
    QWidget parent;
    auto* beside = new TSkLabel(&parent);
    beside->SetCaption(u"Сколько цифр:"_s);
    // This label ends at x = 130 and spans y 10 to 40. The bar starts at x = 140 and spans y 5 to
    // 45, so they share a row with a gap of 10.
    beside->setGeometry(10, 10, 120, 30);
    auto* far = new TSkLabel(&parent);
    far->SetCaption(u"Далеко:"_s);
    far->setGeometry(10, 200, 120, 30);
    auto* bar = new TSkTrackBar(&parent);
    bar->setGeometry(140, 5, 200, 40);
    bar->setRange(2, 4);
    // This bar has both a label beside it and a hint, and the name expected below is the label's:
    // a hint names a slider only where no label is near.
    bar->setToolTip(u"От 2 до 4 цифр"_s);
    auto* under = new TSkTrackBar(&parent);
    // The label above covers y 200 to 230 and this bar starts at y = 232 with the same left edge,
    // so it is named by the label over it rather than one beside it.
    under->setGeometry(10, 232, 140, 40);
    auto* alone = new TSkTrackBar(&parent);
    alone->setGeometry(400, 400, 140, 40);
    alone->setToolTip(u"1 — медленно, 5 — быстро"_s);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(a->role(), QAccessible::Slider);
    // The colon that ends the label's caption is left out of the name.
    QCOMPARE(a->text(QAccessible::Name), u"Сколько цифр"_s);
    QCOMPARE(a->valueInterface()->maximumValue().toInt(), 4);
    QCOMPARE(QAccessible::queryAccessibleInterface(under)->text(QAccessible::Name), u"Далеко"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(alone)->text(QAccessible::Name),
             u"1 — медленно, 5 — быстро"_s);
}

void TestAccessible::tableOfCells()
{
    TTableNum table;
    // The handler judges a cell through the state it gets by reference: even numbers become found,
    // odd ones wrong. So 24 and 25 below give one of each.
    table.OnCellClick = [](int cell, int& state) {
        state = cell % 2 == 0 ? TTableNum::FoundState : TTableNum::WrongState;
    };
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&table);
    QCOMPARE(a->role(), QAccessible::Table);
    QCOMPARE(a->childCount(), 100);
    QAccessibleTableInterface* grid = a->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 10);
    // Row and column count from 0 and a row has ten cells, so (2, 3) is child 2 * 10 + 3 = 23,
    // which holds the number 24. A child's index is one less than its number.
    QAccessibleInterface* cell = grid->cellAt(2, 3);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), u"24"_s);
    QCOMPARE(a->indexOfChild(cell), 23);
    QCOMPARE(cell->parent(), a);

    table.ClickCell(24);
    // The interface taken before the click is asked again, so the name has to follow the cell's
    // present state and not the one it was first read with.
    QCOMPARE(cell->text(QAccessible::Name), u"24, найдено"_s);
    table.ClickCell(25);
    QCOMPARE(a->child(24)->text(QAccessible::Name), u"25, ошибка"_s);

    // A new game takes every mark away.
    table.Reset();
    QCOMPARE(cell->text(QAccessible::Name), u"24"_s);
}

void TestAccessible::fieldListsItsExamples()
{
    TGamePole field;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&field);
    QCOMPARE(a->role(), QAccessible::List);
    QCOMPARE(a->childCount(), 0);
    // The examples go straight into the model, so the test calls FieldChanged itself after each
    // change, before it reads the children again.
    field.Model.Items.Add({10, 10, 60, 40}, 0, 35, u"7*5"_s, 0);
    field.Model.Items.Add({100, 10, 160, 40}, 0, 3, u"12/4"_s, 0);
    FieldChanged(&field);
    QCOMPARE(a->childCount(), 2);
    QCOMPARE(a->child(0)->role(), QAccessible::ListItem);
    // As the child reads them: school signs.
    QCOMPARE(a->child(0)->text(QAccessible::Name), u"7·5"_s);
    QCOMPARE(a->child(1)->text(QAccessible::Name), u"12:4"_s);
    QAccessibleInterface* first = a->child(0);

    // The first one solved: the other is the first now, and what is left of the gone one is
    // no longer valid.
    const QAccessible::Id gone = QAccessible::uniqueId(first);
    // From here on the pointer "first" must not be used, as its interface may be destroyed. The id
    // taken above stays a plain number that can be looked up, and gives null once the interface is
    // gone.
    field.Model.Items.Delete(0);
    FieldChanged(&field);
    QCOMPARE(a->childCount(), 1);
    QCOMPARE(a->child(0)->text(QAccessible::Name), u"12:4"_s);
    QCOMPARE(QAccessible::accessibleInterface(gone), nullptr);
    // The index is counted anew after the removal: the example that was child 1 is now child 0.
    QCOMPARE(a->indexOfChild(a->child(0)), 0);
}

void TestAccessible::desktopContrast()
{
    // An empty folder stands in for the user's configuration, so that the theme set on the machine
    // running the test cannot decide the result.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qunsetenv("GTK_THEME");
    QVERIFY(!DesktopHighContrast());
    qputenv("GTK_THEME", "HighContrastInverse");
    QVERIFY(DesktopHighContrast());
    // A theme name in the variable is not enough by itself: an ordinary theme does not count as
    // high contrast.
    qputenv("GTK_THEME", "Adwaita:dark");
    QVERIFY(!DesktopHighContrast());
    // With the variable gone, only the settings file written below can give the answer.
    qunsetenv("GTK_THEME");
    QDir(config.path()).mkpath(u"gtk-3.0"_s);
    QFile ini(config.filePath(u"gtk-3.0/settings.ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\ngtk-theme-name = HighContrast\n");
    // Closing writes the buffered text out, so the check that follows can read it from the disk.
    ini.close();
    QVERIFY(DesktopHighContrast());
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"

// Combo and list boxes: their files, the actions they raise on a built screen, "combo_load".
#include "ScreenFixture.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkListBox.h"

#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

// Two states of a combo matter here: the current item, whose value goes into the action, and
// attached(), which decides whether a change of item raises that action at all. Typing into the
// editable style ends the attachment. The file tests use bare boxes; the others build a screen,
// because actions are recorded there.
class TestSkLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileLines_data();
    void fileLines();
    void emptyFileChangesNothing();
    void valueLinesKeepEveryLoad();
    void keys();
    void onePickRaisesOnce_data();
    void onePickRaisesOnce();
    void noCurrentItem_data();
    void noCurrentItem();
    void keyRelease_data();
    void keyRelease();
    void typingThenPickingRaisesNothing();
    void tabIntoEditableKeepsItAttached();
    void readOnlyDropsTypedCharacters();
    void wheelIgnored();
    void actionThatChangesItsOwnBox();
    void comboLoad_data();
    void comboLoad();
    void listDoubleClick_data();
    void listDoubleClick();
};

namespace {

// The bytes go out without text translation, so line ends and NUL reach the loader as written. The
// name is joined directly to the folder, which therefore has to end in a separator. QVERIFY leaves
// only this helper: the test is marked failed, but its caller runs on.
void writeBytes(ScopedPlatform& p, const QString& name, const QByteArray& bytes)
{
    QFile file(p.system.programFolder() + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList comboItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList listItems(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// A screen with an edit box before the combo, so that Tab can lead into it, and a list.
QString screenText(bool readOnly, const QString& action)
{
    // Only the first literal of each run has the u prefix; adjacent literals are joined and take
    // its encoding. The action is pasted in as one line of the "cb" section, so it must not
    // contain a line break.
    return u"[f]\ntype=form\nwidth=300\nheight=300\n"
           "[e1]\ntype=edit_box\nalign=top\n"
           "[cb]\ntype=combo_box\nalign=top\nload=combo.txt\nread_only="_s +
           (readOnly ? u"1"_s : u"0"_s) + u"\naction="_s + action +
           u"\n[lst]\ntype=list_box\nalign=client\n"_s;
}

const QByteArray ComboFile = "Один;1\r\nДва;2\r\nТри;3\r\n";

// A built screen whose combo has "Один" current and no action recorded yet.
struct ComboScreen
{
    explicit ComboScreen(ScopedPlatform& p, bool readOnly,
                         const QString& action = QStringLiteral("sel*insert"))
        : screen(p, screenText(readOnly, action))
    {
        // The file has to exist before build(), since the "load" key reads it while the screen is
        // built. The actions are cleared last, so that whatever building recorded does not count
        // in a test.
        writeBytes(p, u"combo.txt"_s, ComboFile);
        screen.build().show();
        box = screen.stract->Find<TSkComboBox>(u"cb"_s);
        screen.actions.clear();
    }
    Screen screen;
    TSkComboBox* box = nullptr;
};

} // namespace

void TestSkLists::fileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("comboCaptions");
    QTest::addColumn<QStringList>("comboValues");
    QTest::addColumn<QStringList>("listCaptions");
    QTest::addColumn<QStringList>("listValues");
    // The combo splits a line at its first ";", giving "A" and "b;c". The list splits at "#;#"
    // instead, finds none here, and keeps the whole line as caption with an empty value.
    QTest::newRow("second ; stays in the value")
        << QByteArray("A;b;c") << QStringList{u"A"_s} << QStringList{u"b;c"_s}
        << QStringList{u"A;b;c"_s} << QStringList{u""_s};
    // One line read by both separators: "A;1#;#x" is "A" with "1#;#x" for the combo and "A;1" with
    // "x" for the list. The list keeps the empty line as a row, so its row numbers match the lines
    // of the file.
    QTest::newRow("empty middle line: two combo items, three rows")
        << QByteArray("A;1#;#x\r\n\r\nB#;#y;2\r\n") << QStringList{u"A"_s, u"B#"_s}
        << QStringList{u"1#;#x"_s, u"#y;2"_s} << QStringList{u"A;1"_s, u""_s, u"B"_s}
        << QStringList{u"x"_s, u""_s, u"y;2"_s};
    QTest::newRow("no separator: the whole line, no value")
        << QByteArray("Plain") << QStringList{u"Plain"_s} << QStringList{u""_s}
        << QStringList{u"Plain"_s} << QStringList{u""_s};
    // ";lost" loses its value together with its empty caption in the combo. In the list it has no
    // "#;#" and is all caption, while "#;#kept" becomes a row with an empty caption that still
    // carries a value.
    QTest::newRow("empty caption skipped by the combo only")
        << QByteArray(";lost\n#;#kept") << QStringList{u"#"_s} << QStringList{u"#kept"_s}
        << QStringList{u";lost"_s, u""_s} << QStringList{u""_s, u"kept"_s};
    // The length 20 is given because a QByteArray made from the pointer alone would end at the
    // NUL, and "e;5" would not be in the test data. CR LF has to count as one line end, or the
    // list would show an empty row between "c;3" and "d;4".
    QTest::newRow("CR, LF and CR LF end lines; NUL ends the text")
        << QByteArray("a;1\rb;2\nc;3\r\nd;4\0e;5", 20)
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
        << QStringList{u"a;1"_s, u"b;2"_s, u"c;3"_s, u"d;4"_s}
        << QStringList{u""_s, u""_s, u""_s, u""_s};
    // The byte 0xE0 cannot continue a sequence begun by 0xC4, so these bytes are not valid UTF-8.
    // The next row holds the same words in UTF-8, and both have to give the same captions and
    // values.
    QTest::newRow("Windows-1251") << QByteArray("\xc4\xe0;\xed\xe5\xf2") << QStringList{u"Да"_s}
                                  << QStringList{u"нет"_s} << QStringList{u"Да;нет"_s}
                                  << QStringList{u""_s};
    QTest::newRow("UTF-8") << QByteArray("Да;нет") << QStringList{u"Да"_s} << QStringList{u"нет"_s}
                           << QStringList{u"Да;нет"_s} << QStringList{u""_s};
}

void TestSkLists::fileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, comboCaptions);
    QFETCH(QStringList, comboValues);
    QFETCH(QStringList, listCaptions);
    QFETCH(QStringList, listValues);
    ScopedPlatform p;
    writeBytes(p, u"items.txt"_s, bytes);
    TSkComboBox box;
    box.LoadFile(u"items.txt"_s);
    QCOMPARE(comboItems(box), comboCaptions);
    QCOMPARE(box.Values(), comboValues);
    // LoadFile alone selects nothing on a bare box, so there is no value until an index is set.
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.GetValue(), QString());
    box.setCurrentIndex(int(comboValues.size()) - 1);
    QCOMPARE(box.GetValue(), comboValues.last());

    TSkListBox list;
    list.LoadFile(u"items.txt"_s);
    QCOMPARE(listItems(list), listCaptions);
    QCOMPARE(list.Values(), listValues);
    for (int i = 0; i < listValues.size(); ++i)
        QCOMPARE(list.GetValue(i), listValues.at(i));
    // One past the last row and -1 both give an empty string, so a caller may pass the row of
    // "nothing selected".
    QCOMPARE(list.GetValue(int(listValues.size())), QString());
    QCOMPARE(list.GetValue(-1), QString());
    QVERIFY(p.dialogs.texts().isEmpty());
}

void TestSkLists::emptyFileChangesNothing()
{
    ScopedPlatform p;
    writeBytes(p, u"items.txt"_s, "A;1\r\nB;2");
    writeBytes(p, u"empty.txt"_s, "");
    TSkComboBox box;
    TSkListBox list;
    box.LoadFile(u"items.txt"_s);
    box.setCurrentIndex(1);
    list.LoadFile(u"items.txt"_s);
    // The spy is created after the index was set, so it counts only what loading the empty file
    // raises.
    QSignalSpy changed(&box, &TSkComboBox::changed);

    box.LoadFile(u"empty.txt"_s);
    list.LoadFile(u"empty.txt"_s);
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    QCOMPARE(comboItems(box), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(box.GetValue(), u"2"_s);
    QCOMPARE(listItems(list), (QStringList{u"A;1"_s, u"B;2"_s}));
    QCOMPARE(changed.count(), 0);
    QVERIFY(p.dialogs.texts().isEmpty());

    // A missing file is reported by the reader and changes nothing either.
    box.LoadFile(u"missing.txt"_s);
    QCOMPARE(box.count(), 2);
    QCOMPARE(p.dialogs.texts().size(), 1);
}

void TestSkLists::valueLinesKeepEveryLoad()
{
    ScopedPlatform p;
    writeBytes(p, u"one.txt"_s, "A;1\r\nB;2");
    writeBytes(p, u"two.txt"_s, "C;3");
    TSkComboBox box;
    // An item added by hand brings no value line, so GetValue stays empty although the item is
    // current.
    box.addItem(u"own"_s);
    box.setCurrentIndex(0);
    QCOMPARE(box.GetValue(), QString()); // nothing loaded yet
    box.LoadFile(u"one.txt"_s);
    box.LoadFile(u"two.txt"_s);
    // Values() holds the last load only, while ValueLines() goes on collecting: "1" and "2" from
    // the first file, then "3" from the second.
    QCOMPARE(box.Values(), QStringList{u"3"_s});
    QCOMPARE(box.ValueLines(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

    TSkListBox list;
    list.LoadFile(u"one.txt"_s);
    list.Clear();
    QCOMPARE(list.count(), 0);
    // Rows and values have to be emptied together, as GetValue finds a value by its row number.
    QVERIFY(list.Values().isEmpty());
}

void TestSkLists::keys()
{
    ScopedPlatform p;
    writeBytes(p, u"items.txt"_s, "A;1\r\nB;2");
    // Keys left out of a section show the defaults: "cb" without read_only is editable and "l2"
    // without multiselect takes a single selection. The flag is written "true" here and "1" in
    // screenText, and both are accepted.
    Screen s(p, u"[f]\ntype=form\n"
                "[cb]\ntype=combo_box\ncount_line=3\nload=items.txt\n"
                "[ro]\ntype=combo_box\nread_only=true\n"
                "[l1]\ntype=list_box\nmultiselect=1\nload=items.txt\n"
                "[l2]\ntype=list_box\n"_s);
    s.build();
    QVERIFY(p.dialogs.texts().isEmpty());
    auto* box = s.stract->Find<TSkComboBox>(u"cb"_s);
    QVERIFY(box);
    QCOMPARE(box->maxVisibleItems(), 3);
    QVERIFY(box->isEditable());
    QVERIFY(!box->ReadOnly());
    // Unlike LoadFile on a bare box, loading through the key leaves the first item current.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), u"A"_s);
    QVERIFY(box->attached());
    auto* readOnly = s.stract->Find<TSkComboBox>(u"ro"_s);
    QVERIFY(readOnly->ReadOnly());
    QVERIFY(!readOnly->isEditable());
    auto* list = s.stract->Find<TSkListBox>(u"l1"_s);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(s.stract->Find<TSkListBox>(u"l2"_s)->selectionMode(),
             QAbstractItemView::SingleSelection);
}

void TestSkLists::onePickRaisesOnce_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("how");
    // Two styles times three ways to pick give six rows, which all end on item 1.
    for (bool readOnly : {false, true}) {
        const QString style = readOnly ? u"list only, "_s : u"editable, "_s;
        for (const QString& how : {u"program"_s, u"Down key"_s, u"drop-down list"_s})
            QTest::newRow(qPrintable(style + how)) << readOnly << how;
    }
}

void TestSkLists::onePickRaisesOnce()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, how);
    ScopedPlatform p;
    ComboScreen c(p, readOnly);
    if (how == u"program"_s) {
        c.box->setCurrentIndex(1);
    } else if (how == u"Down key"_s) {
        QTest::keyClick(c.box, Qt::Key_Down);
    } else {
        c.box->showPopup();
        QAbstractItemView* view = c.box->view();
        // The list has to be on the screen before its row is measured and clicked. visualRect
        // gives viewport coordinates, so the click goes to the viewport and not to the view.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect row = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    }
    QCOMPARE(c.box->currentIndex(), 1);
    // Item 1 comes from "Два;2", so "insert" in "sel*insert" becomes "2". Comparing the whole list
    // also rules out a second raise for the same pick.
    QCOMPARE(c.screen.actions, QStringList{u"sel*2"_s});
    QVERIFY(c.box->attached());
}

void TestSkLists::noCurrentItem_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("list only raises nothing") << true << QStringList{};
    // With no current item the value is empty, and "sel*insert" shrinks to "sel": the star goes
    // together with the word.
    QTest::newRow("editable raises an empty value") << false << QStringList{u"sel"_s};
}

void TestSkLists::noCurrentItem()
{
    QFETCH(bool, readOnly);
    QFETCH(QStringList, expected);
    ScopedPlatform p;
    ComboScreen c(p, readOnly);
    c.box->setCurrentIndex(-1);
    QCOMPARE(c.screen.actions, expected);
}

void TestSkLists::keyRelease_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("attached");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // From here to "cut" the keys can change the text, and they detach the box. The keys from
    // "Tab" to "select all" only move or select, and leave it attached.
    QTest::newRow("letter") << false << int(Qt::Key_X) << none << false;
    QTest::newRow("Space") << false << int(Qt::Key_Space) << none << false;
    QTest::newRow("Backspace") << false << int(Qt::Key_Backspace) << none << false;
    QTest::newRow("Delete") << false << int(Qt::Key_Delete) << none << false;
    // Ctrl alone does not decide: with it held, V and X detach the box, but A does not.
    QTest::newRow("paste") << false << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("cut") << false << int(Qt::Key_X) << ctrl << false;
    QTest::newRow("Tab") << false << int(Qt::Key_Tab) << none << true;
    QTest::newRow("Shift") << false << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Left") << false << int(Qt::Key_Left) << none << true;
    QTest::newRow("End") << false << int(Qt::Key_End) << none << true;
    QTest::newRow("Enter") << false << int(Qt::Key_Return) << none << true;
    QTest::newRow("select all") << false << int(Qt::Key_A) << ctrl << true;
    // The list-only style has no text to edit, so the same keys that detach an editable box change
    // nothing here.
    QTest::newRow("list only: letter") << true << int(Qt::Key_X) << none << true;
    QTest::newRow("list only: Backspace") << true << int(Qt::Key_Backspace) << none << true;
}

void TestSkLists::keyRelease()
{
    QFETCH(bool, readOnly);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, attached);
    ScopedPlatform p;
    ComboScreen c(p, readOnly);
    c.box->setFocus();
    QTest::keyClick(c.box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(c.box->attached(), attached);
    // The key itself may already have raised an action through the changed text. Clearing leaves
    // only what the following change of item raises.
    c.screen.actions.clear();
    c.box->setCurrentIndex(2);
    QCOMPARE(c.screen.actions, attached ? QStringList{u"sel*3"_s} : QStringList{});
}

void TestSkLists::typingThenPickingRaisesNothing()
{
    ScopedPlatform p;
    ComboScreen c(p, false);
    c.box->setFocus();
    // With everything selected the letter replaces "Один", so the text becomes "z" and not a
    // mixture of both.
    c.box->lineEdit()->selectAll();
    QTest::keyClick(c.box, Qt::Key_Z);
    // The letter's own change was raised before its release detached the box.
    QCOMPARE(c.box->currentText(), u"z"_s);
    QCOMPARE(c.screen.actions.size(), 1);
    QTest::keyClick(c.box, Qt::Key_Return); // keeps the typed text out of the items
    QCOMPARE(c.box->count(), 3);
    // Neither a change by the program nor the Down key attaches the box again: the index moves to
    // 1 and then 2, but the count of actions stays at one.
    c.box->setCurrentIndex(1);
    QTest::keyClick(c.box, Qt::Key_Down);
    QCOMPARE(c.box->currentIndex(), 2);
    QCOMPARE(c.screen.actions.size(), 1);
}

void TestSkLists::tabIntoEditableKeepsItAttached()
{
    ScopedPlatform p;
    ComboScreen c(p, false);
    c.screen.form->activateWindow();
    // A key sent to the window goes to its focus widget, so the form has to be active before the
    // edit box takes the focus.
    QVERIFY(QTest::qWaitForWindowActive(c.screen.form.get()));
    QWidget* edit = c.screen.w(u"e1"_s);
    edit->setFocus();
    // Through the window, as the keyboard does: the release reaches the box Tab focused.
    QTest::keyClick(c.screen.form->windowHandle(), Qt::Key_Tab);
    QVERIFY(c.box->hasFocus());
    QVERIFY(c.box->attached());
    QTest::keyClick(c.screen.form->windowHandle(), Qt::Key_Down);
    // Raising the action for Down is the proof that the release of Tab, which arrived at the
    // combo, was not taken for typing.
    QCOMPARE(c.screen.actions, QStringList{u"sel*2"_s});
}

void TestSkLists::readOnlyDropsTypedCharacters()
{
    ScopedPlatform p;
    ComboScreen c(p, true);
    // A list-only box of the toolkit would jump to the item starting with the letter.
    QTest::sendKeyEvent(QTest::Click, c.box, Qt::Key(0x422), u"Т"_s, Qt::NoModifier);
    QCOMPARE(c.box->currentIndex(), 0);
    QVERIFY(c.screen.actions.isEmpty());
}

void TestSkLists::wheelIgnored()
{
    ScopedPlatform p;
    ComboScreen c(p, true);
    const QPointF at = QRectF(c.box->rect()).center();
    // The number of steps is odd on purpose: if the wheel worked, the index would go 0, 1, 0, 1
    // and end on 1. With one step each way it would be back at 0 and prove nothing.
    for (int delta : {-120, 120, -120}) {
        QWheelEvent wheel(at, c.box->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(c.box, &wheel);
        // An accepted wheel event is not handed on to the parent, so turning the wheel over the
        // box does not scroll what lies around it.
        QVERIFY(wheel.isAccepted());
    }
    QCOMPARE(c.box->currentIndex(), 0);
    QVERIFY(c.screen.actions.isEmpty());
}

void TestSkLists::actionThatChangesItsOwnBox()
{
    // Reloading selects the first item again, a change raised by nobody: no endless circle.
    ScopedPlatform p;
    ComboScreen c(p, true, u"combo_load*cb*combo.txt//sel*insert"_s);
    c.box->setCurrentIndex(2);
    QCOMPARE(c.box->currentIndex(), 0);
    // "insert" is filled in before the first command runs: the reload puts the box back on item 0,
    // whose value is "1", yet the recorded action carries the "3" of the item picked.
    QCOMPARE(c.screen.actions, QStringList{u"sel*3"_s});
    c.box->setCurrentIndex(1);
    // The second pick shows that the box still raises its action after it was reloaded from within
    // one.
    QCOMPARE(c.screen.actions, (QStringList{u"sel*3"_s, u"sel*2"_s}));
}

void TestSkLists::comboLoad_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("dialogs");
    const QStringList old{u"Один"_s, u"Два"_s, u"Три"_s};
    const QStringList fresh{u"X"_s, u"Y"_s};
    for (bool readOnly : {false, true}) {
        const QString style = readOnly ? u"list only: "_s : u"editable: "_s;
        // Replacing the items raises nothing for the old ones; only the first new item, "X;x1", is
        // raised.
        QTest::newRow(qPrintable(style + u"new items, first raised once"_s))
            << readOnly << u"new.txt"_s << fresh << QStringList{u"sel*x1"_s} << QStringList{};
        // The empty file leaves the items in place, but the first is raised again. The editable
        // style raises an empty value before it, the same "sel" as in noCurrentItem.
        QTest::newRow(qPrintable(style + u"first item raised again after an empty file"_s))
            << readOnly << u"empty.txt"_s << old
            << (readOnly ? QStringList{u"sel*1"_s} : QStringList{u"sel"_s, u"sel*1"_s})
            << QStringList{};
    }
    QTest::newRow("missing combo") << false << u"new.txt"_s << old << QStringList{}
                                   << QStringList{u"struct_test.txt\r\n"
                                                  "GetComponent. Не найден контрол: nobody"_s};
}

void TestSkLists::comboLoad()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, file);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, dialogs);
    ScopedPlatform p;
    ComboScreen c(p, readOnly);
    writeBytes(p, u"new.txt"_s, "X;x1\r\nY;y1");
    writeBytes(p, u"empty.txt"_s, "");
    // The section is called "cb", so asking for "CB" also checks that names are found regardless
    // of case. A row that expects a dialog aims at a name that no control has.
    const QString target = dialogs.isEmpty() ? u"CB"_s : u"nobody"_s;
    c.screen.stract->RunAction(u"combo_load*"_s + target + u"*"_s + file);
    QCOMPARE(comboItems(*c.box), items);
    QCOMPARE(c.box->currentIndex(), 0);
    QCOMPARE(c.screen.actions, expected);
    QCOMPARE(p.dialogs.texts(), dialogs);
}

void TestSkLists::listDoubleClick_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("row"); // -1: below the rows
    QTest::addColumn<QStringList>("expected");
    // An action without the word "insert" gets the value added at its end, after a star. With the
    // word present, as in the next row, the value takes its place and "top" stays behind it.
    QTest::newRow("value appended") << u"open"_s << 0 << QStringList{u"open*p1.html"_s};
    QTest::newRow("value in place of insert")
        << u"go*insert*top"_s << 0 << QStringList{u"go*p1.html*top"_s};
    QTest::newRow("row without a value") << u"open"_s << 1 << QStringList{};
    QTest::newRow("empty row") << u"open"_s << 2 << QStringList{};
    QTest::newRow("below the rows") << u"open"_s << -1 << QStringList{};
}

void TestSkLists::listDoubleClick()
{
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    ScopedPlatform p;
    // This makes three rows: one with a value, one without and an empty one. The last line end
    // does not add a fourth.
    writeBytes(p, u"topics.txt"_s, "Сложение#;#p1.html\r\nБез страницы\r\n\r\n");
    Screen s(p, u"[f]\ntype=form\nwidth=200\nheight=200\n"
                "[lst]\ntype=list_box\nalign=client\nload=topics.txt\naction="_s +
                    action + u"\n"_s);
    s.build().show();
    auto* list = s.stract->Find<TSkListBox>(u"lst"_s);
    QCOMPARE(list->count(), 3);
    // The point for -1 lies 5 pixels above the bottom edge, and it is blank only as long as three
    // rows are shorter than the list.
    const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center()
                               : QPoint(10, list->viewport()->height() - 5);
    // As the mouse does it: the first click, then the second one that the system names double.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    // At most one action is expected, so the first click and the final release must not raise one
    // of their own.
    QCOMPARE(s.actions, expected);
}

SK_TEST_MAIN(TestSkLists)
#include "tst_sklists.moc"

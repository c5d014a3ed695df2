// Command strings on a built screen: generic commands, hand-over to the screen, clicks, menus.
#include "ScreenFixture.h"
#include "skPopMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

// A command reaches the screen through RunAction(), a click, a menu item or a key. What the
// builder does not handle itself is collected in s.actions, so the tests compare that list with
// the widgets' state and with the dialog texts to see which side acted.
class TestSkDispatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commands_data();
    void commands();
    void withoutHandler();
    void commandParam_data();
    void commandParam();
    void clicks_data();
    void clicks();
    void menuItems();
    void menuShowUnderButton();
    void integerParameterReachesHandler();
    void resizeAction_data();
    void resizeAction();
};

namespace {
// Shared by most tests here. The rows depend on the caption старт, on both panels starting
// visible, and on no object being called zz.
const QString Objects = u"[f]\ntype=form\n"
                        "[panel1]\ntype=panel\nwidth=50\nheight=50\n"
                        "[p1]\ntype=panel\n"
                        "[lb1]\ntype=label\ncaption=старт\n"
                        "[b1]\ntype=button\naction=go*insert//two\ntop=40\nheight=25\n"
                        "[sb1]\ntype=sp_button\naction=menu_show*m1\n"
                        "[cb1]\ntype=check_box\naction=mark\n"
                        "[m1]\ntype=pop_menu\ncaption=A;B\naction=a\n"_s;
} // namespace

// The state packs three facts into one text: "0 1 Готово" means panel1 hidden, p1 visible and the
// caption of lb1 changed.
void TestSkDispatch::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("toScreen");
    QTest::addColumn<QString>("state"); // panel1 visible, p1 visible, lb1 caption
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("hide then caption") << u"visible*panel1*0//label*lb1*Готово"_s << QStringList{}
                                       << u"0 1 Готово"_s << QStringList{};
    QTest::newRow("names in any case")
        << u"Visible*Panel1*0"_s << QStringList{} << u"0 1 старт"_s << QStringList{};
    // The first command unknown to the builder ends its work: the screen gets the remaining text
    // unsplit, and p1 stays visible because visible*p1*0 is not run here.
    QTest::newRow("screen command takes the rest whole")
        << u"task1*a//visible*p1*0"_s << QStringList{u"task1*a//visible*p1*0"_s} << u"1 1 старт"_s
        << QStringList{};
    // p1 is already hidden when task1 is handed over. The doubled star is lost on the way: X**y
    // arrives as X*y.
    QTest::newRow("generic commands run before the screen's")
        << u"visible*p1*0//task1*X**y"_s << QStringList{u"task1*X*y"_s} << u"1 0 старт"_s
        << QStringList{};
    QTest::newRow("empty parameter dropped")
        << u"label*lb1**Готово"_s << QStringList{} << u"1 1 Готово"_s << QStringList{};
    QTest::newRow("just separators") << u"//"_s << QStringList{} << u"1 1 старт"_s << QStringList{};
    QTest::newRow("empty") << u""_s << QStringList{} << u"1 1 старт"_s << QStringList{};
    QTest::newRow("nil does nothing")
        << u"nil//label*lb1*x"_s << QStringList{} << u"1 1 x"_s << QStringList{};
    // A failed look-up does not end the string; the caption is still set by the next command.
    QTest::newRow("missing object reported, next runs")
        << u"visible*zz*0//label*lb1*x"_s << QStringList{} << u"1 1 x"_s
        << QStringList{u"struct_test.txt\r\nGetControl. Не найден контрол: zz"_s};
    // b1 exists, but the look-up also goes by type, so a button is not accepted where a label is
    // wanted.
    QTest::newRow("label of a button is a missing label")
        << u"label*b1*x"_s << QStringList{} << u"1 1 старт"_s
        << QStringList{u"struct_test.txt\r\nGetComponent. Не найден контрол: b1"_s};
    QTest::newRow("test shows both parameters")
        << u"test*a*b"_s << QStringList{} << u"1 1 старт"_s << QStringList{u"a*b"_s};
    // With the last parameter left out, the second command shows the panel that the first one has
    // hidden.
    QTest::newRow("visible default is true") << u"visible*panel1*0//visible*panel1"_s
                                             << QStringList{} << u"1 1 старт"_s << QStringList{};
}

void TestSkDispatch::commands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, toScreen);
    QFETCH(QString, state);
    QFETCH(QStringList, dialogs);
    ScopedPlatform p;
    Screen s(p, Objects);
    s.build().show();
    s.stract->RunAction(command);
    QCOMPARE(s.actions, toScreen);
    // isHidden() tells whether the widget itself was hidden, regardless of its parents. The two
    // flags come out as 1 or 0.
    const QString now = u"%1 %2 %3"_s.arg(!s.w(u"panel1"_s)->isHidden())
                            .arg(!s.w(u"p1"_s)->isHidden())
                            .arg(qobject_cast<QLabel*>(s.w(u"lb1"_s))->text());
    QCOMPARE(now, state);
    QCOMPARE(p.dialogs.texts(), dialogs);
}

void TestSkDispatch::withoutHandler()
{
    // A command the table lacks, on a screen without a handler, is passed over.
    ScopedPlatform p;
    Screen s(p, Objects, u"struct_test.txt"_s, false);
    s.build();
    s.stract->RunAction(u"task1*a//label*lb1*дальше"_s);
    // With a handler the rest of the string would have gone to the screen with task1. Without one,
    // the builder carries on and sets the label itself.
    QCOMPARE(qobject_cast<QLabel*>(s.w(u"lb1"_s))->text(), u"дальше"_s);
}

void TestSkDispatch::commandParam_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("filter"); // of the file dialog; empty: none opened
    // The extension in brackets becomes the dialog's filter in lower case, .TXT giving *.txt, and
    // the chosen file takes the parameter's place.
    QTest::newRow("open file") << QStringList{u"OPEN_FILE(.TXT)"_s} << 0 << u"/picked.txt"_s
                               << u"*.txt"_s;
    QTest::newRow("plain") << QStringList{u"report.txt"_s} << 0 << u"report.txt"_s << u""_s;
    // An index beyond the list gives an empty text, so commands may leave out trailing parameters.
    QTest::newRow("past the end") << QStringList{u"a"_s} << 1 << u""_s << u""_s;
    // Open_Files is not the keyword: it comes back unchanged and opens no dialog.
    QTest::newRow("case kept") << QStringList{u"a"_s, u"Open_Files"_s} << 1 << u"Open_Files"_s
                               << u""_s;
}

void TestSkDispatch::commandParam()
{
    QFETCH(QStringList, params);
    QFETCH(int, index);
    QFETCH(QString, result);
    QFETCH(QString, filter);
    ScopedPlatform p;
    p.dialogs.setOpenFileName(u"/picked.txt"_s);
    Screen s(p, Objects);
    QCOMPARE(s.stract->CommandParam(params, index), result);
    QCOMPARE(p.dialogs.lastFilter(), filter);
}

// The length of toScreen is also the number of clicks, one expected command for each.
void TestSkDispatch::clicks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("toScreen");
    QTest::newRow("button, rest kept") << u"b1"_s << QStringList{u"go*insert//two"_s};
    // The check box adds its new state to its action, so mark becomes mark*1 and then mark*0.
    QTest::newRow("check box checked then unchecked")
        << u"cb1"_s << QStringList{u"mark*1"_s, u"mark*0"_s};
}

void TestSkDispatch::clicks()
{
    QFETCH(QString, control);
    QFETCH(QStringList, toScreen);
    ScopedPlatform p;
    Screen s(p, Objects);
    s.build().show();
    auto* button = qobject_cast<QAbstractButton*>(s.w(control));
    for (int i = 0; i < toScreen.size(); ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(s.actions, toScreen);
}

void TestSkDispatch::menuItems()
{
    ScopedPlatform p;
    // Three captions meet two actions, so the third item takes glob_action. The empty place in key
    // keeps Ctrl+3 on the third item, and last_caption adds an item after the others.
    Screen s(p, u"[f]\ntype=form\n"
                "[m]\ntype=pop_menu\ncaption=Один;Два;Три\naction=one;two\nglob_action=all\n"
                "key=Ctrl+1;;Ctrl+3\nlast_caption=Конец\nlast_action=end\ncheck=1\n"_s);
    s.build().show();
    TSkPopMenu* m = s.stract->GetPopMenu(u"m"_s);
    // Three items from caption plus one from last_caption make four.
    QCOMPARE(m->Count(), 4);
    QCOMPARE(m->FixedCount, 3);
    QCOMPARE(m->LastCount, 1);
    QCOMPARE(m->ItemAt(2)->Action, u"all"_s);
    // check=1 marks the second item, as positions count from zero.
    QVERIFY(m->ItemAt(1)->isChecked());
    m->ItemAt(0)->trigger();
    QCOMPARE(s.actions, QStringList{u"one"_s});
    // Item keys become hot keys of the form.
    QTest::keyClick(s.form.get(), Qt::Key_3, Qt::ControlModifier);
    // Ctrl+3 reaches the third item, whose action all came from glob_action.
    QCOMPARE(s.actions, (QStringList{u"one"_s, u"all"_s}));
    QCOMPARE(m->FindByAction(u"ONE"_s), m->ItemAt(0));
    // The return value is the position of the removed item, and -1 once no item has that action.
    QCOMPARE(m->DeleteByAction(u"two"_s), 1);
    QCOMPARE(m->Count(), 3);
    QCOMPARE(m->DeleteByAction(u"two"_s), -1);
}

void TestSkDispatch::menuShowUnderButton()
{
    ScopedPlatform p;
    Screen s(p, Objects + u"[b2]\ntype=button\nleft=100\ntop=120\nwidth=60\nheight=30\n"_s);
    s.build().show();
    auto* menu = s.stract->GetPopMenu(u"m1"_s);
    // The action of sb1 names only the menu, so it must open below the control that was clicked.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(s.w(u"sb1"_s)), Qt::LeftButton);
    const QWidget* sb = s.w(u"sb1"_s);
    QTRY_VERIFY(menu->isVisible());
    // The menu's top left corner meets the button's bottom left corner in screen coordinates. The
    // height is read from the widget because the section sets none.
    QCOMPARE(menu->pos(), sb->mapToGlobal(QPoint(0, sb->height())));
    // The menu must be closed first, or the next wait for visibility would succeed at once on the
    // popup that is still open.
    menu->hide();
    s.stract->RunAction(u"menu_show*m1*b2"_s);
    QTRY_VERIFY(menu->isVisible());
    // The 30 is the height given to b2 in the text above.
    QCOMPARE(menu->pos(), s.w(u"b2"_s)->mapToGlobal(QPoint(0, 30)));
    menu->hide();
    s.stract->RunAction(u"menu_show*m1*zz"_s);
    // An unknown button name is reported under the command's own name.
    QCOMPARE(p.dialogs.texts(), QStringList{u"menu_show. Не найден контрол zz"_s});
    menu->hide();
}

void TestSkDispatch::integerParameterReachesHandler()
{
    // "form_close*x" from a click: the conversion error ends in the application's handler.
    ScopedPlatform p;
    QStringList errors;
    // The handler is shared by the whole application and holds a reference to the local list
    // errors.
    TApplication::SetErrorHandler([&](const TError& e) { errors << e.message(); });
    Screen s(p, u"[f]\ntype=form\n[b]\ntype=button\naction=form_close*x//label*l*no\n"
                "[l]\ntype=label\ncaption=yes\n"_s);
    s.build().show();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(s.w(u"b"_s)), Qt::LeftButton);
    // Taken back before the first check, since a failing QCOMPARE returns at once and would leave
    // a handler that refers to a dead list.
    TApplication::SetErrorHandler(nullptr);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains(QLatin1Char('x')));
    // The error ends the whole string: the label command after form_close is not run, and the form
    // stays open.
    QCOMPARE(qobject_cast<QLabel*>(s.w(u"l"_s))->text(), u"yes"_s);
    QVERIFY(s.form->isVisible());
}

void TestSkDispatch::resizeAction_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QStringList>("toScreen");
    QTest::newRow("on") << u"true"_s << QStringList{u"resize_form*800*600"_s};
    QTest::newRow("off") << u"false"_s << QStringList{};
}

void TestSkDispatch::resizeAction()
{
    QFETCH(QString, flag);
    QFETCH(QStringList, toScreen);
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nwidth=300\nheight=200\naction_resize="_s + flag + u"\n"_s);
    s.build().show();
    // Drops whatever building and showing recorded, so that only the resize below is counted.
    s.actions.clear();
    s.form->resize(800, 600);
    // Gives pending events a chance to arrive before the list is compared, which also matters for
    // the row that expects nothing.
    QCoreApplication::processEvents();
    QCOMPARE(s.actions, toScreen);
}

SK_TEST_MAIN(TestSkDispatch)
#include "tst_skdispatch.moc"

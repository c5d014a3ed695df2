// Command strings on a built screen: generic commands, hand-over to the screen, clicks, menus.
#include "ScreenFixture.h"
#include "skPopMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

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
const QString Objects = "[f]\ntype=form\n"
                        "[panel1]\ntype=panel\nwidth=50\nheight=50\n"
                        "[p1]\ntype=panel\n"
                        "[lb1]\ntype=label\ncaption=старт\n"
                        "[b1]\ntype=button\naction=go*insert//two\ntop=40\nheight=25\n"
                        "[sb1]\ntype=sp_button\naction=menu_show*m1\n"
                        "[cb1]\ntype=check_box\naction=mark\n"
                        "[m1]\ntype=pop_menu\ncaption=A;B\naction=a\n";
} // namespace

void TestSkDispatch::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("toScreen");
    QTest::addColumn<QString>("state"); // panel1 visible, p1 visible, lb1 caption
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("hide then caption")
        << "visible*panel1*0//label*lb1*Готово" << QStringList{} << "0 1 Готово" << QStringList{};
    QTest::newRow("names in any case")
        << "Visible*Panel1*0" << QStringList{} << "0 1 старт" << QStringList{};
    QTest::newRow("screen command takes the rest whole")
        << "task1*a//visible*p1*0" << QStringList{"task1*a//visible*p1*0"} << "1 1 старт"
        << QStringList{};
    QTest::newRow("generic commands run before the screen's")
        << "visible*p1*0//task1*X**y" << QStringList{"task1*X*y"} << "1 0 старт" << QStringList{};
    QTest::newRow("empty parameter dropped")
        << "label*lb1**Готово" << QStringList{} << "1 1 Готово" << QStringList{};
    QTest::newRow("just separators") << "//" << QStringList{} << "1 1 старт" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << "1 1 старт" << QStringList{};
    QTest::newRow("nil does nothing")
        << "nil//label*lb1*x" << QStringList{} << "1 1 x" << QStringList{};
    QTest::newRow("missing object reported, next runs")
        << "visible*zz*0//label*lb1*x" << QStringList{} << "1 1 x"
        << QStringList{"struct_test.txt\r\nGetControl. Не найден контрол: zz"};
    QTest::newRow("label of a button is a missing label")
        << "label*b1*x" << QStringList{} << "1 1 старт"
        << QStringList{"struct_test.txt\r\nGetComponent. Не найден контрол: b1"};
    QTest::newRow("test shows both parameters")
        << "test*a*b" << QStringList{} << "1 1 старт" << QStringList{"a*b"};
    QTest::newRow("visible default is true")
        << "visible*panel1*0//visible*panel1" << QStringList{} << "1 1 старт" << QStringList{};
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
    const QString now = QString("%1 %2 %3")
                            .arg(!s.w("panel1")->isHidden())
                            .arg(!s.w("p1")->isHidden())
                            .arg(qobject_cast<QLabel*>(s.w("lb1"))->text());
    QCOMPARE(now, state);
    QCOMPARE(p.dialogs.texts(), dialogs);
}

void TestSkDispatch::withoutHandler()
{
    // A command the table lacks, on a screen without a handler, is passed over.
    ScopedPlatform p;
    Screen s(p, Objects, "struct_test.txt", false);
    s.build();
    s.stract->RunAction("task1*a//label*lb1*дальше");
    QCOMPARE(qobject_cast<QLabel*>(s.w("lb1"))->text(), QString("дальше"));
}

void TestSkDispatch::commandParam_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("filter"); // of the file dialog; empty: none opened
    QTest::newRow("open file") << QStringList{"OPEN_FILE(.TXT)"} << 0 << "/picked.txt"
                               << "*.txt";
    QTest::newRow("plain") << QStringList{"report.txt"} << 0 << "report.txt"
                           << "";
    QTest::newRow("past the end") << QStringList{"a"} << 1 << ""
                                  << "";
    QTest::newRow("case kept") << QStringList{"a", "Open_Files"} << 1 << "Open_Files"
                               << "";
}

void TestSkDispatch::commandParam()
{
    QFETCH(QStringList, params);
    QFETCH(int, index);
    QFETCH(QString, result);
    QFETCH(QString, filter);
    ScopedPlatform p;
    p.dialogs.setOpenFileName("/picked.txt");
    Screen s(p, Objects);
    QCOMPARE(s.stract->CommandParam(params, index), result);
    QCOMPARE(p.dialogs.lastFilter(), filter);
}

void TestSkDispatch::clicks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("toScreen");
    QTest::newRow("button, rest kept") << "b1" << QStringList{"go*insert//two"};
    QTest::newRow("check box checked then unchecked") << "cb1" << QStringList{"mark*1", "mark*0"};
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
    Screen s(p, "[f]\ntype=form\n"
                "[m]\ntype=pop_menu\ncaption=Один;Два;Три\naction=one;two\nglob_action=all\n"
                "key=Ctrl+1;;Ctrl+3\nlast_caption=Конец\nlast_action=end\ncheck=1\n");
    s.build().show();
    TSkPopMenu* m = s.stract->GetPopMenu("m");
    QCOMPARE(m->Count(), 4);
    QCOMPARE(m->FixedCount, 3);
    QCOMPARE(m->LastCount, 1);
    QCOMPARE(m->ItemAt(2)->Action, QString("all"));
    QVERIFY(m->ItemAt(1)->isChecked());
    m->ItemAt(0)->trigger();
    QCOMPARE(s.actions, QStringList{"one"});
    // Item keys become hot keys of the form.
    QTest::keyClick(s.form.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(s.actions, (QStringList{"one", "all"}));
    QCOMPARE(m->FindByAction("ONE"), m->ItemAt(0));
    QCOMPARE(m->DeleteByAction("two"), 1);
    QCOMPARE(m->Count(), 3);
    QCOMPARE(m->DeleteByAction("two"), -1);
}

void TestSkDispatch::menuShowUnderButton()
{
    ScopedPlatform p;
    Screen s(p, Objects + "[b2]\ntype=button\nleft=100\ntop=120\nwidth=60\nheight=30\n");
    s.build().show();
    auto* menu = s.stract->GetPopMenu("m1");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(s.w("sb1")), Qt::LeftButton);
    const QWidget* sb = s.w("sb1");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), sb->mapToGlobal(QPoint(0, sb->height())));
    menu->hide();
    s.stract->RunAction("menu_show*m1*b2");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), s.w("b2")->mapToGlobal(QPoint(0, 30)));
    menu->hide();
    s.stract->RunAction("menu_show*m1*zz");
    QCOMPARE(p.dialogs.texts(), QStringList{"menu_show. Не найден контрол zz"});
    menu->hide();
}

void TestSkDispatch::integerParameterReachesHandler()
{
    // "form_close*x" from a click: the conversion error ends in the application's handler.
    ScopedPlatform p;
    QStringList errors;
    TApplication::SetErrorHandler([&](const TError& e) { errors << e.message(); });
    Screen s(p, "[f]\ntype=form\n[b]\ntype=button\naction=form_close*x//label*l*no\n"
                "[l]\ntype=label\ncaption=yes\n");
    s.build().show();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(s.w("b")), Qt::LeftButton);
    TApplication::SetErrorHandler(nullptr);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains('x'));
    QCOMPARE(qobject_cast<QLabel*>(s.w("l"))->text(), QString("yes"));
    QVERIFY(s.form->isVisible());
}

void TestSkDispatch::resizeAction_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QStringList>("toScreen");
    QTest::newRow("on") << "true" << QStringList{"resize_form*800*600"};
    QTest::newRow("off") << "false" << QStringList{};
}

void TestSkDispatch::resizeAction()
{
    QFETCH(QString, flag);
    QFETCH(QStringList, toScreen);
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nwidth=300\nheight=200\naction_resize=" + flag + "\n");
    s.build().show();
    s.actions.clear();
    s.form->resize(800, 600);
    QCoreApplication::processEvents();
    QCOMPARE(s.actions, toScreen);
}

SK_TEST_MAIN(TestSkDispatch)
#include "tst_skdispatch.moc"

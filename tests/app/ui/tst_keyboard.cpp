// Every screen played with the keyboard alone: where the focus starts, where Tab takes it, and
// the keys that check, help, start anew and go back to the menu.
#include "HtmlViewer.h"
#include "ScreensFixture.h"
#include "TSkHtml.h"
#include "uGame4.h"
#include "uHelp.h"
#include "uMain.h"
#include "uTableNum.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

using namespace Qt::StringLiterals;

namespace {

TSkForm* Screen(int index)
{
    const QList<TSkForm*> forms = {frmMain(), frmTask1(), frmTask2(), frmTask3(), frmTask4()};
    return forms.value(index);
}

TSkStract& Builder(int index)
{
    switch (index) {
    case 1:
        return *frmTask1()->Screen();
    case 2:
        return *frmTask2()->Screen();
    case 3:
        return *frmTask3()->Screen();
    case 4:
        return *frmTask4()->Screen();
    default:
        return *frmMain()->Screen();
    }
}

QString FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    // A page panel takes the keys in its viewer.
    if (focus->objectName().isEmpty() && focus->parentWidget())
        return focus->parentWidget()->objectName();
    return focus->objectName();
}

// A key pressed where the focus is, as a child presses it.
void Press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void Type(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, text);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tabOrder_data();
    void tabOrder();
    void signsByKeyboard();
    void bracketsByKeyboard();
    void tableByKeyboard_data();
    void tableByKeyboard();
    void gameByKeyboard();
    void f1OpensTheHandbook_data();
    void f1OpensTheHandbook();
    void menuKeysAndEsc_data();
    void menuKeysAndEsc();

private:
    // Shows one screen alone and active, as the menu shows an exercise.
    void activate(TSkForm* form);

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

void TestKeyboard::initTestCase()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(platform()), QStringList());
}

void TestKeyboard::cleanupTestCase()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestKeyboard::activate(TSkForm* form)
{
    for (TSkForm* other : m_screens->forms()) {
        if (other != form)
            other->hide();
    }
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("order"); // from the first focus on, one name per Tab
    // Down the column, «Кто играет?» after it, then the header; the page panel is no stop.
    QTest::newRow("menu") << 0 << 0 << QStringList{u"but_task1"_qs,      u"but_task2"_qs,
                                                   u"but_task3"_qs,      u"but_task4"_qs,
                                                   u"but_stickers"_qs,   u"but_progress"_qs,
                                                   u"but_worksheets"_qs, u"combo_player"_qs,
                                                   u"check_sound"_qs,    u"check_contrast"_qs,
                                                   u"but_handbook"_qs,   u"but_exit"_qs,
                                                   u"but_task1"_qs};
    // Hidden sign boxes and numbers are passed over.
    QTest::newRow("signs, three numbers")
        << 1 << 3 << QStringList{u"ed_num3"_qs, u"ed_num2"_qs,   u"but_test"_qs, u"but_help"_qs,
                                 u"but_new"_qs, u"track_num"_qs, u"but_back"_qs};
    QTest::newRow("brackets, three numbers")
        << 2 << 3 << QStringList{u"lb_num3"_qs,  u"lb_num2"_qs, u"lb_num1"_qs,   u"but_test"_qs,
                                 u"but_help"_qs, u"but_new"_qs, u"track_num"_qs, u"but_back"_qs};
    QTest::newRow("table") << 3 << 2
                           << QStringList{u"table"_qs, u"but_help"_qs, u"but_new"_qs,
                                          u"track_num"_qs, u"but_back"_qs};
    QTest::newRow("game") << 4 << 0
                          << QStringList{u"ed_input"_qs, u"but_answer"_qs, u"track_num"_qs,
                                         u"but_new"_qs, u"but_back"_qs};
}

void TestKeyboard::tabOrder()
{
    QFETCH(int, screen);
    QFETCH(int, level);
    QFETCH(QStringList, order);
    TSkForm* form = Screen(screen);
    if (level > 0)
        Find<TSkTrackBar>(Builder(screen), u"track_num"_qs)->setValue(level);
    activate(form);
    QStringList seen{FocusName()};
    for (int i = 1; i < order.size(); ++i) {
        Press(Qt::Key_Tab);
        seen << FocusName();
    }
    QCOMPARE(seen, order);
}

void TestKeyboard::signsByKeyboard()
{
    TfrmTask1& task = *frmTask1();
    TSkStract& screen = *task.Screen();
    auto* box = Find<TSkEditBox>(screen, u"ed_num2"_qs);
    const auto message = [&] { return Caption(screen, u"lb_message"_qs); };
    const auto filled = [&](const QString& name, const QStringList& args) {
        return FillArgs(task.Const(name), args);
    };
    const QString prompt =
        filled(u"begin_game"_s, {Find<TSkButton>(screen, u"but_test"_s)->text()});
    task.Level()->setValue(2);
    activate(&task);
    // Numbers 2 (first) and 3, every sign "+": the row 3 ? 2 must give 5.
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    Press(Qt::Key_F2);
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    Type(QStringLiteral("*"));
    QCOMPARE(box->text(), u"\u00B7"_s);    // the key * writes the school's sign
    QCOMPARE(FocusName(), u"but_test"_qs); // a sign typed moves on
    Press(Qt::Key_Return);
    QCOMPARE(message(), filled(u"eroor_test"_s, {u"6"_s, u"5"_s}));

    // After a wrong verdict the keys are back in the wrong box, and a sign typed replaces it.
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    Type(QStringLiteral("-"));
    QCOMPARE(box->text(), u"\u2212"_s);
    QCOMPARE(message(), prompt); // the verdict went with the answer it was about
    Press(Qt::Key_Return);
    QCOMPARE(message(), filled(u"eroor_test"_s, {u"1"_s, u"5"_s}));

    // F3 reveals the sign; with the last one shown the verdict comes without another key.
    Press(Qt::Key_F3);
    QCOMPARE(box->text(), u"+"_qs);
    QCOMPARE(message(), task.Const(u"good_test"_qs));
    QCOMPARE(FocusName(), u"but_new"_qs);

    // A click into a box that holds a sign: the next key replaces it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    QCoreApplication::processEvents();
    QCOMPARE(box->selectedText(), u"+"_s);
    Type(QStringLiteral("/"));
    QCOMPARE(box->text(), u":"_s);
    QCOMPARE(message(), prompt);

    // The reminder marks the empty box and takes the keys there.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    box->clear();
    Press(Qt::Key_Return);
    QCOMPARE(message(), task.Const(u"input_data"_s));
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    QVERIFY(box->property("wrong").toBool());
    Type(QStringLiteral("+"));
    QVERIFY(!box->property("wrong").toBool());

    // F2 starts anew with the keyboard back in the first box.
    platform().random.setSequence({4, 1, 0, 0, 0, 0, 0});
    Press(Qt::Key_F2);
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 5"_qs);
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    QCOMPARE(box->text(), QString());
    Type(QStringLiteral("+"));
    Press(Qt::Key_Enter); // the keypad's Enter checks as well
    QCOMPARE(message(), task.Const(u"good_test"_qs));
    QCOMPARE(FocusName(), u"but_new"_qs); // right: the next key can start a new example
    // Enter presses the ringed button: a new example, not the right answer checked again.
    platform().random.setSequence({2, 2, 2, 0, 0, 0, 0});
    Press(Qt::Key_Return);
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 4"_qs);
    QCOMPARE(message(), prompt);
    QCOMPARE(FocusName(), u"ed_num2"_qs);
    QCOMPARE(box->text(), QString());
    // On «Подсказка» Enter gives the hint, as a click does.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), u"but_help"_qs);
    Press(Qt::Key_Return);
    QCOMPARE(box->text(), u"\u00B7"_s);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestKeyboard::bracketsByKeyboard()
{
    TfrmTask2& task = *frmTask2();
    TSkStract& screen = *task.Screen();
    task.Level()->setValue(3);
    activate(&task);
    // Numbers 4 (left), 3, 2, signs "+" and "*"; the solution (4+3)*2 gives 14.
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    Press(Qt::Key_F2);
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 14"_qs);
    QCOMPARE(FocusName(), u"lb_num3"_qs);
    Press(Qt::Key_Return); // no brackets yet
    QCOMPARE(Caption(screen, u"lb_message"_qs),
             FillArgs(task.Const(u"eroor_test"_qs), {u"10"_s, u"14"_s}));

    Press(Qt::Key_Space); // "( 4"
    Press(Qt::Key_Tab);
    Press(Qt::Key_Space);
    Press(Qt::Key_Space); // "3 )"
    QCOMPARE(Caption(screen, u"lb_num3"_qs) + Caption(screen, u"lb_num2"_qs), u"( 43 )"_qs);
    QCOMPARE(Caption(screen, u"lb_value"_s), FillArgs(task.Const(u"value_now"_s), {u"14"_s}));
    Press(Qt::Key_Return);
    QCOMPARE(Caption(screen, u"lb_message"_qs), task.Const(u"good_test"_qs));
    // The keys leave the numbers: Space can no longer spoil the right answer, and Enter starts
    // the next example.
    QCOMPARE(FocusName(), u"but_new"_qs);
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    Press(Qt::Key_Return);
    QCOMPARE(Caption(screen, u"lb_num3"_qs) + Caption(screen, u"lb_num2"_qs), u"43"_qs);
    QCOMPARE(FocusName(), u"lb_num3"_qs);

    // F3 corrects from the left; the last correction gives the verdict at once.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Space); // "( 3": a wrong bracket
    Press(Qt::Key_F3);
    QCOMPARE(Caption(screen, u"lb_num3"_qs), u"( 4"_qs);
    QVERIFY(Caption(screen, u"lb_message"_qs) != task.Const(u"good_test"_qs));
    Press(Qt::Key_F3);
    QCOMPARE(Caption(screen, u"lb_num2"_qs), u"3 )"_qs);
    QCOMPARE(Caption(screen, u"lb_message"_qs), task.Const(u"good_test"_qs));
    QCOMPARE(FocusName(), u"but_new"_qs);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestKeyboard::f1OpensTheHandbook_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("page");
    QTest::newRow("signs") << 1 << "task1.html";
    QTest::newRow("brackets") << 2 << "task2.html";
    QTest::newRow("table") << 3 << "task3.html";
    QTest::newRow("game") << 4 << "task4.html";
}

// F1 is the handbook on every exercise, at its page, and never a hint: nothing of the problem
// changes and the help button stays as it was.
void TestKeyboard::f1OpensTheHandbook()
{
    QFETCH(int, screen);
    QFETCH(QString, page);
    TSkForm* form = Screen(screen);
    TSkStract& builder = Builder(screen);
    if (screen == 1)
        frmTask1()->Level()->setValue(3);
    activate(form);
    const auto state = [&] {
        QStringList texts;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<TSkLabel*>(w))
                texts << label->FullCaption;
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                texts << edit->text();
        }
        if (QWidget* help = builder.FindControl(u"but_help"_s))
            texts << QString::number(help->isEnabled());
        return texts;
    };
    const QStringList before = state();
    QString shownPage;
    bool overTheExercise = false;
    WhenModal([&](TSkForm* modal) {
        if (auto* help = qobject_cast<TfrmHelp*>(modal)) {
            auto* html = help->Screen->Find<TSkHtml>(u"html_help"_s);
            shownPage = html ? QFileInfo(html->Viewer->currentFile()).fileName() : QString();
            overTheExercise = form->isVisible();
        }
        modal->CloseModal(0);
    });
    Press(Qt::Key_F1);
    QTRY_VERIFY(!shownPage.isEmpty());
    QCOMPARE(shownPage, page);
    QVERIFY(overTheExercise);
    QTRY_VERIFY(!m_screens->screen(u"handbook"_s)->isVisible());
    if (screen == 4)
        frmTask4()->Field()->SetClockEnabled(false); // nothing fell meanwhile to compare
    QCOMPARE(state(), before);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestKeyboard::tableByKeyboard_data()
{
    // The digits 2 and 3: the answers are 1, 5 and 6.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("cell");  // the cell the keys acted on
    QTest::addColumn<int>("state"); // its state after them
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("errors");
    QTest::newRow("typed number, Enter")
        << QList<int>{Qt::Key_5, Qt::Key_Return} << 5 << int(TTableNum::FoundState) << 1 << 0;
    QTest::newRow("arrows, Space")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space} << 4
        << int(TTableNum::WrongState) << 0 << 1;
    QTest::newRow("down a row, back to the start")
        << QList<int>{Qt::Key_Down, Qt::Key_Return, Qt::Key_Home, Qt::Key_Return} << 1
        << int(TTableNum::FoundState) << 1 << 1;
    QTest::newRow("two digits, one taken back")
        << QList<int>{Qt::Key_6, Qt::Key_1, Qt::Key_Backspace, Qt::Key_Enter} << 6
        << int(TTableNum::FoundState) << 1 << 0;
    QTest::newRow("past 100 chooses nothing")
        << QList<int>{Qt::Key_9, Qt::Key_9, Qt::Key_5, Qt::Key_Return} << 99 << 0 << 0 << 0;
    QTest::newRow("the arrows stop at the edge")
        << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Return} << 1 << int(TTableNum::FoundState)
        << 1 << 0;
}

void TestKeyboard::tableByKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, cell);
    QFETCH(int, state);
    QFETCH(int, found);
    QFETCH(int, errors);
    TfrmTask3& task = *frmTask3();
    TSkStract& screen = *task.Screen();
    task.Level()->setValue(2);
    platform().random.setSequence({2, 3});
    activate(&task);
    if (!task.Rules().over())
        Press(Qt::Key_F2); // a game in progress ends with the map of what was missed
    Press(Qt::Key_F2);
    QCOMPARE(Caption(screen, u"lb_numb"_qs), u"2  3  "_qs);
    QCOMPARE(FocusName(), u"table"_qs);
    task.Table()->SetCurrentCell(1);
    for (int key : keys)
        Press(key);
    QCOMPARE(task.Table()->CurrentCell(), cell);
    QCOMPARE(task.Table()->Cells.Get(cell).Value, state);
    QCOMPARE(task.Rules().Found(), found);
    QCOMPARE(task.Rules().Errors(), errors);

    Press(Qt::Key_F3); // help marks the first answer not found yet
    QCOMPARE(task.Rules().Found(), found + 1);
    task.SetTimerEnabled(false);
}

void TestKeyboard::gameByKeyboard()
{
    TfrmTask4& task = *frmTask4();
    TSkStract& screen = *task.Screen();
    activate(&task);
    platform().random.setSequence({0, 12, 7});
    Press(Qt::Key_F2);
    task.Field()->SetClockEnabled(false); // the test ticks
    task.Field()->Tick();
    QCOMPARE(task.Field()->Model.Items.Get(0).Text, u"12+7"_qs);
    QCOMPARE(FocusName(), u"ed_input"_qs);
    Type(QStringLiteral("18"));
    Press(Qt::Key_Return);
    QCOMPARE(task.Field()->Model.Items.Count(), 1);
    Type(QStringLiteral("19"));
    Press(Qt::Key_Return);
    QCOMPARE(task.Field()->Model.Items.Count(), 0);
    const TConstText solved{QStringLiteral("answer_good"), QStringLiteral("1"), {}};
    QCOMPARE(Caption(screen, u"lb_answer"_qs), solved.apply(task.Const(solved.name)));
    // The speed is set from the keyboard too, and the answer box has the keys again.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), u"track_num"_qs);
    Press(Qt::Key_Right);
    QCOMPARE(task.Field()->Model.Period, 4000);
    QCOMPARE(FocusName(), u"ed_input"_qs);
    task.Level()->setValue(1);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestKeyboard::menuKeysAndEsc_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("firstFocus");
    QTest::newRow("1 opens the signs") << 1 << "ed_num2";
    QTest::newRow("2 opens the brackets") << 2 << "lb_num3";
    QTest::newRow("3 opens the table") << 3 << "table";
    QTest::newRow("4 opens the game") << 4 << "ed_input";
}

void TestKeyboard::menuKeysAndEsc()
{
    QFETCH(int, task);
    QFETCH(QString, firstFocus);
    frmTask1()->Level()->setValue(2);
    frmTask2()->Level()->setValue(3);
    activate(frmMain());
    TSkForm* expected = Screen(task);
    bool shown = false;
    QString focus;
    bool closedByEsc = false;
    WhenModal([&](TSkForm* form) {
        shown = form == expected;
        form->activateWindow();
        if (QTest::qWaitForWindowActive(form)) {
            focus = FocusName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        closedByEsc = !form->isVisible();
        if (!closedByEsc)
            form->CloseModal(0); // never leave the test waiting
    });
    Press(Qt::Key_0 + task);
    QVERIFY(!shown); // the exercise opens once the key press is over
    QCoreApplication::processEvents();
    QVERIFY(shown);
    QCOMPARE(focus, firstFocus);
    QVERIFY(closedByEsc);
    QVERIFY(frmMain()->isVisible());
    QCOMPARE(Shown(platform()), QStringList());
}

SCREENS_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

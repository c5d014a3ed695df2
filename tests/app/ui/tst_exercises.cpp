// Each exercise played through its screen: commands reach it from its buttons and boxes, and its
// labels, colours, boxes, table and field show the rules' state.
#include "ScreensFixture.h"
#include "uGame4.h"
#include "uTableNum.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

using namespace Qt::StringLiterals;

namespace {

QString ConstText(const TSkForm& form, const QString& name, const QString& arg = {})
{
    return TConstText{name, arg, {}}.apply(form.Const(name));
}

void Click(TSkStract& screen, const char* name)
{
    QWidget* control = screen.FindControl(QString::fromLatin1(name));
    QVERIFY2(control, name);
    QTest::mouseClick(control, Qt::LeftButton);
}

// The message a constant gives once its places are filled, as the screens fill them.
QString Filled(const TSkForm& form, const QString& name, const QStringList& args)
{
    return FillArgs(form.Const(name), args);
}

QPoint CellCentre(const TTableNum& table, int number)
{
    const int row = (number - 1) / 10, column = (number - 1) % 10;
    return {column * table.CellWidth + table.CellWidth / 2,
            row * table.CellHeight + table.CellHeight / 2};
}

} // namespace

class TestExercises : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void signsChecked_data();
    void signsChecked();
    void signHelpFromTheLeft();
    void bracketsChecked_data();
    void bracketsChecked();
    void bracketHelp();
    void fastTableAndCounters();
    void fastAllFoundCongratulates();
    void gameAnswers_data();
    void gameAnswers();
    void gameMissAndLevel();

private:
    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

void TestExercises::initTestCase()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(platform()), QStringList());
    for (TSkForm* form : m_screens->forms())
        form->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmTask3()));
}

void TestExercises::cleanupTestCase()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestExercises::signsChecked_data()
{
    // Numbers 2 (first) and 3, every sign drawn "+": the row 3 ? 2 must give 5.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("args"); // the child's value and the target
    QTest::newRow("the generated sign") << "+" << false << "good_test"
                                        << "color_good" << QStringList();
    QTest::newRow("Enter in the box checks too") << "+" << true << "good_test"
                                                 << "color_good" << QStringList();
    QTest::newRow("a wrong sign: what it gives") << "*" << false << "eroor_test"
                                                 << "color_error" << QStringList{u"6"_s, u"5"_s};
    QTest::newRow("the school's sign") << u"\u2212"_s << false << "eroor_test"
                                       << "color_error" << QStringList{u"1"_s, u"5"_s};
    QTest::newRow("empty box") << "" << false << "input_data"
                               << "color_norm" << QStringList();
    QTest::newRow("a blank") << " " << false << "input_data"
                             << "color_norm" << QStringList();
    QTest::newRow("no sign") << "x" << false << "input_data"
                             << "color_norm" << QStringList();
}

void TestExercises::signsChecked()
{
    QFETCH(QString, box);
    QFETCH(bool, byEnter);
    QFETCH(QString, message);
    QFETCH(QString, colour);
    QFETCH(QStringList, args);
    TfrmTask1& task = *frmTask1();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    task.Level->setValue(2);
    Click(screen, "but_new");
    QCOMPARE(Caption(screen, u"lb_num1"_qs) + Caption(screen, u"lb_num2"_qs), u"23"_qs);
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 5"_qs);
    // The prompt names the check button by the caption the structure file gives it.
    QCOMPARE(Caption(screen, u"lb_message"_qs),
             Filled(task, u"begin_game"_s, {Find<TSkButton>(screen, u"but_test"_s)->text()}));

    auto* ed = Find<TSkEditBox>(screen, u"ed_num2"_qs);
    QCOMPARE(ed->maxLength(), 1);
    ed->setText(box);
    if (byEnter)
        QTest::keyClick(ed, Qt::Key_Return);
    else
        Click(screen, "but_test");

    auto* label = Find<TSkLabel>(screen, u"lb_message"_qs);
    QCOMPARE(label->FullCaption, Filled(task, message, args));
    QCOMPARE(TextColor(label), ParseColor(task.Const(colour)));
    QCOMPARE(ed->text(), box); // the child may change the box and test again
    // Only the reminder marks the box that holds no sign.
    QCOMPARE(ed->property("wrong").toBool(), message == u"input_data");
    QCOMPARE(Shown(platform()), QStringList());
}

void TestExercises::signHelpFromTheLeft()
{
    TfrmTask1& task = *frmTask1();
    TSkStract& screen = *task.Screen;
    // Numbers 1, 2, 3, 4 from the right; signs "-", "*", "+" between them: 4+3*2-1 = 9.
    platform().random.setSequence({1, 2, 3, 4, 1, 2, 0, 0, 0});
    task.Level->setValue(4);
    QCOMPARE(Caption(screen, u"lb_number"_qs), u"4"_qs);
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 9"_qs);
    for (int k = 2; k <= 6; ++k) {
        QCOMPARE(Find<TSkEditBox>(screen, QStringLiteral("ed_num%1").arg(k))->isVisibleTo(&task),
                 k <= 4);
        QCOMPARE(Find<TSkLabel>(screen, QStringLiteral("lb_num%1").arg(k))->isVisibleTo(&task),
                 k <= 4);
    }
    auto* help = Find<TSkSpeedButton>(screen, u"but_help"_qs);
    // Read from the left: boxes 4, 3, 2, in the signs the school writes.
    const QStringList signs = {u"+"_qs, u"\u00B7"_qs, u"\u2212"_qs};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(help->isEnabled());
        Click(screen, "but_help");
        QCOMPARE(Find<TSkEditBox>(screen, QStringLiteral("ed_num%1").arg(4 - i))->text(),
                 signs.at(i));
    }
    QVERIFY(!help->isEnabled());
    Click(screen, "but_test");
    QCOMPARE(Caption(screen, u"lb_message"_qs), task.Const(u"good_test"_qs));
}

void TestExercises::bracketsChecked_data()
{
    // Numbers 4 (left), 3, 2, signs "+" and "*"; the solution (4+3)*2 gives 14.
    QTest::addColumn<QList<int>>("clicks"); // number labels clicked, in order
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("value"); // the line under the row, before the check
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("args");
    const QString pairs = u"value_pairs"_s;
    QTest::newRow("the solution") << QList<int>{3, 2, 2} << u"( 4+3 )\u00B72"_s << "value_now 14"
                                  << "good_test" << QStringList();
    QTest::newRow("no brackets: what the row gives")
        << QList<int>{} << u"4+3\u00B72"_s << "value_now 10"
        << "eroor_test" << QStringList{u"10"_s, u"14"_s};
    QTest::newRow("unbalanced") << QList<int>{3} << u"( 4+3\u00B72"_s << "value_pairs"
                                << "eroor_pairs" << QStringList();
    QTest::newRow("closing before opening")
        << QList<int>{3, 3, 2} << u"4 )+( 3\u00B72"_s << "value_pairs"
        << "eroor_pairs" << QStringList();
    QTest::newRow("three clicks restore")
        << QList<int>{3, 3, 3, 3, 2, 2} << u"( 4+3 )\u00B72"_s << "value_now 14"
        << "good_test" << QStringList();
}

void TestExercises::bracketsChecked()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, row);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QStringList, args);
    TfrmTask2& task = *frmTask2();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    task.Level->setValue(3);
    Click(screen, "but_new");
    QCOMPARE(Caption(screen, u"lb_rez"_qs), u"= 14"_qs);
    QCOMPARE(Caption(screen, u"lb_value"_s), Filled(task, u"value_now"_s, {u"10"_s}));

    for (int k : clicks)
        QTest::mouseClick(screen.FindControl(QStringLiteral("lb_num%1").arg(k)), Qt::LeftButton);
    QString shown;
    for (int k = 3; k >= 1; --k)
        shown += Caption(screen, QStringLiteral("lb_num%1").arg(k)) +
                 (k > 1 ? Caption(screen, QStringLiteral("lb_com%1").arg(k)) : QString());
    QCOMPARE(shown, row);
    QCOMPARE(Caption(screen, u"lb_value"_s),
             Filled(task, value.section(u' ', 0, 0), {value.section(u' ', 1)}));

    Click(screen, "but_test");
    auto* label = Find<TSkLabel>(screen, u"lb_message"_qs);
    QCOMPARE(label->FullCaption, Filled(task, message, args));
    QCOMPARE(
        TextColor(label),
        ParseColor(task.Const(message == u"good_test"_qs ? u"color_good"_qs : u"color_error"_qs)));

    // The next click takes the verdict away.
    QTest::mouseClick(screen.FindControl(u"lb_num1"_s), Qt::LeftButton);
    QCOMPARE(label->FullCaption,
             Filled(task, u"begin_game"_s, {Find<TSkButton>(screen, u"but_test"_s)->text()}));
}

void TestExercises::bracketHelp()
{
    TfrmTask2& task = *frmTask2();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    Click(screen, "but_new");
    QTest::mouseClick(screen.FindControl(u"lb_num1"_qs), Qt::LeftButton); // a wrong bracket at 2
    auto* help = Find<TSkSpeedButton>(screen, u"but_help"_qs);
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num3"_qs), u"(4"_qs);
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num2"_qs), u"3)"_qs);
    QVERIFY(help->isEnabled());
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num1"_qs), u"2"_qs);
    QVERIFY(!help->isEnabled());
    Click(screen, "but_test");
    QCOMPARE(Caption(screen, u"lb_message"_qs), task.Const(u"good_test"_qs));
    QCOMPARE(Caption(screen, u"lb_com3"_qs) + Caption(screen, u"lb_com2"_qs), u"+\u00B7"_qs);
    QVERIFY(!screen.FindControl(u"lb_com4"_qs)->isVisibleTo(&task));
}

void TestExercises::fastTableAndCounters()
{
    TfrmTask3& task = *frmTask3();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({2, 3}); // the digits 2 and 3: answers 1, 5 and 6
    task.Level->setValue(2);
    Click(screen, "but_new");
    QVERIFY(task.Timer->isActive());
    QCOMPARE(Caption(screen, u"lb_numb"_qs), u"2  3  "_qs);
    QCOMPARE(Caption(screen, u"lb_answer_all"_qs), ConstText(task, u"all_answer_good"_qs, u"3"_qs));
    task.Table->grab(); // painted once, the cells know where they are

    const auto clickCell = [&](int n) {
        QTest::mouseClick(task.Table, Qt::LeftButton, {}, CellCentre(*task.Table, n));
    };
    clickCell(5);
    clickCell(4);
    clickCell(4); // a red number counts again
    clickCell(5); // a green one does not
    QCOMPARE(task.Table->Cells.Get(5).Value, int(TTableNum::FoundState));
    QCOMPARE(task.Table->Cells.Get(4).Value, int(TTableNum::WrongState));
    QCOMPARE(Caption(screen, u"lb_answer"_qs), ConstText(task, u"answer_good"_qs, u"1"_qs));
    QCOMPARE(Caption(screen, u"lb_error"_qs), ConstText(task, u"answer_eroor"_qs, u"2"_qs));

    Click(screen, "but_help"); // the first unfound answer in text order: 1
    QCOMPARE(task.Table->Cells.Get(1).Value, int(TTableNum::FoundState));
    QCOMPARE(Caption(screen, u"lb_answer"_qs), ConstText(task, u"answer_good"_qs, u"2"_qs));
    // A click on the shared border of 1 and 2 belongs to 1.
    QTest::mouseClick(task.Table, Qt::LeftButton, {},
                      QPoint(task.Table->CellWidth, task.Table->CellHeight / 2));
    QCOMPARE(task.Table->Cells.Get(2).Value, 0);

    task.TimerTimer();
    QCOMPARE(Caption(screen, u"lb_time"_qs), ConstText(task, u"time"_qs, u"00:00:01"_qs));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestExercises::fastAllFoundCongratulates()
{
    TfrmTask3& task = *frmTask3();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({2, 3});
    Click(screen, "but_new");
    task.Table->grab();
    QTest::mouseClick(task.Table, Qt::LeftButton, {}, CellCentre(*task.Table, 1));
    QTest::mouseClick(task.Table, Qt::LeftButton, {}, CellCentre(*task.Table, 5));
    QString boxText;
    WhenModal([&](TSkForm* box) {
        for (auto* label : box->findChildren<TSkLabel*>())
            boxText += label->FullCaption;
        box->close();
    });
    QTest::mouseClick(task.Table, Qt::LeftButton, {}, CellCentre(*task.Table, 6)); // the last one

    QCOMPARE(boxText, task.Const(u"good"_qs));
    QVERIFY(!task.Timer->isActive());
    QVERIFY(!Find<TSkSpeedButton>(screen, u"but_help"_qs)->isEnabled());
    QCOMPARE(Caption(screen, u"lb_answer"_qs), ConstText(task, u"answer_good"_qs, u"3"_qs));
    QTest::mouseClick(task.Table, Qt::LeftButton, {},
                      CellCentre(*task.Table, 7)); // the game is over
    QCOMPARE(task.Table->Cells.Get(7).Value, 0);
    QCOMPARE(Caption(screen, u"lb_error"_qs), ConstText(task, u"answer_eroor"_qs, u"0"_qs));
}

void TestExercises::gameAnswers_data()
{
    // One example on the field: 12+7.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left"); // examples left on the field
    QTest::addColumn<QString>("boxAfter");
    QTest::newRow("the answer") << "19" << 0 << "";
    QTest::newRow("with a leading blank") << " 19" << 0 << "";
    QTest::newRow("no example has it") << "5" << 1 << "";
    QTest::newRow("not a number stays") << "abc" << 1 << "abc";
    QTest::newRow("empty") << "" << 1 << "";
    QTest::newRow("a fraction stays") << "9.5" << 1 << "9.5";
}

void TestExercises::gameAnswers()
{
    QFETCH(QString, typed);
    QFETCH(int, left);
    QFETCH(QString, boxAfter);
    TfrmTask4& task = *frmTask4();
    TSkStract& screen = *task.Screen;
    platform().random.setSequence({0, 12, 7});
    Click(screen, "but_new");
    QVERIFY(task.Field->ClockEnabled());
    task.Field->SetClockEnabled(false); // the test ticks
    task.Field->Tick();
    QCOMPARE(task.Field->Model.Items.Count(), 1);
    QCOMPARE(task.Field->Model.Items.Get(0).Text, u"12+7"_qs);

    task.AnswerBox->setText(typed);
    QTest::keyClick(task.AnswerBox, Qt::Key_Return);

    QCOMPARE(task.Field->Model.Items.Count(), left);
    QCOMPARE(task.AnswerBox->text(), boxAfter);
    QCOMPARE(Caption(screen, u"lb_answer"_qs),
             ConstText(task, u"answer_good"_qs, left ? u"0"_qs : u"1"_qs));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestExercises::gameMissAndLevel()
{
    TfrmTask4& task = *frmTask4();
    TSkStract& screen = *task.Screen;
    Click(screen, "but_new");
    task.Field->SetClockEnabled(false);
    task.Level->setValue(5);
    QCOMPARE(task.Field->Model.Period, 1000);
    QCOMPARE(Caption(screen, u"lb_number"_qs), u"5"_qs);
    // 3 pixels a tick: the 540-pixel field loses its first example at tick 174.
    for (int tick = 0; tick < 173; ++tick)
        task.Field->Tick();
    QCOMPARE(Caption(screen, u"lb_error"_qs), ConstText(task, u"answer_eroor"_qs, u"0"_qs));
    task.Field->Tick();
    QCOMPARE(Caption(screen, u"lb_error"_qs), ConstText(task, u"answer_eroor"_qs, u"1"_qs));

    // The button answers like Enter in the box.
    const int count = task.Field->Model.Items.Count();
    task.AnswerBox->setText(QString::number(task.Field->Model.Items.Get(0).Value));
    Click(screen, "but_answer");
    QCOMPARE(task.Field->Model.Items.Count(), count - 1);
    QCOMPARE(Caption(screen, u"lb_answer"_qs), ConstText(task, u"answer_good"_qs, u"1"_qs));

    Click(screen, "but_new");
    QCOMPARE(task.Field->Model.Items.Count(), 0);
    QCOMPARE(Caption(screen, u"lb_error"_qs), ConstText(task, u"answer_eroor"_qs, u"0"_qs));
    QCOMPARE(Caption(screen, u"lb_answer"_qs), ConstText(task, u"answer_good"_qs, u"0"_qs));
    task.Level->setValue(1);
}

SCREENS_TEST_MAIN(TestExercises)
#include "tst_exercises.moc"

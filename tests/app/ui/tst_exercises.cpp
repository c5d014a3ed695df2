// Each exercise played through its screen: commands reach it from its buttons and boxes, and its
// labels, colours, boxes, table and field show the rules' state.
#include "Log.h"
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "rules/uProgress.h"
#include "uGame4.h"
#include "uStickers.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Finds a control by its builder name and clicks it with the left button. A missing control fails
// the test with that name as the message, but QVERIFY2 returns from this helper alone, so the
// caller runs on to its next line.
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

} // namespace

class TestExercises : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the private slots in the order declared here: initTestCase once before the
    // tests, cleanupTestCase once after them, and a _data slot ahead of the test it feeds.
    void initTestCase();
    void cleanupTestCase();

    void signsChecked_data();
    void signsChecked();
    void signHelpFromTheLeft();
    void verdictWithoutLog();
    void bracketsChecked_data();
    void bracketsChecked();
    void bracketHelp();
    void speedChangeEndsTheGame();
    void albumFromTheExercise_data();
    void albumFromTheExercise();

private:
    // Declared before the screens so that it is destroyed after them: the fixture owns the
    // platform and program folder they were built on.
    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

void TestExercises::initTestCase()
{
    // The fixture comes first, because it puts interface.dat into the program folder that the
    // screens are built from.
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    // Builder errors arrive as dialogs, so an empty list means that the screens were built without
    // one.
    QCOMPARE(Shown(platform()), QStringList());
    for (TSkForm* form : m_screens->forms())
        form->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmTask3()));
}

void TestExercises::cleanupTestCase()
{
    // Screens go before the platform they use.
    m_screens.reset();
    m_fixture.reset();
}

void TestExercises::signsChecked_data()
{
    // Numbers 2 (first) and 3, every sign drawn "+": the row 3 ? 2 must give 5.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byEnter");
    // Names of constants, not texts: the test looks them up in the form, so rewording a message
    // does not break a row.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("args"); // the child's value and the target
    QTest::newRow("the generated sign") << "+" << false << "good_test"
                                        << "color_good" << QStringList();
    QTest::newRow("Enter in the box checks too") << "+" << true << "good_test"
                                                 << "color_good" << QStringList();
    // 3*2 = 6 misses the target 5, and the message must name both numbers.
    QTest::newRow("a wrong sign: what it gives") << "*" << false << "eroor_test"
                                                 << "color_error" << QStringList{u"6"_s, u"5"_s};
    // U+2212 has to be read as a minus: 3−2 = 1 gives a wrong verdict, not the reminder that an
    // unknown character such as "x" gets.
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
    TSkStract& screen = *task.Screen();
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    task.Level()->setValue(2);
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

void TestExercises::verdictWithoutLog()
{
    // "/info" logs every check; a log that cannot be written must not take the verdict away.
    TfrmTask1& task = *frmTask1();
    TSkStract& screen = *task.Screen();
    task.Rules().setInfo(true); // the real log
    const QString dayFile = LogFolder() +
                            platform().clock.now().toString(QStringLiteral("ddMMyyyy")) +
                            QStringLiteral(".log");
    QVERIFY(QDir().mkpath(dayFile)); // a folder where the day's file should be
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    task.Level()->setValue(2);
    Click(screen, "but_new");
    Find<TSkEditBox>(screen, u"ed_num2"_s)->setText(u"+"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a regular file")));
    Click(screen, "but_test");
    QCOMPARE(Caption(screen, u"lb_message"_s), Filled(task, u"good_test"_s, {}));
    task.Rules().setInfo(false);
    QDir(dayFile).removeRecursively();
}

void TestExercises::signHelpFromTheLeft()
{
    TfrmTask1& task = *frmTask1();
    TSkStract& screen = *task.Screen();
    // Numbers 1, 2, 3, 4 from the right; signs "-", "*", "+" between them: 4+3*2-1 = 9.
    platform().random.setSequence({1, 2, 3, 4, 1, 2, 0, 0, 0});
    task.Level()->setValue(4);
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
        // No verdict while signs are still to come.
        QCOMPARE(Caption(screen, u"lb_message"_qs) == task.Const(u"good_test"_qs), i == 2);
    }
    // The last sign shown gives the verdict at once, and the keys go on to the next example.
    QVERIFY(!help->isEnabled());
    QCOMPARE(task.focusWidget(), screen.FindControl(u"but_new"_qs));
}

void TestExercises::bracketsChecked_data()
{
    // Numbers 4 (left), 3, 2, signs "+" and "*"; the solution (4+3)*2 gives 14.
    QTest::addColumn<QList<int>>("clicks"); // number labels clicked, in order
    QTest::addColumn<QString>("row");
    // A constant's name, then a blank and its argument if it has one: "value_now 14" is split at
    // the blank in the test.
    QTest::addColumn<QString>("value"); // the line under the row, before the check
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("args");
    const QString pairs = u"value_pairs"_s;
    // Clicks take a number from bare to "( n", then "n )", then bare again. One click on number 3
    // opens before the 4, two on number 2 close after the 3: (4+3)*2 = 14.
    QTest::newRow("the solution") << QList<int>{3, 2, 2} << u"( 4+3 )\u00B72"_s << "value_now 14"
                                  << "good_test" << QStringList();
    // Multiplication goes first: 4+3*2 = 10 against the target 14.
    QTest::newRow("no brackets: what the row gives")
        << QList<int>{} << u"4+3\u00B72"_s << "value_now 10"
        << "eroor_test" << QStringList{u"10"_s, u"14"_s};
    QTest::newRow("unbalanced") << QList<int>{3} << u"( 4+3\u00B72"_s << "value_pairs"
                                << "eroor_pairs" << QStringList();
    // One bracket of each kind, so counting them is not enough: their order must be checked too.
    QTest::newRow("closing before opening")
        << QList<int>{3, 3, 2} << u"4 )+( 3\u00B72"_s << "value_pairs"
        << "eroor_pairs" << QStringList();
    // Three clicks bring number 3 back to bare and the fourth opens the bracket again, which
    // leaves the same row as the first case.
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
    TSkStract& screen = *task.Screen();
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    task.Level()->setValue(3);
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
    TSkStract& screen = *task.Screen();
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    Click(screen, "but_new");
    QTest::mouseClick(screen.FindControl(u"lb_num1"_qs), Qt::LeftButton); // a wrong bracket at 2
    auto* help = Find<TSkSpeedButton>(screen, u"but_help"_qs);
    // Help writes its brackets as clicks do, with the blank.
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num3"_qs), u"( 4"_qs);
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num2"_qs), u"3 )"_qs);
    QVERIFY(help->isEnabled());
    QVERIFY(Caption(screen, u"lb_message"_qs) != task.Const(u"good_test"_qs));
    // The last correction gives the verdict at once, and the keys go on to the next example.
    Click(screen, "but_help");
    QCOMPARE(Caption(screen, u"lb_num1"_qs), u"2"_qs);
    QVERIFY(!help->isEnabled());
    QCOMPARE(Caption(screen, u"lb_message"_qs), task.Const(u"good_test"_qs));
    QCOMPARE(task.focusWidget(), screen.FindControl(u"but_new"_qs));
    QCOMPARE(Caption(screen, u"lb_com3"_qs) + Caption(screen, u"lb_com2"_qs), u"+\u00B7"_qs);
    QVERIFY(!screen.FindControl(u"lb_com4"_qs)->isVisibleTo(&task));
}

void TestExercises::speedChangeEndsTheGame()
{
    // Examples drawn from the run's random source, not from a short sequence left by a test
    // before: that could hold no example worth asking at all.
    platform().random.setSequence({});
    TfrmTask4& task = *frmTask4();
    TGamePole& field = *task.Field();
    TPlayerFile& file = m_screens->players().currentFile();
    const auto games = [&file] {
        QList<QList<int>> kept; // level, right, wrong
        for (const TGameRecord& game : file.games()) {
            if (game.exercise == 4)
                kept.append({game.level, game.right, game.wrong});
        }
        return kept;
    };
    const auto catchOne = [&field] {
        field.Tick();
        field.SubmitAnswer(QString::number(field.Model.Items.Get(0).Value));
    };
    task.Level()->setValue(1);
    task.NewGame();
    field.SetClockEnabled(false);
    // A speed chosen before anything is caught or falls is the speed of this game.
    task.Level()->setValue(2);
    QCOMPARE(field.Model.Period, 4000);
    catchOne();
    catchOne();
    field.Tick();
    field.Model.Items.Get(0).Rect.Top = field.height();
    field.Tick();
    QCOMPARE(field.Model.Missed, 1);
    QCOMPARE(games(), QList<QList<int>>());

    // Faster now: the game ends at the speed it was played at, the next is counted from nothing.
    task.Level()->setValue(5);
    QCOMPARE(games(), (QList<QList<int>>{{2, 2, 1}}));
    QCOMPARE(field.Model.Period, 1000);
    QCOMPARE(field.Model.Solved, 0);
    QCOMPARE(field.Model.Missed, 0);
    QCOMPARE(Caption(*task.Screen(), u"lb_answer"_s), Filled(task, u"answer_good"_s, {u"0"_s}));
    QCOMPARE(Caption(*task.Screen(), u"lb_error"_s), Filled(task, u"answer_eroor"_s, {u"0"_s}));
    catchOne();
    task.Closed();
    QCOMPARE(games(), (QList<QList<int>>{{2, 2, 1}, {5, 1, 0}}));

    // The records are the games' own: «Мои успехи» shows the same speed in both.
    QCOMPARE(file.value(u"Records\\task4"_s, u"level1"_s), QVariant());
    QCOMPARE(file.value(u"Records\\task4"_s, u"level2"_s), QVariant(u"2"_s));
    QCOMPARE(file.value(u"Records\\task4"_s, u"level5"_s), QVariant(u"1"_s));
    QStringList records;
    for (const progress::TRecordLine& line : progress::Records(file)) {
        if (line.exercise == 4)
            records << progress::LevelText(4, line.level) + u": "_s + line.text.section(u' ', 0, 0);
    }
    QCOMPARE(records, (QStringList{progress::LevelText(4, 2) + u": 2"_s,
                                   progress::LevelText(4, 5) + u": 1"_s}));
    QStringList rows;
    for (const QStringList& row : progress::GridRows(file.games()))
        rows << row.at(2);
    QCOMPARE(rows.mid(0, 2), (QStringList{progress::LevelText(4, 5), progress::LevelText(4, 2)}));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestExercises::albumFromTheExercise_data()
{
    QTest::addColumn<int>("exercise");
    for (int k = 1; k <= 4; ++k)
        QTest::newRow(qPrintable(u"exercise %1"_s.arg(k))) << k;
}

// The announcement of a sticker goes after a few seconds; the album stays a click away, open at
// the sticker told last.
void TestExercises::albumFromTheExercise()
{
    QFETCH(int, exercise);
    const QList<TExerciseForm*> forms = {frmTask1(), frmTask2(), frmTask3(), frmTask4()};
    TExerciseForm& task = *forms.at(exercise - 1);
    if (exercise == 1) {
        // Numbers 2 and 3, the sign "+": the first right answer earns «Первый знак».
        platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
        frmTask1()->Level()->setValue(2);
        Click(*task.Screen(), "but_new");
        Find<TSkEditBox>(*task.Screen(), u"ed_num2"_s)->setText(u"+"_s);
        Click(*task.Screen(), "but_test");
        QCOMPARE(task.StickerNote()->shown(), u"first_signs"_s);
        task.StickerNote()->due(); // its time is up: the note is gone
        QCOMPARE(task.StickerNote()->shown(), QString());
    }
    auto* button = Find<TSkSpeedButton>(*task.Screen(), u"but_album"_s);
    QVERIFY(button);
    QVERIFY(button->isVisibleTo(&task));
    // Beside the header's buttons, clear of the title and the announcement.
    const QRect note(task.Screen()->FindControl(u"panel_sticker"_s)->geometry());
    QVERIFY(!note.intersects(button->geometry()));
    QString opened;
    bool album = false;
    WhenModal([&](TSkForm* form) {
        if (auto* stickers = qobject_cast<TfrmStickers*>(form)) {
            album = true;
            opened = stickers->Current();
        }
        form->CloseModal(0);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(album);
    if (exercise == 1)
        QCOMPARE(opened, u"first_signs"_s);
    QCOMPARE(Shown(platform()), QStringList());
}

// Expands to main(), which registers the screen types before initTestCase builds any screen. The
// moc file is included below because the Q_OBJECT class is defined in this .cpp.
SCREENS_TEST_MAIN(TestExercises)
#include "tst_exercises.moc"

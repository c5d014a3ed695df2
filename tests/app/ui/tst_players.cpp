// The children who share the program: who plays is chosen in the menu, a new player is named in
// a dialog, and each round lands in that child's own file, with their records and stickers.
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "rules/uStickers.h"
#include "uGame4.h"
#include "uMain.h"
#include "uNewPlayer.h"
#include "uScreenNames.h"
#include "uTableNum.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

void Click(TSkStract& screen, const QString& name)
{
    QWidget* control = screen.FindControl(name);
    QVERIFY2(control, qPrintable(name));
    QTest::mouseClick(control, Qt::LeftButton);
}

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

const QString Earned = TStickerBook::DefaultGroup() + u"\\Earned"_s;

} // namespace

class TestPlayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void roundKeptAcrossARestart();
    void twoPlayersApart();
    void menuChoosesAndRemembers();
    void newPlayerNamed();
    void unreadableFileToldAndKept();
    void renamedFromTheMenu();
    void removedFromTheMenu();
    void switchStartsEveryExerciseAfresh_data();
    void switchStartsEveryExerciseAfresh();

private:
    // The program closed and started again on the same computer.
    void restart()
    {
        platform().random.setSequence({}); // the exercises' own problems at start-up
        m_screens.reset();
        m_screens = std::make_unique<TScreens>();
    }
    // Exercise 1 at level 2 with the row 2 ? 3 = 5, shown.
    void showSigns();
    void check(const QString& sign);
    // Exercise 4 at level 1: 12+7 answered, then the screen is left.
    void catchOne();
    QComboBox* combo() const
    {
        return m_screens->main()->Screen()->GetComboBox(names::menu::Player);
    }

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
    TPlayers& players() { return m_screens->players(); }
};

void TestPlayers::init()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(platform()), QStringList());
}

void TestPlayers::cleanup()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestPlayers::showSigns()
{
    TfrmTask1& task = *frmTask1();
    task.show();
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    task.Level()->setValue(2);
    Click(*task.Screen(), u"but_new"_s);
    QCOMPARE(Caption(*task.Screen(), u"lb_rez"_s), u"= 5"_s);
}

void TestPlayers::check(const QString& sign)
{
    TfrmTask1& task = *frmTask1();
    Find<TSkEditBox>(*task.Screen(), u"ed_num2"_s)->setText(sign);
    Click(*task.Screen(), u"but_test"_s);
}

void TestPlayers::catchOne()
{
    TfrmTask4& task = *frmTask4();
    task.Level()->setValue(1);
    platform().random.setSequence({0, 12, 7});
    task.NewGame();
    task.Field()->SetClockEnabled(false);
    task.Field()->Tick();
    QTest::keyClicks(task.AnswerBox(), u"19"_s);
    QTest::keyClick(task.AnswerBox(), Qt::Key_Return);
    QCOMPARE(task.Field()->Model.Solved, 1);
    task.Closed();
}

void TestPlayers::roundKeptAcrossARestart()
{
    const QDateTime start = platform().clock.now();
    showSigns();
    platform().clock.advance(7);
    check(u"*"_s);
    // Time away from the screen is not the round's.
    frmTask1()->hide();
    platform().clock.advance(600);
    frmTask1()->show();
    platform().clock.advance(5);
    check(u"+"_s);
    check(u"+"_s); // checked again: still one round
    QCOMPARE(players().currentFile().games().size(), 1);

    restart();
    const QList<TGameRecord> games = players().currentFile().games();
    QCOMPARE(games.size(), 1);
    const TGameRecord& game = games.first();
    QCOMPARE(game.exercise, 1);
    QCOMPARE(game.level, 2);
    QCOMPARE(game.right, 1);
    QCOMPARE(game.wrong, 1);
    QCOMPARE(game.result, 12);
    QCOMPARE(game.when, start.addSecs(612));

    // With help the row is not the child's own: no right answer, still a round.
    showSigns();
    QTest::mouseClick(frmTask1()->Screen()->FindControl(u"but_help"_s), Qt::LeftButton);
    check(u"+"_s);
    QCOMPARE(players().currentFile().games().size(), 2);
    QCOMPARE(players().currentFile().games().last().right, 0);
}

void TestPlayers::twoPlayersApart()
{
    const QString first = players().current();
    QCOMPARE(first, TPlayers::DefaultName());
    players().currentFile().setValue(u"Records\\task4"_s, u"level1"_s, u"9"_s);
    QCOMPARE(players().Add(u"Маша"_s), QString());
    m_screens->PlayerChanged();
    // Маша has no record yet, and her first catch is her sticker, not the first player's.
    QCOMPARE(Caption(*frmTask4()->Screen(), u"lb_record"_s), frmTask4()->Const(u"no_record"_s));
    catchOne();
    QCOMPARE(players().currentFile().games().size(), 1);
    QCOMPARE(players().currentFile().games().first().exercise, 4);
    QCOMPARE(players().currentFile().games().first().right, 1);
    QCOMPARE(players().currentFile().value(u"Records\\task4"_s, u"level1"_s), QVariant(u"1"_s));
    QVERIFY(m_screens->stickers().earned(u"first_catch"_s));

    QVERIFY(players().setCurrent(first));
    platform().random.setSequence({}); // every exercise draws a fresh problem for the next child
    m_screens->PlayerChanged();
    QVERIFY(players().currentFile().games().isEmpty());
    QVERIFY(!players().currentFile().value(Earned, u"first_catch"_s).isValid());
    QVERIFY(!m_screens->stickers().earned(u"first_catch"_s));
    QCOMPARE(players().currentFile().value(u"Records\\task4"_s, u"level1"_s), QVariant(u"9"_s));
    QCOMPARE(Caption(*frmTask4()->Screen(), u"lb_record"_s).contains(u'9'), true);
}

void TestPlayers::menuChoosesAndRemembers()
{
    QCOMPARE(players().Add(u"Петя"_s), QString());
    QVERIFY(players().setCurrent(TPlayers::DefaultName()));
    m_screens->main()->ShowPlayers();
    QCOMPARE(Items(combo()),
             (QStringList{TPlayers::DefaultName(), u"Петя"_s, TfrmMain::NewPlayerItem(),
                          TfrmMain::RenameItem(TPlayers::DefaultName()),
                          TfrmMain::RemoveItem(TPlayers::DefaultName())}));
    QCOMPARE(combo()->currentIndex(), 0);

    combo()->setCurrentIndex(1);
    QTRY_COMPARE(players().current(), u"Петя"_s);
    showSigns();
    check(u"+"_s);
    QCOMPARE(players().currentFile().games().size(), 1);

    // The next start begins with Петя, whose round is there.
    restart();
    QCOMPARE(players().current(), u"Петя"_s);
    QCOMPARE(combo()->currentText(), u"Петя"_s);
    QCOMPARE(players().currentFile().games().size(), 1);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestPlayers::newPlayerNamed()
{
    {
        // Each refusal says why and keeps the dialog; the name typed stays to be mended.
        TfrmNewPlayer dialog(players());
        auto* box = dialog.Screen()->GetEditBox(names::newPlayer::Name);
        // The release of the Enter that picked the menu's item is not the child's answer.
        QTest::keyRelease(box, Qt::Key_Return);
        QCOMPARE(dialog.Problem(), QString());
        for (const auto& [name, problem] :
             {std::pair{u""_s, u"Напиши имя игрока"_s},
              std::pair{TPlayers::DefaultName(), u"Такой игрок уже есть"_s}}) {
            box->setText(name);
            QVERIFY(!dialog.AddPlayer());
            QCOMPARE(dialog.Problem(), problem);
            QCOMPARE(box->text(), name);
        }
        // Typing a new name takes the old complaint away.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, u"a"_s);
        QCOMPARE(dialog.Problem(), QString());
        QCOMPARE(players().names(), QStringList{TPlayers::DefaultName()});
        // Typing stops at the longest name the list takes, so a long one is never refused.
        box->clear();
        QTest::keyClicks(box, QString(45, u'z'));
        QCOMPARE(box->text(), QString(TPlayers::MaxName, u'z'));
    }

    // Through the menu: the last item asks for the name, which becomes the current player.
    WhenModal([](TSkForm* form) {
        auto* dialog = qobject_cast<TfrmNewPlayer*>(form);
        QVERIFY(dialog);
        dialog->Screen()->GetEditBox(names::newPlayer::Name)->insert(u"Аня"_s);
        QTest::keyClick(dialog->Screen()->GetEditBox(names::newPlayer::Name), Qt::Key_Return);
    });
    QCOMPARE(Items(combo()), (QStringList{TPlayers::DefaultName(), TfrmMain::NewPlayerItem(),
                                          TfrmMain::RenameItem(TPlayers::DefaultName())}));
    combo()->setCurrentIndex(combo()->findText(TfrmMain::NewPlayerItem()));
    QTRY_COMPARE(players().current(), u"Аня"_s);
    QCOMPARE(Items(combo()),
             (QStringList{TPlayers::DefaultName(), u"Аня"_s, TfrmMain::NewPlayerItem(),
                          TfrmMain::RenameItem(u"Аня"_s), TfrmMain::RemoveItem(u"Аня"_s)}));
    QCOMPARE(combo()->currentText(), u"Аня"_s);
    QCOMPARE(frmTask1()->Player(), &players().currentFile());

    // Cancelled, the combo goes back to who plays.
    WhenModal([](TSkForm* form) { form->CloseModal(0); });
    combo()->setCurrentIndex(combo()->findText(TfrmMain::NewPlayerItem()));
    QTRY_COMPARE(combo()->currentText(), u"Аня"_s);
    QCOMPARE(players().names().size(), 2);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestPlayers::unreadableFileToldAndKept()
{
    const QString file = players().currentFile().path();
    QFile broken(file);
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{ not json");
    broken.close();
    restart();
    QTRY_COMPARE(Shown(platform()).size(), 1);
    QVERIFY(Shown(platform()).first().contains(QFileInfo(file).fileName()));
    // The bytes are kept aside, and the child plays on.
    QFile kept(file + u".unreadable"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{ not json"));
    QCOMPARE(players().names().size(), 1);
}

void TestPlayers::renamedFromTheMenu()
{
    QCOMPARE(players().Add(u"Петя"_s), QString());
    m_screens->PlayerChanged();
    m_screens->main()->ShowPlayers();
    catchOne();
    TPlayerFile* file = &players().currentFile();
    // The dialog names the child and holds the name to be changed; a name taken says why.
    WhenModal([](TSkForm* form) {
        auto* dialog = qobject_cast<TfrmRenamePlayer*>(form);
        QVERIFY(dialog);
        QCOMPARE(Caption(*dialog->Screen(), u"lb_ask"_s), u"Как теперь зовут игрока «Петя»?"_s);
        TSkEditBox* box = dialog->Screen()->GetEditBox(names::newPlayer::Name);
        QCOMPARE(box->text(), u"Петя"_s);
        box->setText(TPlayers::DefaultName());
        QVERIFY(!dialog->RenamePlayer());
        QCOMPARE(dialog->Problem(), u"Такой игрок уже есть"_s);
        box->setText(u"Пётр"_s);
        QTest::keyClick(box, Qt::Key_Return);
    });
    combo()->setCurrentIndex(combo()->findText(TfrmMain::RenameItem(u"Петя"_s)));
    QTRY_COMPARE(players().current(), u"Пётр"_s);
    // The same child: the same file, their game and sticker, the screens still theirs.
    QCOMPARE(&players().currentFile(), file);
    QCOMPARE(frmTask4()->Player(), file);
    QCOMPARE(combo()->currentText(), u"Пётр"_s);
    QVERIFY(Items(combo()).contains(TfrmMain::RenameItem(u"Пётр"_s)));
    restart();
    QCOMPARE(players().names(), (QStringList{TPlayers::DefaultName(), u"Пётр"_s}));
    QCOMPARE(players().current(), u"Пётр"_s);
    QCOMPARE(players().currentFile().games().size(), 1);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestPlayers::removedFromTheMenu()
{
    QCOMPARE(players().Add(u"Петя"_s), QString());
    m_screens->PlayerChanged();
    m_screens->main()->ShowPlayers();
    const QString path = players().currentFile().path();
    // Asked first: «no» keeps him.
    platform().dialogs.setConfirmAnswer(false);
    combo()->setCurrentIndex(combo()->findText(TfrmMain::RemoveItem(u"Петя"_s)));
    QTRY_COMPARE(Shown(platform()).size(), 1);
    QVERIFY(Shown(platform()).first().startsWith(u"Убрать игрока «Петя» из программы?"_s));
    QTRY_COMPARE(combo()->currentText(), u"Петя"_s);
    QCOMPARE(players().names().size(), 2);

    platform().dialogs.setConfirmAnswer(true);
    combo()->setCurrentIndex(combo()->findText(TfrmMain::RemoveItem(u"Петя"_s)));
    QTRY_COMPARE(players().names(), QStringList{TPlayers::DefaultName()});
    QCOMPARE(players().current(), TPlayers::DefaultName());
    QCOMPARE(frmTask1()->Player(), &players().currentFile());
    // Told where his file went, which is kept whole.
    const QStringList told = platform().dialogs.texts(RecordingDialogs::Kind::Message);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QDir::toNativeSeparators(path + u".removed"_s)),
             qPrintable(told.first()));
    QVERIFY(QFileInfo::exists(path + u".removed"_s));
    // The last player cannot be removed: the item is gone.
    QCOMPARE(Items(combo()), (QStringList{TPlayers::DefaultName(), TfrmMain::NewPlayerItem(),
                                          TfrmMain::RenameItem(TPlayers::DefaultName())}));
}

// ---- another child chosen while an exercise is half played

namespace {

TExerciseForm& Exercise(TScreens& screens, int exercise)
{
    return *screens.exercises().at(exercise - 1).form;
}

// What the menu does around a visit.
void Open(TExerciseForm& form)
{
    form.Opened();
    form.show();
}

void Leave(TExerciseForm& form)
{
    form.hide();
    form.Closed();
}

// The exercise half played: a mistake, help, and the clock's two minutes; 3 and 4 with a number
// found or an example caught.
void HalfPlay(int exercise, ScopedPlatform& platform)
{
    switch (exercise) {
    case 1: {
        TfrmTask1& task = *frmTask1();
        // Three numbers, so that one hint leaves a sign to find: 4 ? 3 ? 2 = 9.
        platform.random.setSequence({2, 3, 4, 0, 0, 0, 0, 0});
        Click(*task.Screen(), u"but_new"_s);
        platform.random.setSequence({});
        Find<TSkEditBox>(*task.Screen(), u"ed_num3"_s)->setText(u"+"_s);
        Find<TSkEditBox>(*task.Screen(), u"ed_num2"_s)->setText(u"*"_s);
        Click(*task.Screen(), u"but_test"_s);
        QCOMPARE(task.Rules().message().name, u"eroor_test"_s);
        Click(*task.Screen(), u"but_help"_s);
        break;
    }
    case 2: {
        TfrmTask2& task = *frmTask2();
        Click(*task.Screen(), u"but_test"_s); // no brackets: never the answer
        QCOMPARE(task.Rules().message().name, u"eroor_test"_s);
        Click(*task.Screen(), u"but_help"_s);
        break;
    }
    case 3: {
        TfrmTask3& task = *frmTask3();
        int state = 0;
        task.CellClick(task.Rules().Answers().first().toInt(), state);
        for (int n = 100; n > 0; --n) {
            if (!task.Rules().Answers().contains(QString::number(n))) {
                task.CellClick(n, state);
                break;
            }
        }
        task.NeedHelp();
        task.TimerTimer();
        QCOMPARE(task.Rules().Errors(), 1);
        break;
    }
    case 4: {
        TfrmTask4& task = *frmTask4();
        platform.random.setSequence({0, 12, 7});
        task.Field()->SetClockEnabled(false);
        task.Field()->Tick();
        task.Field()->SubmitAnswer(u"19"_s);
        QCOMPARE(task.Field()->Model.Solved, 1);
        platform.random.setSequence({});
        break;
    }
    }
    platform.clock.advance(120);
}

// The exercise as a new child finds it: nothing of the last one's play.
void CheckFresh(int exercise)
{
    switch (exercise) {
    case 1: {
        TfrmTask1& task = *frmTask1();
        QCOMPARE(task.Rules().message().name, u"begin_game"_s);
        for (int k = 2; k <= task.Rules().Level; ++k) {
            auto* box = Find<TSkEditBox>(*task.Screen(), u"ed_num%1"_s.arg(k));
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->property("wrong").toBool(), false);
        }
        QVERIFY(Find<TSkSpeedButton>(*task.Screen(), u"but_help"_s)->isEnabled());
        break;
    }
    case 2: {
        TfrmTask2& task = *frmTask2();
        QCOMPARE(task.Rules().message().name, u"begin_game"_s);
        for (int k = 1; k <= task.Rules().Level; ++k)
            QCOMPARE(Caption(*task.Screen(), u"lb_num%1"_s.arg(k)),
                     QString::number(task.Rules().Numbers[size_t(k)]));
        break;
    }
    case 3: {
        TfrmTask3& task = *frmTask3();
        QCOMPARE(task.Rules().Found(), 0);
        QCOMPARE(task.Rules().Errors(), 0);
        QCOMPARE(task.Rules().Seconds(), 0);
        for (int n = 1; n <= 100; ++n)
            QCOMPARE(task.Table()->Cells.Get(n).Value, 0);
        break;
    }
    case 4: {
        TfrmTask4& task = *frmTask4();
        QCOMPARE(task.Field()->Model.Solved, 0);
        QCOMPARE(task.Field()->Model.Missed, 0);
        QCOMPARE(task.Field()->Model.Items.Count(), 0);
        break;
    }
    }
}

// The new child's first right answer, by herself, three seconds after she came.
void SolveOne(int exercise, ScopedPlatform& platform)
{
    platform.clock.advance(3);
    switch (exercise) {
    case 1: {
        TfrmTask1& task = *frmTask1();
        for (int k = 2; k <= task.Rules().Level; ++k)
            Find<TSkEditBox>(*task.Screen(), u"ed_num%1"_s.arg(k))
                ->setText(task.Rules().solutionSign(k));
        Click(*task.Screen(), u"but_test"_s);
        QCOMPARE(task.Rules().message().name, u"good_test"_s);
        break;
    }
    case 2: {
        TfrmTask2& task = *frmTask2();
        for (int k = 1; k <= task.Rules().Level; ++k) {
            for (int c = 0; c < task.Rules().SolutionBrackets[size_t(k)]; ++c)
                QTest::mouseClick(task.Screen()->FindControl(u"lb_num%1"_s.arg(k)), Qt::LeftButton);
        }
        Click(*task.Screen(), u"but_test"_s);
        QCOMPARE(task.Rules().message().name, u"good_test"_s);
        break;
    }
    case 3: {
        TfrmTask3& task = *frmTask3();
        int state = 0;
        task.CellClick(task.Rules().Answers().first().toInt(), state);
        QCOMPARE(task.Rules().Found(), 1);
        break;
    }
    case 4: {
        TfrmTask4& task = *frmTask4();
        platform.random.setSequence({0, 12, 7});
        task.Field()->SetClockEnabled(false);
        task.Field()->Tick();
        task.Field()->SubmitAnswer(u"19"_s);
        platform.random.setSequence({});
        break;
    }
    }
}

} // namespace

void TestPlayers::switchStartsEveryExerciseAfresh_data()
{
    QTest::addColumn<int>("exercise");
    // Left for the menu as a child leaves it, or still open when the player changed.
    QTest::addColumn<bool>("left");
    // His games once another child plays: a game of 3 or 4 ends, and is his, when he leaves the
    // screen; a problem of 1 or 2 not solved is no round of anyone's.
    QTest::addColumn<int>("his");
    for (int exercise = 1; exercise <= 4; ++exercise) {
        const bool game = exercise >= 3;
        QTest::addRow("exercise %d, left", exercise) << exercise << true << (game ? 1 : 0);
        QTest::addRow("exercise %d, open", exercise) << exercise << false << 0;
    }
}

void TestPlayers::switchStartsEveryExerciseAfresh()
{
    QFETCH(int, exercise);
    QFETCH(bool, left);
    QFETCH(int, his);
    QCOMPARE(players().Add(u"Маша"_s), QString());
    QVERIFY(players().setCurrent(TPlayers::DefaultName()));
    m_screens->main()->ShowPlayers();
    TPlayerFile& him = players().currentFile();
    TExerciseForm& form = Exercise(*m_screens, exercise);
    form.Level()->setValue(exercise == 4 ? 1 : form.Level()->minimum() + (exercise == 1 ? 1 : 0));
    Open(form);
    HalfPlay(exercise, platform());
    if (QTest::currentTestFailed())
        return;
    if (left)
        Leave(form);
    const QList<TGameRecord> hisBefore = him.games();

    // Another child is chosen in the menu.
    combo()->setCurrentIndex(1);
    QTRY_COMPARE(players().current(), u"Маша"_s);
    TPlayerFile& her = players().currentFile();
    QCOMPARE(form.Player(), &her);
    QCOMPARE(him.games(), hisBefore);
    QCOMPARE(him.games().size(), his);
    QVERIFY(her.games().isEmpty());
    QCOMPARE(form.StickerNote()->shown(), QString());
    if (!left)
        form.hide();
    CheckFresh(exercise);
    if (QTest::currentTestFailed())
        return;

    // She plays: her round is hers alone, from her own start, without his mistake or help.
    Open(form);
    CheckFresh(exercise);
    SolveOne(exercise, platform());
    Leave(form);
    QCOMPARE(him.games(), hisBefore);
    QCOMPARE(her.games().size(), 1);
    const TGameRecord& game = her.games().first();
    QCOMPARE(game.exercise, exercise);
    QCOMPARE(game.right, 1);
    QCOMPARE(game.wrong, 0);
    if (TGameRecord::ResultIsSeconds(exercise))
        QCOMPARE(game.result, 3);
    QCOMPARE(Shown(platform()), QStringList());
}

SCREENS_TEST_MAIN(TestPlayers)
#include "tst_players.moc"

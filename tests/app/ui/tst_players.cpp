// The children who share the program: who plays is chosen in the menu, a new player is named in
// a dialog, and each round lands in that child's own file, with their records and stickers.
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "rules/uStickers.h"
#include "uGame4.h"
#include "uMain.h"
#include "uNewPlayer.h"
#include "uScreenNames.h"
#include "uTask1.h"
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
    QComboBox* combo() const { return m_screens->main()->Screen->GetComboBox(names::menu::Player); }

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
    task.Level->setValue(2);
    Click(*task.Screen, u"but_new"_s);
    QCOMPARE(Caption(*task.Screen, u"lb_rez"_s), u"= 5"_s);
}

void TestPlayers::check(const QString& sign)
{
    TfrmTask1& task = *frmTask1();
    Find<TSkEditBox>(*task.Screen, u"ed_num2"_s)->setText(sign);
    Click(*task.Screen, u"but_test"_s);
}

void TestPlayers::catchOne()
{
    TfrmTask4& task = *frmTask4();
    task.Level->setValue(1);
    platform().random.setSequence({0, 12, 7});
    task.NewGame();
    task.Field->SetClockEnabled(false);
    task.Field->Tick();
    QTest::keyClicks(task.AnswerBox, u"19"_s);
    QTest::keyClick(task.AnswerBox, Qt::Key_Return);
    QCOMPARE(task.Field->Model.Solved, 1);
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
    QTest::mouseClick(frmTask1()->Screen->FindControl(u"but_help"_s), Qt::LeftButton);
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
    QCOMPARE(Caption(*frmTask4()->Screen, u"lb_record"_s), frmTask4()->Const(u"no_record"_s));
    catchOne();
    QCOMPARE(players().currentFile().games().size(), 1);
    QCOMPARE(players().currentFile().games().first().exercise, 4);
    QCOMPARE(players().currentFile().games().first().right, 1);
    QCOMPARE(players().currentFile().value(u"Records\\task4"_s, u"level1"_s), QVariant(u"1"_s));
    QVERIFY(m_screens->stickers().earned(u"first_catch"_s));

    QVERIFY(players().setCurrent(first));
    m_screens->PlayerChanged();
    QVERIFY(players().currentFile().games().isEmpty());
    QVERIFY(!players().currentFile().value(Earned, u"first_catch"_s).isValid());
    QVERIFY(!m_screens->stickers().earned(u"first_catch"_s));
    QCOMPARE(players().currentFile().value(u"Records\\task4"_s, u"level1"_s), QVariant(u"9"_s));
    QCOMPARE(Caption(*frmTask4()->Screen, u"lb_record"_s).contains(u'9'), true);
}

void TestPlayers::menuChoosesAndRemembers()
{
    QCOMPARE(players().Add(u"Петя"_s), QString());
    QVERIFY(players().setCurrent(TPlayers::DefaultName()));
    m_screens->main()->ShowPlayers();
    QCOMPARE(Items(combo()),
             (QStringList{TPlayers::DefaultName(), u"Петя"_s, TfrmMain::NewPlayerItem()}));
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
        auto* box = dialog.Screen->GetEditBox(names::newPlayer::Name);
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
        dialog->Screen->GetEditBox(names::newPlayer::Name)->insert(u"Аня"_s);
        QTest::keyClick(dialog->Screen->GetEditBox(names::newPlayer::Name), Qt::Key_Return);
    });
    combo()->setCurrentIndex(combo()->count() - 1);
    QTRY_COMPARE(players().current(), u"Аня"_s);
    QCOMPARE(Items(combo()),
             (QStringList{TPlayers::DefaultName(), u"Аня"_s, TfrmMain::NewPlayerItem()}));
    QCOMPARE(combo()->currentText(), u"Аня"_s);
    QCOMPARE(frmTask1()->Player(), &players().currentFile());

    // Cancelled, the combo goes back to who plays.
    WhenModal([](TSkForm* form) { form->CloseModal(0); });
    combo()->setCurrentIndex(combo()->count() - 1);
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

SCREENS_TEST_MAIN(TestPlayers)
#include "tst_players.moc"

// Exercise 3 played through its screen: the table, its counters, the keyboard's typed number,
// the clock that runs only while the screen is seen, the pause, the map of the missed numbers
// and the record.
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "uTableNum.h"
#include "uTask3.h"

using namespace Qt::StringLiterals;

namespace {

QString ConstText(const TSkForm& form, const QString& name, const QString& arg = {})
{
    return TConstText{name, arg, {}}.apply(form.Const(name));
}

QPoint CellCentre(const TTableNum& table, int number)
{
    const int row = (number - 1) / 10, column = (number - 1) % 10;
    return {column * table.CellWidth + table.CellWidth / 2,
            row * table.CellHeight + table.CellHeight / 2};
}

// The mouse moved onto a cell, delivered to the table itself whatever the platform's cursor.
void PointAt(TTableNum& table, int number)
{
    const QPointF at = CellCentre(table, number);
    QMouseEvent move(QEvent::MouseMove, at, table.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&table, &move);
}

void ClickCell(TTableNum& table, int number)
{
    QTest::mouseClick(&table, Qt::LeftButton, {}, CellCentre(table, number));
}

QList<int> CellsIn(const TTableNum& table, int state)
{
    QList<int> cells;
    for (int n = 1; n <= 100; ++n) {
        if (table.Cells.Get(n).Value == state)
            cells.append(n);
    }
    return cells;
}

// Shows form alone as the active window. A window shown again may keep the platform's focus
// without being activated again, so another window takes the activation first.
void Activate(TScreens& screens, QWidget* form)
{
    QWidget* menu = screens.forms().first();
    for (TSkForm* other : screens.forms()) {
        if (other != form && other != menu)
            other->hide();
    }
    menu->show();
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    form->show();
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    menu->hide();
}

} // namespace

class TestUTask3 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tableAndCounters();
    void allFoundCongratulatesAndKeepsTheRecord();
    void typedNumberShown_data();
    void typedNumberShown();
    void clockRunsOnlyWhileSeen();
    void pauseCoversTheTable();
    void newGameShowsTheMissedMap();
    void recordOfEachLevel();
    void gamesKeptForThePlayer();

private:
    // The screen alone, shown and active, with a new game of the digits 2 and 3 (answers 1, 5
    // and 6), its table painted once so the cells know where they are.
    void start();

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
    // The player's file keeps the records.
    ISettings& records() { return m_screens->players().currentFile(); }
    TfrmTask3& task() { return *frmTask3(); }
    TSkStract& screen() { return *frmTask3()->Screen(); }
};

void TestUTask3::initTestCase()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(platform()), QStringList());
}

void TestUTask3::init()
{
    platform().dialogs.clear();
}

void TestUTask3::cleanupTestCase()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestUTask3::start()
{
    task().Level()->setValue(2);
    Activate(*m_screens, &task());
    platform().random.setSequence({2, 3});
    task().NewGame();
    QCOMPARE(Caption(screen(), u"lb_numb"_s), u"2  3  "_s);
    task().Table()->grab();
}

void TestUTask3::tableAndCounters()
{
    start();
    QVERIFY(task().Timer()->isActive());
    QCOMPARE(Caption(screen(), u"lb_answer_all"_s),
             ConstText(task(), u"all_answer_good"_s, u"3"_s));
    TTableNum& table = *task().Table();
    ClickCell(table, 5);
    // Six quick clicks on a red number: one mistake.
    QTest::mouseDClick(&table, Qt::LeftButton, {}, CellCentre(table, 4));
    for (int i = 0; i < 4; ++i)
        ClickCell(table, 4);
    ClickCell(table, 5); // a green one counts once too
    QCOMPARE(table.Cells.Get(5).Value, int(TTableNum::FoundState));
    QCOMPARE(table.Cells.Get(4).Value, int(TTableNum::WrongState));
    QCOMPARE(Caption(screen(), u"lb_answer"_s), ConstText(task(), u"answer_good"_s, u"1"_s));
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"1"_s));
    ClickCell(table, 7);
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"2"_s));

    QTest::mouseClick(screen().FindControl(u"but_help"_s), Qt::LeftButton); // 1, first as text
    QCOMPARE(table.Cells.Get(1).Value, int(TTableNum::FoundState));
    QCOMPARE(Caption(screen(), u"lb_answer"_s), ConstText(task(), u"answer_good"_s, u"2"_s));
    // A click on the shared border of 1 and 2 belongs to 1.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(table.CellWidth, table.CellHeight / 2));
    QCOMPARE(table.Cells.Get(2).Value, 0);

    // The clock shows minutes and seconds from the start of the game.
    QCOMPARE(Caption(screen(), u"lb_time"_s), ConstText(task(), u"time"_s, u"00:00"_s));
    task().TimerTimer();
    QCOMPARE(Caption(screen(), u"lb_time"_s), ConstText(task(), u"time"_s, u"00:01"_s));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestUTask3::allFoundCongratulatesAndKeepsTheRecord()
{
    const auto finish = [this](int seconds) {
        start();
        for (int i = 0; i < seconds; ++i)
            task().TimerTimer();
        ClickCell(*task().Table(), 1);
        ClickCell(*task().Table(), 5);
        QString boxText;
        WhenModal([&boxText](TSkForm* box) {
            for (auto* label : box->findChildren<TSkLabel*>())
                boxText += label->FullCaption;
            box->close();
        });
        ClickCell(*task().Table(), 6); // the last one
        return boxText;
    };
    const QString good = task().Const(u"good"_s);
    // The first game sets the record: there was none to beat, so no new record is told.
    QCOMPARE(finish(80), good);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"01:20"_s));
    QCOMPARE(finish(65), good + u'\n' + ConstText(task(), u"new_record"_s, u"01:05"_s));
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"01:05"_s));
    QVERIFY(!task().Timer()->isActive());
    QVERIFY(!Find<TSkSpeedButton>(screen(), u"but_help"_s)->isEnabled());
    ClickCell(*task().Table(), 7); // the game is over
    QCOMPARE(task().Table()->Cells.Get(7).Value, 0);
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"0"_s));

    // Slower: congratulated, and the record stays.
    QCOMPARE(finish(70), good);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"01:05"_s));
    QCOMPARE(records().value(u"Records\\task3"_s, u"level2"_s), QVariant(u"65 0 1"_s));
    // Faster: a new record, told with the congratulation.
    QCOMPARE(finish(64), good + u'\n' + ConstText(task(), u"new_record"_s, u"01:04"_s));
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"01:04"_s));
}

void TestUTask3::typedNumberShown_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");  // the typed label's constant, empty for no text
    QTest::addColumn<QString>("colour"); // its colour constant
    QTest::addColumn<int>("marked");     // the cell Enter marks, 0 for none
    QTest::newRow("a number") << "5"
                              << "typed"
                              << "color_norm" << 5;
    QTest::newRow("two digits") << "45"
                                << "typed"
                                << "color_norm" << 45;
    QTest::newRow("100") << "100"
                         << "typed"
                         << "color_norm" << 100;
    QTest::newRow("past 100") << "101"
                              << "typed_none"
                              << "color_error" << 0;
    QTest::newRow("past 100, one taken back") << "101\b"
                                              << "typed"
                                              << "color_norm" << 10;
    QTest::newRow("a letter") << "4a"
                              << "typed_none"
                              << "color_error" << 0;
    QTest::newRow("0") << "0"
                       << "typed_none"
                       << "color_error" << 0;
    QTest::newRow("long typing keeps four keys") << "123456"
                                                 << "typed_none"
                                                 << "color_error" << 0;
}

void TestUTask3::typedNumberShown()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, colour);
    QFETCH(int, marked);
    start();
    TTableNum& table = *task().Table();
    table.setFocus();
    table.SetCurrentCell(1);
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(&table, Qt::Key_Backspace);
        else
            QTest::keyClicks(&table, QString(c));
    }
    QString typed = keys;
    while (typed.contains(u'\b'))
        typed.remove(typed.indexOf(u'\b') - 1, 2);
    typed = typed.left(4);
    auto* label = Find<TSkLabel>(screen(), u"lb_typed"_s);
    QCOMPARE(label->FullCaption, ConstText(task(), shown, typed));
    QCOMPARE(TextColor(label), ParseColor(task().Const(colour)));
    QCOMPARE(table.Chosen(), marked);

    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(label->FullCaption, QString()); // Enter ends the typing
    QList<int> changed =
        CellsIn(table, TTableNum::FoundState) + CellsIn(table, TTableNum::WrongState);
    QCOMPARE(changed, marked ? QList<int>{marked} : QList<int>{});
    QCOMPARE(task().Rules().Errors() + task().Rules().Found(), marked ? 1 : 0);
}

void TestUTask3::clockRunsOnlyWhileSeen()
{
    start();
    QVERIFY(task().Timer()->isActive());
    // Behind the main menu, minimised, then hidden.
    CheckRunsOnlyWhileSeen(task(), *m_screens->forms().first(),
                           [this] { return task().Timer()->isActive(); });
    if (QTest::currentTestFailed())
        return;
    // A finished game's clock stays off whatever the window does.
    start();
    task().Rules().EndGame();
    task().SetTimerEnabled(false);
    task().hide();
    Activate(*m_screens, &task());
    QVERIFY(!task().Timer()->isActive());
}

void TestUTask3::pauseCoversTheTable()
{
    start();
    TTableNum& table = *task().Table();
    ClickCell(table, 5);
    task().TimerTimer();
    auto* pause = Find<TSkSpeedButton>(screen(), u"but_pause"_s);
    const QString pauseCaption = pause->text();
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(task().Paused());
    QVERIFY(!task().Timer()->isActive());
    QCOMPARE(pause->text(), task().Const(u"resume"_s));
    // The table is hidden under the cover, and neither clicks, keys nor help find anything.
    QWidget* cover = task().childAt(table.mapTo(&task(), CellCentre(table, 6)));
    QVERIFY(cover && cover != &table && !table.isAncestorOf(cover));
    QVERIFY(cover->geometry().contains(QRect(table.mapTo(&task(), QPoint()), table.size())));
    ClickCell(table, 6);
    // Nor does a press reach the form, which would start dragging the window.
    struct PressSeen : QObject
    {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            presses += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } formPresses;
    task().installEventFilter(&formPresses);
    QTest::mousePress(cover, Qt::LeftButton, {}, cover->rect().center());
    QTest::mouseRelease(cover, Qt::LeftButton, {}, cover->rect().center());
    task().removeEventFilter(&formPresses);
    QCOMPARE(formPresses.presses, 0);
    QTest::keyClicks(&table, u"6"_s);
    QTest::keyClick(&table, Qt::Key_Return);
    QTest::mouseClick(screen().FindControl(u"but_help"_s), Qt::LeftButton);
    QCOMPARE(task().Rules().Found(), 1);
    QCOMPARE(task().Rules().Errors(), 0);

    // P goes on where the game stopped, with the table back under the keyboard.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &task(), Qt::Key_P);
    QVERIFY(!task().Paused());
    QVERIFY(!cover->isVisible());
    QCOMPARE(pause->text(), pauseCaption);
    QVERIFY(task().Timer()->isActive());
    QCOMPARE(task().Rules().Seconds(), 1);
    QCOMPARE(QApplication::focusWidget(), &table);
    QVERIFY(Find<TSkSpeedButton>(screen(), u"but_help"_s)->isEnabled());
    ClickCell(table, 6);
    QCOMPARE(task().Rules().Found(), 2);

    // A new game is never paused.
    QTest::keyClick(&table, Qt::Key_P);
    QVERIFY(task().Paused());
    task().Opened();
    QVERIFY(!task().Paused());
    QVERIFY(task().Timer()->isActive());
    QCOMPARE(Shown(platform()), QStringList());
}

void TestUTask3::newGameShowsTheMissedMap()
{
    start();
    TTableNum& table = *task().Table();
    ClickCell(table, 5);
    ClickCell(table, 4);
    QTest::keyClick(&table, Qt::Key_F2);
    // The game is over: 1 and 6 were missed, the clock stopped, the digits stay.
    QCOMPARE(CellsIn(table, TTableNum::MissedState), (QList<int>{1, 6}));
    QCOMPARE(CellsIn(table, TTableNum::FoundState), QList<int>{5});
    QCOMPARE(CellsIn(table, TTableNum::WrongState), QList<int>{4});
    QVERIFY(!task().Timer()->isActive());
    QVERIFY(!Find<TSkSpeedButton>(screen(), u"but_help"_s)->isEnabled());
    QCOMPARE(Caption(screen(), u"lb_numb"_s), u"2  3  "_s);
    const QString map = task().Const(u"missed_map"_s);
    QCOMPARE(Caption(screen(), u"lb_message"_s), map);

    // Pointing at a missed number tells how it is made; elsewhere the map's text comes back.
    PointAt(table, 6);
    QCOMPARE(Caption(screen(), u"lb_message"_s), ConstText(task(), u"missed_how"_s, u"2·3 = 6"_s));
    QCOMPARE(table.CellHint(6), ConstText(task(), u"missed_how"_s, u"2·3 = 6"_s));
    QCOMPARE(table.CellHint(5), QString());
    PointAt(table, 5);
    QCOMPARE(Caption(screen(), u"lb_message"_s), map);
    // So does the keyboard's cursor.
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_Home);
    QCOMPARE(Caption(screen(), u"lb_message"_s), ConstText(task(), u"missed_how"_s, u"3−2 = 1"_s));
    ClickCell(table, 1); // the map takes no clicks
    QCOMPARE(table.Cells.Get(1).Value, int(TTableNum::MissedState));

    // The next "new game" starts it.
    platform().random.setSequence({7, 8});
    QTest::mouseClick(screen().FindControl(u"but_new"_s), Qt::LeftButton);
    QCOMPARE(Caption(screen(), u"lb_numb"_s), u"7  8  "_s);
    QCOMPARE(CellsIn(table, TTableNum::MissedState), QList<int>{});
    QVERIFY(task().Timer()->isActive());
    QCOMPARE(Caption(screen(), u"lb_message"_s), task().Const(u"begin_game"_s));
    // A finished game has nothing to show: "new game" starts the next one at once.
    start();
    ClickCell(table, 1);
    ClickCell(table, 5);
    WhenModal([](TSkForm* box) { box->close(); });
    ClickCell(table, 6);
    platform().random.setSequence({7, 8});
    QTest::mouseClick(screen().FindControl(u"but_new"_s), Qt::LeftButton);
    QCOMPARE(Caption(screen(), u"lb_numb"_s), u"7  8  "_s);
}

void TestUTask3::recordOfEachLevel()
{
    records().setValue(u"Records\\task3"_s, u"level3"_s, u"75 1"_s);
    start();
    task().Level()->setValue(3);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"01:15"_s));
    task().Level()->setValue(4);
    QCOMPARE(Caption(screen(), u"lb_record"_s), task().Const(u"no_record"_s));
    task().Level()->setValue(2);
}

void TestUTask3::gamesKeptForThePlayer()
{
    const auto games = [this] { return m_screens->players().currentFile().games(); };
    const qsizetype before = games().size();
    // Given up: 5 found by the child, 1 by help, one mistake; 1 and 6 count as missed.
    start();
    ClickCell(*task().Table(), 5);
    ClickCell(*task().Table(), 4);
    QTest::mouseClick(screen().FindControl(u"but_help"_s), Qt::LeftButton);
    task().NewGameCommand();
    task().Closed(); // left after the end: kept once
    QCOMPARE(games().size(), before + 1);
    const TGameRecord game = games().last();
    QCOMPARE(game.exercise, 3);
    QCOMPARE(game.level, 2);
    QCOMPARE(game.right, 1);
    QCOMPARE(game.wrong, 1);
    QCOMPARE(game.result, 1);
    QCOMPARE(game.found, QList<int>{5});
    QCOMPARE(game.missed, (QList<int>{1, 6}));

    // Left in the middle with something done, the game counts as it stood; untouched, not at all.
    start();
    ClickCell(*task().Table(), 6);
    task().Closed();
    QCOMPARE(games().size(), before + 2);
    QCOMPARE(games().last().found, QList<int>{6});
    QCOMPARE(games().last().missed, (QList<int>{1, 5}));
    start();
    task().Closed();
    start();
    QCOMPARE(games().size(), before + 2);
}

SCREENS_TEST_MAIN(TestUTask3)
#include "tst_utask3.moc"

// «Мои успехи» built from the program's content: the chosen player's games in the charts, the
// grid, the records and the hard numbers, no other player's; shown again it follows the player
// chosen meanwhile; a player without games gets a friendly text; «Печать» opens the preview.
#include "GameRecords.h"
#include "HtmlViewer.h"
#include "ScreensFixture.h"
#include "TSkGrid.h"
#include "TSkHtml.h"
#include "TfrmPreviewForm.h"
#include "controls/TskDiagram.h"
#include "rules/uPlayers.h"
#include "ui/uProgress.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

TGameRecord Game(int exercise, const QDateTime& when, int right, int wrong, int result,
                 int level = 3)
{
    return MakeGame(exercise, level, when, right, wrong, result);
}

// The fixture's clock says 15.03.2024 14:05.
QDateTime March(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

QList<double> Values(const TskDiagram& chart)
{
    QList<double> values;
    for (const TPoloska* bar : chart.Bars())
        values << bar->Value();
    return values;
}

QStringList Column(const TSkGrid& grid, int column)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells << grid.Cell(column, row);
    return cells;
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsThePlayersGames();
    void buttonsSwitchTheChart();
    void followsTheChosenPlayer();
    void playerWithoutGames();
    void printReachesThePreview();

private:
    TfrmProgress& progress()
    {
        return *qobject_cast<TfrmProgress*>(m_screens->screen(u"progress"_s));
    }
    TSkStract& screen() { return *progress().Screen(); }
    TskDiagram& chart(int exercise)
    {
        return *screen().Find<TskDiagram>(u"chart_task"_s + QString::number(exercise));
    }
    TSkGrid& grid() { return *screen().Find<TSkGrid>(u"grid_games"_s); }
    bool shown(const QString& name) { return screen().FindControl(name)->isVisibleTo(&progress()); }

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

void TestProgress::initTestCase()
{
    // The players' files of the test, never a user's.
    QStandardPaths::setTestModeEnabled(true);
}

void TestProgress::init()
{
    const QString players = TPlayers::DefaultFolder();
    QVERIFY2(players.contains(u"qttest"_s), qPrintable(players));
    QDir(players).removeRecursively();
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    TPlayers& all = m_screens->players();
    // Петя has played exercise 4 once; Маша, chosen now, exercises 1 and 3.
    QCOMPARE(all.Add(u"Петя"_s), QString());
    all.currentFile().addGame(Game(4, March(14, 17), 12, 3, 12, 2));
    QCOMPARE(all.Add(u"Маша"_s), QString());
    TPlayerFile& masha = all.currentFile();
    masha.addGame(Game(1, March(2, 9), 1, 0, 80, 2));
    masha.addGame(Game(1, March(14, 23, 59), 1, 2, 45));
    for (const auto& [found, missed] :
         {std::pair{QList<int>{5, 12, 73}, QList<int>{89, 97}}, {{5, 12, 89}, {73, 97}}}) {
        TGameRecord g = Game(3, March(15, 9), int(found.size()), 1, int(found.size()), 2);
        g.found = found;
        g.missed = missed;
        masha.addGame(g);
    }
    masha.addGame(Game(1, March(15, 10, 30), 2, 1, 30));
    QVERIFY(m_screens->screen(u"progress"_s));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestProgress::cleanup()
{
    m_screens.reset();
    m_fixture.reset();
    QDir(TPlayers::DefaultFolder()).removeRecursively();
}

void TestProgress::showsThePlayersGames()
{
    progress().show();
    QCOMPARE(Caption(screen(), u"title"_s), u"Мои успехи: Маша"_s);
    // Exercise 1's last games, oldest first, with their seconds.
    QVERIFY(shown(u"chart_task1"_s));
    QCOMPARE(Values(chart(1)), (QList<double>{80, 45, 30}));
    QCOMPARE(chart(1).Bars().front()->Caption(), u"02.03 09:00"_s);
    QVERIFY(!shown(u"chart_task3"_s));
    QVERIFY(!shown(u"lb_chart_empty"_s));
    // By days: two weeks to today; the game just before midnight counts on its own day.
    progress().ShowChart(1, true);
    QCOMPARE(chart(1).Bars().size(), size_t(14));
    QCOMPARE(chart(1).Bars().front()->Caption(), u"02.03"_s);
    QCOMPARE(chart(1).Bars().back()->Caption(), u"15.03"_s);
    QList<double> days(14, 0);
    days[0] = 1;
    days[12] = 1;
    days[13] = 2;
    QCOMPARE(Values(chart(1)), days);
    QCOMPARE(Caption(screen(), u"lb_chart"_s), u"Сколько верных ответов в каждый день"_s);
    // The grid: every game, newest first.
    QCOMPARE(Column(grid(), 0),
             (QStringList{u"15.03.2024 10:30"_s, u"15.03.2024 09:00"_s, u"15.03.2024 09:00"_s,
                          u"14.03.2024 23:59"_s, u"02.03.2024 09:00"_s}));
    QCOMPARE(Column(grid(), 1).count(u"Быстрый счёт"_s), 2);
    QCOMPARE(grid().Cell(5, 1), u"00:30"_s);
    // 97 was never found; 89 and 73 once in two games; 5 and 12 every time.
    QCOMPARE(Caption(screen(), u"lb_hard"_s), u"Реже всего находишь: 97, 73, 89"_s);
    // The best time of each level of exercise 1.
    const QString records = GetHtml(screen(), u"html_records"_s)->Viewer->toPlainText();
    for (const QString& part : {u"2 числа"_s, u"01:20"_s, u"3 числа"_s, u"00:30"_s})
        QVERIFY2(records.contains(part), qPrintable(part + u"\n"_s + records));
    QVERIFY2(!records.contains(u"00:45"_s), qPrintable(records));
    QCOMPARE(Shown(platform()), QStringList());
    progress().hide();
}

void TestProgress::buttonsSwitchTheChart()
{
    progress().show();
    screen().Find<TSkSpeedButton>(u"but_task3"_s)->click();
    QCOMPARE(progress().Exercise(), 3);
    QVERIFY(shown(u"chart_task3"_s));
    QVERIFY(!shown(u"chart_task1"_s));
    QCOMPARE(Values(chart(3)), (QList<double>{3, 3}));
    QCOMPARE(Caption(screen(), u"lb_chart"_s), u"Сколько чисел найдено в каждой игре"_s);
    screen().Find<TSkSpeedButton>(u"but_days"_s)->click();
    QVERIFY(progress().Days());
    QCOMPARE(Values(chart(3)).last(), 6.0);
    // An exercise not played: a word instead of an empty chart.
    screen().Find<TSkSpeedButton>(u"but_task2"_s)->click();
    QVERIFY(!shown(u"chart_task2"_s));
    QVERIFY(shown(u"lb_chart_empty"_s));
    QCOMPARE(Caption(screen(), u"lb_chart_empty"_s),
             u"В задание «Расставь скобки» ещё не играли."_s);
    QCOMPARE(Shown(platform()), QStringList());
    progress().hide();
}

void TestProgress::followsTheChosenPlayer()
{
    progress().show();
    progress().hide();
    QVERIFY(m_screens->players().setCurrent(u"Петя"_s));
    progress().show();
    QCOMPARE(Caption(screen(), u"title"_s), u"Мои успехи: Петя"_s);
    QCOMPARE(grid().RowCount(), 2);
    QCOMPARE(grid().Cell(1, 1), u"Счёт в уме"_s);
    QCOMPARE(grid().Cell(2, 1), u"скорость 2"_s);
    QVERIFY(chart(1).Bars().empty());
    QVERIFY(!shown(u"chart_task1"_s));
    progress().ShowChart(4, false);
    QCOMPARE(Values(chart(4)), QList<double>{12});
    QCOMPARE(
        Caption(screen(), u"lb_hard"_s),
        u"Сыграй в «Быстрый счёт» — и здесь появятся числа, которые тебе пока трудно найти."_s);
    const QString records = GetHtml(screen(), u"html_records"_s)->Viewer->toPlainText();
    QVERIFY2(!records.contains(u"01:20"_s), qPrintable(records));
    progress().hide();
}

void TestProgress::playerWithoutGames()
{
    QCOMPARE(m_screens->players().Add(u"Оля"_s), QString());
    progress().show();
    QCOMPARE(Caption(screen(), u"title"_s), u"Мои успехи: Оля"_s);
    QVERIFY(shown(u"panel_empty"_s));
    QCOMPARE(Caption(screen(), u"lb_empty"_s), u"Оля, здесь будут твои успехи!"_s);
    for (const QString& part : {u"panel_chart"_s, u"panel_side"_s, u"grid_games"_s})
        QVERIFY2(!shown(part), qPrintable(part));
    // On paper too.
    QVERIFY(progress().PrintHtml().contains(u"Оля, здесь будут твои успехи!"_s));
    // Back to a player who has played: the page comes back.
    progress().hide();
    QVERIFY(m_screens->players().setCurrent(u"Маша"_s));
    progress().show();
    QVERIFY(!shown(u"panel_empty"_s));
    QVERIFY(shown(u"panel_chart"_s));
    progress().hide();
}

void TestProgress::printReachesThePreview()
{
    progress().show();
    QString printed;
    WhenModal([&printed](TSkForm* form) {
        if (auto* preview = qobject_cast<TfrmPreviewForm*>(form))
            printed = preview->Viewer().toPlainText();
        form->CloseModal(1);
    });
    screen().Find<TSkButton>(u"but_print"_s)->click();
    QTRY_VERIFY(!printed.isEmpty());
    // The name, the records, the hard numbers, the charts of both views and every game.
    for (const QString& part :
         {u"Успехи: Маша"_s, u"Напечатано 15.03.2024"_s, u"01:20"_s, u"97 — найдено 0 из 2"_s,
          u"10 последних игр"_s, u"Верные ответы по дням"_s, u"02.03 09:00"_s,
          u"15.03.2024 10:30"_s, u"02.03.2024 09:00"_s})
        QVERIFY2(printed.contains(part), qPrintable(part + u"\n"_s + printed));
    // Петя's game is his own.
    QVERIFY(!printed.contains(u"14.03.2024 17:00"_s));
    QCOMPARE(Shown(platform()), QStringList());
    progress().hide();
}

SCREENS_TEST_MAIN(TestProgress)
#include "tst_progress.moc"

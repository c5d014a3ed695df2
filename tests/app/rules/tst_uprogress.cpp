// What «Мои успехи» counts: the last games and the days of one exercise, the numbers found least
// often, the rows of the grid and the records, from a small table of games.
#include "GameRecords.h"
#include "rules/uGame4Model.h"
#include "rules/uProgress.h"
#include "rules/uTask3Rules.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using progress::TBar;
using progress::TNumberStat;

// QTest columns and QFETCH carry values by their metatype; the values column of lastGames_data is
// of this type.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The default level 3 shows up in the grid test: a game of exercise 1 made without a level must
// read "3 числа" there.
TGameRecord Game(int exercise, const QDateTime& when, int right, int result, int level = 3)
{
    return MakeGame(exercise, level, when, right, 1, result);
}

// Fixes the month to March 2024, so a test names just day and time. The day must lie within 1 …
// 31, or the QDateTime is invalid.
QDateTime At(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

// Twelve games of exercise 1 (results 1 … 12, a day apart) with two of exercise 3 among them.
QList<TGameRecord> Played()
{
    QList<TGameRecord> games;
    for (int i = 1; i <= 12; ++i) {
        games << Game(1, At(i, 10), 1, i);
        // An hour after the exercise 1 game of the same day, so the list stays in time order. The
        // results are 24 and 29, which no game of exercise 1 has, so a mix-up of exercises shows.
        if (i == 4 || i == 9)
            games << Game(3, At(i, 11), 20, 20 + i);
    }
    return games;
}

// Strips the captions, so a whole chart is compared in one QCOMPARE and a failure points to the
// differing index.
QList<int> Values(const QList<TBar>& bars)
{
    QList<int> values;
    for (const TBar& bar : bars)
        values << bar.value;
    return values;
}

// The right count and the result both follow from the size of found, so the two cannot disagree
// with the list. The exercise can be changed to give lists to a game that should not have them.
TGameRecord Table(const QList<int>& found, const QList<int>& missed, int exercise = 3)
{
    TGameRecord g = Game(exercise, At(1, 9), int(found.size()), int(found.size()));
    g.found = found;
    g.missed = missed;
    return g;
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestUProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastGames_data();
    void lastGames();
    void daysEndToday();
    void hardNumbers();
    void gridRowsNewestFirst();
    void records();
    void words_data();
    void words();
    void plural();
};

void TestUProgress::lastGames_data()
{
    QTest::addColumn<QList<TGameRecord>>("games");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("firstCaption");
    // Exercise 1 has results 1 … 12, so the last ten start at 3, played on 3 March at 10:00. The
    // chart runs oldest to newest, hence the first caption is the oldest game kept.
    QTest::newRow("the last ten, oldest first")
        << Played() << 1 << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << u"03.03 10:00"_s;
    QTest::newRow("fewer than ten, no other exercise")
        << Played() << 3 << QList<int>{24, 29} << u"04.03 11:00"_s;
    QTest::newRow("an exercise not played") << Played() << 2 << QList<int>{} << QString();
    QTest::newRow("no games") << QList<TGameRecord>{} << 1 << QList<int>{} << QString();
}

void TestUProgress::lastGames()
{
    QFETCH(QList<TGameRecord>, games);
    QFETCH(int, exercise);
    QFETCH(QList<int>, values);
    QFETCH(QString, firstCaption);
    const QList<TBar> bars = progress::ResultBars(games, exercise);
    QCOMPARE(Values(bars), values);
    // first() may not be called on an empty list, so a chart without bars is compared as an empty
    // caption.
    QCOMPARE(bars.isEmpty() ? QString() : bars.first().caption, firstCaption);
    for (const TGameRecord& g : progress::LastGames(games, exercise))
        QCOMPARE(g.exercise, exercise);
    // The chart's lines as the diagram reads them.
    if (!bars.isEmpty())
        QCOMPARE(progress::ChartLines(bars).last(),
                 bars.last().caption + u'=' + QString::number(values.last()));
}

void TestUProgress::daysEndToday()
{
    // The day is handed to DayBars, so the result does not hang on the machine's clock.
    const QDate today(2024, 3, 15);
    const QList<TGameRecord> games = {
        Game(4, At(1, 23, 59, 59), 100, 0), // the day before the first: left out
        Game(4, At(2, 0, 0, 0), 3, 0),      // the first day's first second
        Game(4, At(14, 23, 59, 59), 5, 0),
        Game(4, At(15, 0, 0, 0), 7, 0), // today, from midnight
        Game(4, At(15, 14, 0), 2, 0),
        Game(2, At(15, 9), 50, 0),                                  // another exercise the same day
        Game(4, QDateTime(QDate(2024, 3, 16), QTime(8, 0)), 40, 0), // the clock was set back
    };
    const QList<TBar> bars = progress::DayBars(games, 4, today);
    QCOMPARE(bars.size(), progress::DayCount);
    QCOMPARE(bars.first().caption, u"02.03"_s);
    QCOMPARE(bars.last().caption, u"15.03"_s);
    // Index 0 is 2 March and index 13 is 15 March. Today's bar adds up both games, 7 + 2 = 9,
    // while the 100, 50 and 40 must turn up in no bar.
    QList<int> expected(progress::DayCount, 0);
    expected[0] = 3;
    expected[12] = 5;
    expected[13] = 9;
    QCOMPARE(Values(bars), expected);
    // Days without games are there, at 0; the months change within the two weeks.
    const QList<TBar> march = progress::DayBars({}, 4, QDate(2024, 3, 5));
    // Thirteen days back from 5 March: five lead to 29 February, as 2024 is a leap year, and eight
    // more to the 21st.
    QCOMPARE(march.first().caption, u"21.02"_s);
    QCOMPARE(Values(march), QList<int>(progress::DayCount, 0));
}

void TestUProgress::hardNumbers()
{
    const QList<TGameRecord> games = {
        Table({50, 89}, {97, 73}), Table({50, 73}, {97, 89}),
        Table({50}, {97, 89, 61}), Table({50, 61}, {89}),
        Game(1, At(3, 10), 1, 5),  Table({}, {1, 2, 3}, 1), // lists only exercise 3 keeps
    };
    // 97: 0 of 3; 89: 1 of 4; 73 and 61: 1 of 2 each; 50 always found; 1 never offered.
    const QList<TNumberStat> hard = progress::HardNumbers(games, 10);
    // Sorted by the share found, lowest first: 0, 1/4, 1/2, 1/2. At equal shares the smaller
    // number leads, so 61 stands before 73 although 73 was offered first.
    const QList<TNumberStat> expected = {{97, 0, 3}, {89, 1, 4}, {61, 1, 2}, {73, 1, 2}};
    QCOMPARE(hard, expected);
    // Without a limit HardCount applies; mid() copes with a list shorter than that.
    QCOMPARE(progress::HardNumbers(games), expected.mid(0, progress::HardCount));
    // Every number found every time: none is hard.
    QCOMPARE(progress::HardNumbers({Table({5, 7}, {}), Table({5}, {})}), QList<TNumberStat>{});
    QCOMPARE(progress::HardNumbers({}), QList<TNumberStat>{});
}

void TestUProgress::gridRowsNewestFirst()
{
    QList<TGameRecord> games = Played();
    // Differs from the right count of 1, so swapped columns for right and wrong answers would be
    // noticed.
    games.last().wrong = 4;
    const QList<QStringList> rows = progress::GridRows(games, 5);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.first(), (QStringList{u"12.03.2024 10:00"_s, u"Поставь знаки"_s, u"3 числа"_s,
                                        u"1"_s, u"4"_s, u"00:12"_s}));
    // Newest first, the rows are 12, 11 and 10 March and then the 11:00 game of the 9th, which is
    // exercise 3 with its result 29.
    QCOMPARE(rows.at(3).at(1), u"Быстрый счёт"_s);
    QCOMPARE(rows.at(3).at(5), u"29"_s); // a score, no clock
    QCOMPARE(progress::GridHeader().size(), rows.first().size());
    QCOMPARE(progress::GridRows({}), QList<QStringList>{});
}

void TestUProgress::records()
{
    QTemporaryDir dir;
    TPlayerFile file(dir.filePath(u"1.json"_s));
    // Nothing has been added to the player's file yet, so there are no records to list.
    QCOMPARE(progress::Records(file), QList<progress::TRecordLine>{});
    // At level 3 the shorter time wins, 25 over 40. The 5 would beat both but has no right answer.
    // Level 2 keeps its own record, 70 seconds, shown as 01:10.
    file.addGame(Game(1, At(1, 9), 1, 40, 3));
    file.addGame(Game(1, At(2, 9), 1, 25, 3));
    file.addGame(Game(1, At(3, 9), 0, 5, 3)); // no right answer: no record
    file.addGame(Game(1, At(3, 9), 2, 70, 2));
    file.addGame(Game(2, At(4, 9), 1, 65, 4));
    file.addGame(Game(3, At(4, 10), 20, 20, 2)); // exercise 3 counts its own records
    // The records the exercises keep in the player's file.
    TRecords(
        u"task3"_s, [](const TRecords::TResult&, const TRecords::TResult&) { return true; }, &file)
        .offer(3, {65, 1});
    TGame4Record task4;
    // The store is set before the game starts, because the record of solved() is expected back
    // from this same file.
    task4.setStore(&file);
    task4.start(2);
    QVERIFY(task4.solved(14));
    // Ordered by exercise, then by level, whatever the order of adding: level 2 of exercise 1
    // comes first though its game was added after those of level 3.
    const QList<progress::TRecordLine> expected = {
        {1, 2, u"01:10"_s},       {1, 3, u"00:25"_s},
        {2, 4, u"01:05"_s},       {3, 3, u"все числа за 01:05"_s},
        {4, 2, u"14 примеров"_s},
    };
    QCOMPARE(progress::Records(file), expected);
}

void TestUProgress::words_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("2 числа") << 1 << 2 << u"2 числа"_s;
    QTest::newRow("5 чисел") << 2 << 5 << u"5 чисел"_s;
    QTest::newRow("2 цифры") << 3 << 2 << u"2 цифры"_s;
    QTest::newRow("скорость") << 4 << 4 << u"скорость 4"_s;
}

void TestUProgress::words()
{
    QFETCH(int, exercise);
    QFETCH(int, level);
    QFETCH(QString, text);
    QCOMPARE(progress::LevelText(exercise, level), text);
}

void TestUProgress::plural()
{
    // The last digit picks the form, except that 11 … 14 at the end take the third one: 21 goes
    // with 1, but 12 and 111 go with 0.
    const QString one = u"пример"_s, few = u"примера"_s, many = u"примеров"_s;
    QCOMPARE(progress::Plural(1, one, few, many), one);
    QCOMPARE(progress::Plural(21, one, few, many), one);
    QCOMPARE(progress::Plural(3, one, few, many), few);
    QCOMPARE(progress::Plural(12, one, few, many), many);
    QCOMPARE(progress::Plural(111, one, few, many), many);
    QCOMPARE(progress::Plural(0, one, few, many), many);
}

// Runs with a QCoreApplication, so no display is needed. The moc include below belongs to it,
// since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUProgress)
#include "tst_uprogress.moc"

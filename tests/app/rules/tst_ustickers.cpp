// The sticker rules: which events earn which sticker, the counters behind them, a sticker earned
// once, the book kept in the settings and what is made of garbage there.
#include "rules/uStickers.h"

#include "PlatformStubs.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Needed as column types: the events travel through the tables in lists, the counters as the
// expected state in garbage_data.
Q_DECLARE_METATYPE(TStickerEvent)
Q_DECLARE_METATYPE(TStickerCounters)

namespace {

using Events = QList<TStickerEvent>;

TStickerEvent A(int exercise, int level, bool right)
{
    return TStickerEvent::Answer(exercise, level, right);
}

// Takes the event by value, so one event can be stamped with several days. The default of 15:00
// lies outside the morning hours, which keeps early_bird out of the tests about days.
TStickerEvent At(TStickerEvent e, const QDate& day, const QTime& time = QTime(15, 0))
{
    e.when = QDateTime(day, time);
    return e;
}

Events Times(int n, const TStickerEvent& e)
{
    return Events(n, e);
}

// Where the book lives in the settings: counters such as total and streak1 directly in the group,
// the stickers in Earned, each under its id with the day as the value.
const QString Group = TStickerBook::DefaultGroup();
const QString Earned = Group + u"\\Earned"_s;

} // namespace

// Tests with a book make a ScopedPlatform first; its clock and settings are the ones they steer
// and inspect. A value meant to be found by the book has to be in the settings before the book is
// constructed.
class TestUStickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void earnedOnceOnly();
    void streakByExercise();
    void roundTrip();
    void writtenWhenChanged();
    void garbage_data();
    void garbage();
    void problemAnswers_data();
    void problemAnswers();
    void pictures_data();
    void pictures();
};

void TestUStickers::rules_data()
{
    // The events are reported in this order to a fresh book; the expected ids stand in the album's
    // order, which may differ from the order of earning.
    QTest::addColumn<Events>("events");
    QTest::addColumn<QStringList>("earned"); // in the album's order
    const QDate d = QDate(2024, 3, 15);
    // The flags are what the rules of exercise 3 turn on, so they stay parameters here; the two
    // helpers for exercise 4 fix them to false.
    const auto r3 = [](int solved, int mistakes, bool helped, bool complete) {
        return TStickerEvent::Round(3, 3, solved, mistakes, helped, complete);
    };
    const auto r4 = [](int solved, int mistakes) {
        return TStickerEvent::Round(4, 2, solved, mistakes, false, false);
    };
    const auto over4 = [](int solved, int mistakes) {
        return TStickerEvent::GameOver(4, 2, solved, mistakes, false);
    };

    QTest::newRow("signs: the first right answer")
        << Events{A(1, 2, true)} << QStringList{u"first_signs"_s};
    QTest::newRow("signs: a wrong answer") << Events{A(1, 2, false)} << QStringList{};
    QTest::newRow("signs: ten in a row")
        << Times(10, A(1, 3, true)) << QStringList{u"first_signs"_s, u"signs_ten"_s};
    // Eighteen right answers, but the longest row is nine: the wrong one sets the row back to 0.
    QTest::newRow("signs: nine, a wrong one, nine")
        << Times(9, A(1, 3, true)) + Events{A(1, 3, false)} + Times(9, A(1, 3, true))
        << QStringList{u"first_signs"_s};
    QTest::newRow("signs: ten after a wrong one")
        << Events{A(1, 3, false)} + Times(10, A(1, 3, true))
        << QStringList{u"first_signs"_s, u"signs_ten"_s};
    // Rows are kept by exercise, so a mistake in exercise 2 leaves the five of exercise 1 standing
    // and five more make ten.
    QTest::newRow("signs: a wrong one elsewhere keeps the row")
        << Times(5, A(1, 3, true)) + Events{A(2, 3, false)} + Times(5, A(1, 3, true))
        << QStringList{u"first_signs"_s, u"signs_ten"_s};
    // Ten right answers running, yet just five in each exercise, so neither row is long enough.
    QTest::newRow("signs: right ones elsewhere do not make the row")
        << Times(5, A(1, 3, true)) + Times(5, A(2, 3, true))
        << QStringList{u"first_signs"_s, u"first_brackets"_s};
    // Level 6 earns the top sticker and level 5 does not; the answer has to be right as well.
    QTest::newRow("signs: six numbers")
        << Events{A(1, 6, true)} << QStringList{u"first_signs"_s, u"signs_top"_s};
    QTest::newRow("signs: five numbers") << Events{A(1, 5, true)} << QStringList{u"first_signs"_s};
    QTest::newRow("signs: six numbers, wrong") << Events{A(1, 6, false)} << QStringList{};

    QTest::newRow("brackets: the first")
        << Events{A(2, 3, true)} << QStringList{u"first_brackets"_s};
    QTest::newRow("brackets: ten in a row")
        << Times(10, A(2, 4, true)) << QStringList{u"first_brackets"_s, u"brackets_ten"_s};
    QTest::newRow("brackets: a wrong tenth")
        << Times(9, A(2, 4, true)) + Events{A(2, 4, false)} << QStringList{u"first_brackets"_s};
    QTest::newRow("brackets: six numbers")
        << Events{A(2, 6, true)} << QStringList{u"first_brackets"_s, u"brackets_top"_s};

    QTest::newRow("quick: the first number")
        << Events{A(3, 2, true)} << QStringList{u"first_number"_s};
    // Mistakes do not matter for this sticker, nor does the count: the round must be complete and
    // free of help.
    QTest::newRow("quick: all found")
        << Events{r3(3, 4, false, true)} << QStringList{u"all_numbers"_s};
    QTest::newRow("quick: all found with help") << Events{r3(2, 0, true, true)} << QStringList{};
    QTest::newRow("quick: not all found") << Events{r3(5, 0, false, false)} << QStringList{};
    // Nine without a mistake is still short; the tenth earns it. Here help is no obstacle, and the
    // round need not be complete.
    QTest::newRow("quick: ten found, no mistake")
        << Events{r3(9, 0, false, false), r3(10, 0, true, false)} << QStringList{u"clean_round"_s};
    QTest::newRow("quick: ten found after a mistake")
        << Events{r3(10, 1, false, false)} << QStringList{};
    QTest::newRow("quick: a record")
        << Events{TStickerEvent::Record(3, 2)} << QStringList{u"quick_record"_s};

    QTest::newRow("game: the first caught")
        << Events{A(4, 1, true)} << QStringList{u"first_catch"_s};
    // Nothing fell only in a game that is over: until then the next example may fall.
    QTest::newRow("game: ten, none fell yet") << Events{r4(10, 0)} << QStringList{};
    // The same 10 and 0 earn nothing as a running round; the sticker comes with the event that
    // ends the game.
    QTest::newRow("game: ten, none fell, over")
        << Events{r4(10, 0), over4(10, 0)} << QStringList{u"nothing_fell"_s};
    // Two more are caught, but one falls before the end, so the clean state at ten is worth
    // nothing.
    QTest::newRow("game: ten, none fell, then one fell")
        << Events{r4(10, 0), r4(12, 1), over4(12, 1)} << QStringList{};
    QTest::newRow("game: nine, none fell, over") << Events{over4(9, 0)} << QStringList{};
    // The end of a game of exercise 3 is still judged by the rule for ten found without a mistake,
    // but must not earn the sticker of exercise 4.
    QTest::newRow("quick: over, ten found, none wrong: nothing fell is the game's")
        << Events{TStickerEvent::GameOver(3, 2, 10, 0, false)} << QStringList{u"clean_round"_s};
    QTest::newRow("game: twenty, some fell")
        << Events{r4(20, 3)} << QStringList{u"twenty_caught"_s};
    QTest::newRow("game: a record")
        << Events{TStickerEvent::Record(4, 5)} << QStringList{u"game_record"_s};
    QTest::newRow("a record of exercise 1 is none")
        << Events{TStickerEvent::Record(1, 2)} << QStringList{};

    QTest::newRow("all four exercises")
        << Events{A(1, 2, true), A(2, 3, true), A(3, 2, true), A(4, 1, true)}
        << QStringList{u"first_signs"_s, u"first_brackets"_s, u"first_number"_s, u"first_catch"_s,
                       u"all_four"_s};
    // The wrong answer in exercise 4 neither marks that exercise as played nor gives its first
    // sticker.
    QTest::newRow("three exercises and a wrong answer")
        << Events{A(1, 2, true), A(2, 3, true), A(3, 2, true), A(4, 1, false)}
        << QStringList{u"first_signs"_s, u"first_brackets"_s, u"first_number"_s};
    // Exercise numbers outside 1 … 4 earn nothing, even with a right answer.
    QTest::newRow("an exercise that is none")
        << Events{A(0, 1, true), A(5, 1, true)} << QStringList{};

    QTest::newRow("99 right answers") << Times(99, A(4, 1, true)) << QStringList{u"first_catch"_s};
    // The hundredth comes from another exercise, as the total runs over all four. It also shows
    // the album's order: first_number is listed before first_catch though it was earned last.
    QTest::newRow("100 right answers")
        << Times(99, A(4, 1, true)) + Events{A(3, 2, true)}
        << QStringList{u"first_number"_s, u"first_catch"_s, u"hundred"_s};
    // A hundred answers but 99 right ones; wrong answers do not enter the total.
    QTest::newRow("100 answers, one wrong")
        << Times(99, A(4, 1, true)) + Events{A(4, 1, false)} << QStringList{u"first_catch"_s};
    QTest::newRow("500 right answers")
        << Times(500, A(4, 1, true))
        << QStringList{u"first_catch"_s, u"hundred"_s, u"five_hundred"_s};

    const TStickerEvent right = A(4, 1, true);
    // The second answer on the middle day neither lengthens the run nor breaks it: it goes 1, 2,
    // 2, 3.
    QTest::newRow("three days in a row") << Events{At(right, d), At(right, d.addDays(1)),
                                                   At(right, d.addDays(1)), At(right, d.addDays(2))}
                                         << QStringList{u"first_catch"_s, u"three_days"_s};
    // The missing day starts the run again at 1, so the last day brings it just to 2.
    QTest::newRow("three days with a gap")
        << Events{At(right, d), At(right, d.addDays(2)), At(right, d.addDays(3))}
        << QStringList{u"first_catch"_s};
    // A wrong answer does not make a day count, so the run stays at 2.
    QTest::newRow("the third day only wrong")
        << Events{At(right, d), At(right, d.addDays(1)), At(A(4, 1, false), d.addDays(2))}
        << QStringList{u"first_catch"_s};
    // Three events on two different dates: stepping back a day must not be taken for a further day
    // of the run.
    QTest::newRow("the clock set back")
        << Events{At(right, d.addDays(2)), At(right, d.addDays(1)), At(right, d.addDays(2))}
        << QStringList{u"first_catch"_s};

    // The morning runs from 5:00, included, to 9:00, excluded; these four rows stand on both sides
    // of each limit.
    QTest::newRow("morning: 8:59")
        << Events{At(right, d, QTime(8, 59))} << QStringList{u"first_catch"_s, u"early_bird"_s};
    QTest::newRow("morning: 5:00")
        << Events{At(right, d, QTime(5, 0))} << QStringList{u"first_catch"_s, u"early_bird"_s};
    QTest::newRow("morning: 9:00")
        << Events{At(right, d, QTime(9, 0))} << QStringList{u"first_catch"_s};
    QTest::newRow("night: 4:59") << Events{At(right, d, QTime(4, 59))}
                                 << QStringList{u"first_catch"_s};
    QTest::newRow("morning, wrong") << Events{At(A(4, 1, false), d, QTime(8, 0))} << QStringList{};

    QTest::newRow("a worksheet") << Events{TStickerEvent::Worksheet()}
                                 << QStringList{u"worksheet"_s};
}

void TestUStickers::rules()
{
    QFETCH(Events, events);
    QFETCH(QStringList, earned);
    ScopedPlatform platform; // the afternoon of 15.03.2024
    TStickerBook book;
    QStringList won;
    for (const TStickerEvent& e : events)
        won += book.Report(e);
    QCOMPARE(book.earnedIds(), earned);
    // Each is told once, when earned.
    QStringList told = won;
    // The stickers were told in the order of earning and the expected ones stand in album order,
    // so both are sorted. Sorting keeps duplicates, so a sticker told twice would fail here.
    std::sort(told.begin(), told.end());
    QStringList expected = earned;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(told, expected);
}

void TestUStickers::earnedOnceOnly()
{
    ScopedPlatform platform;
    TStickerBook book;
    QCOMPARE(book.Answered(1, 2, true), QStringList{u"first_signs"_s});
    // A day later the same answer would give a new date, so an overwritten entry would show in the
    // checks below.
    platform.clock.advance(24 * 3600);
    QCOMPARE(book.Answered(1, 2, true), QStringList());
    // It keeps the day it was earned on.
    QCOMPARE(book.earnedOn(u"first_signs"_s), QDate(2024, 3, 15));
    QCOMPARE(platform.settings.value(Earned, u"first_signs"_s).toString(), u"2024-03-15"_s);
    QCOMPARE(book.earnedCount(), 1);
}

void TestUStickers::streakByExercise()
{
    ScopedPlatform platform;
    TStickerBook book;
    for (int i = 0; i < 3; ++i)
        book.Answered(1, 2, true);
    book.Answered(2, 3, true);
    book.Answered(1, 2, false);
    // Three right in exercise 1 and one in exercise 2 make the total 4; the wrong answer clears
    // the row of exercise 1 and takes nothing from the total.
    const TStickerCounters& c = book.counters();
    QCOMPARE(c.streak[1], 0);
    QCOMPARE(c.streak[2], 1);
    QCOMPARE(c.total, 4);
    // A bit for each exercise, counted from the lowest: exercise 1 is bit 0 and exercise 2 is bit
    // 1.
    QCOMPARE(c.exercises, 0b0011);
    QCOMPARE(c.lastDay, QDate(2024, 3, 15));
    QCOMPARE(c.dayRun, 1);
}

void TestUStickers::roundTrip()
{
    ScopedPlatform platform;
    // Declared outside the block, because the first book is gone at its end and the second one can
    // get the state from the settings alone.
    TStickerCounters kept;
    {
        TStickerBook book;
        for (int i = 0; i < 6; ++i)
            book.Answered(1, 3, true);
        book.WorksheetDone();
        platform.clock.advance(24 * 3600);
        book.Answered(3, 2, true);
        kept = book.counters();
    }
    // Another run of the program: the same stickers and counters, and the row goes on.
    TStickerBook book;
    QCOMPARE(book.earnedIds(), (QStringList{u"first_signs"_s, u"first_number"_s, u"worksheet"_s}));
    QCOMPARE(book.earnedOn(u"first_number"_s), QDate(2024, 3, 16));
    QCOMPARE(book.counters(), kept);
    // Six right answers were kept from the first run, so these three make nine; the next one is
    // the tenth. The answer in exercise 3 between them did not break the row.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(book.Answered(1, 3, true), QStringList());
    QCOMPARE(book.Answered(1, 3, true), QStringList{u"signs_ten"_s});
    // Answers now stand on 15, 16 and 17 March, the first of them given to the earlier book, so
    // the run of days was carried over too.
    platform.clock.advance(24 * 3600);
    QCOMPARE(book.Answered(2, 3, true), (QStringList{u"first_brackets"_s, u"three_days"_s}));
}

void TestUStickers::writtenWhenChanged()
{
    ScopedPlatform platform;
    TStickerBook book;
    QCOMPARE(platform.settings.writeCount(), 0); // reading writes nothing
    book.Answered(1, 2, false);                  // a row of none stays none
    QCOMPARE(platform.settings.writeCount(), 0);
    book.Answered(1, 2, true);
    // How many values the first right answer writes is left open; it serves as the base for the
    // exact counts that follow.
    const int first = platform.settings.writeCount();
    QVERIFY(first > 0);
    book.RoundChanged(3, 2, 1, 0, false, false); // earns nothing, counts nothing
    QCOMPARE(platform.settings.writeCount(), first);
    book.Answered(1, 2, true); // the total and the row: two values, no sticker
    // On the same day and in the same exercise the set of exercises, the last day and the run of
    // days stay as they were, and values that have not changed are not written again.
    QCOMPARE(platform.settings.writeCount(), first + 2);
}

void TestUStickers::garbage_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("earned");
    QTest::addColumn<TStickerCounters>("counters");
    const TStickerCounters none;
    // Starts from fresh counters and changes one field, so a row also demands that the other
    // counters stay at their defaults.
    auto with = [](std::function<void(TStickerCounters&)> change) {
        TStickerCounters c;
        change(c);
        return c;
    };
    QTest::newRow("a day that is none")
        << Earned << u"hundred"_s << QVariant(u"yesterday"_s) << QStringList{} << none;
    // The day is valid here, so it is the unknown id that gets the entry dropped.
    QTest::newRow("a sticker that is none")
        << Earned << u"golden_star"_s << QVariant(u"2024-01-01"_s) << QStringList{} << none;
    QTest::newRow("an empty day") << Earned << u"hundred"_s << QVariant(QString()) << QStringList{}
                                  << none;
    QTest::newRow("a good day, with blanks")
        << Earned << u"hundred"_s << QVariant(u" 2023-12-31 "_s) << QStringList{u"hundred"_s}
        << none;
    QTest::newRow("a negative total")
        << Group << u"total"_s << QVariant(u"-5"_s) << QStringList{} << none;
    // The number is not read up to the first letter: 12abc counts as nothing, not as 12.
    QTest::newRow("a total with letters")
        << Group << u"total"_s << QVariant(u"12abc"_s) << QStringList{} << none;
    QTest::newRow("a total past all counting")
        << Group << u"total"_s << QVariant(u"99999999999999999999999"_s) << QStringList{} << none;
    // Unlike the row before, this one fits into 64 bits, so it is read as a number and cut down to
    // Limit instead of being dropped.
    QTest::newRow("a huge total") << Group << u"total"_s << QVariant(u"99999999999999"_s)
                                  << QStringList{} << with([](TStickerCounters& c) {
                                         c.total = TStickerCounters::Limit;
                                     });
    // Of 255 the lowest four bits remain, 0xF. Reading them does not hand out all_four by itself:
    // the list of earned stickers stays empty.
    QTest::newRow("exercises beyond four")
        << Group << u"exercises"_s << QVariant(u"255"_s) << QStringList{}
        << with([](TStickerCounters& c) { c.exercises = 0xF; });
    QTest::newRow("a row that is a list")
        << Group << u"streak1"_s << QVariant(QStringList{u"3"_s, u"4"_s}) << QStringList{} << none;
    // Well formed, but February 2024 has 29 days, so the date is invalid and is dropped.
    QTest::newRow("a last day that is none")
        << Group << u"last_day"_s << QVariant(u"2024-02-30"_s) << QStringList{} << none;
    // Without the last day there is nothing for a run to continue from, so the 7 is dropped as
    // well.
    QTest::newRow("a run without its day")
        << Group << u"day_run"_s << QVariant(u"7"_s) << QStringList{} << none;
}

void TestUStickers::garbage()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QStringList, earned);
    QFETCH(TStickerCounters, counters);
    ScopedPlatform platform;
    // Must come before the book is made, so that the value is already there when the book reads
    // its settings.
    platform.settings.setValue(group, key, value);
    TStickerBook book;
    QCOMPARE(book.earnedIds(), earned);
    QCOMPARE(book.counters(), counters);
    // The book goes on from there.
    QVERIFY(book.Answered(4, 1, true).contains(u"first_catch"_s));
    // Only first_catch is asked for, as a value taken over from the settings may bring other
    // stickers with the same answer, for instance when all the exercise bits are set already.
    QVERIFY(book.earned(u"first_catch"_s));
}

void TestUStickers::problemAnswers_data()
{
    // "+" a right verdict, "-" a wrong one, "h" help, "n" a new problem; what is reported:
    // "+", "-", or "." for nothing.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("reported");
    QTest::newRow("right at once") << u"+"_s << u"+"_s;
    QTest::newRow("wrong, wrong, right") << u"--+"_s << u"--+"_s;
    QTest::newRow("after the right one nothing counts") << u"+-+"_s << u"+.."_s;
    QTest::newRow("help: the right one is not the child's") << u"h+"_s << u"."_s;
    // Traced: a wrong one is reported, help is taken, another wrong one is still reported. The
    // right one then gives nothing and closes the problem, so the last wrong one gives nothing
    // either.
    QTest::newRow("help: a wrong one still counts") << u"-h-+-"_s << u"--.."_s;
    QTest::newRow("a new problem starts afresh") << u"h+n+"_s << u".+"_s;
}

void TestUStickers::problemAnswers()
{
    QFETCH(QString, steps);
    QFETCH(QString, reported);
    // One object goes through the whole row, since each verdict depends on the steps before it.
    TProblemAnswers problem;
    QString got;
    for (const QChar step : steps) {
        // Help and a new problem only change the state and add no character, so the reported text
        // can be shorter than the steps.
        if (step == u'h') {
            problem.helped();
        } else if (step == u'n') {
            problem.newProblem();
        } else {
            const std::optional<bool> verdict = problem.verdict(step == u'+');
            // The empty optional is sorted out first; the verdict may be dereferenced only when
            // there is one.
            got += !verdict ? u'.' : *verdict ? u'+' : u'-';
        }
    }
    QCOMPARE(got, reported);
}

void TestUStickers::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::newRow("colour") << u"dat\\stickers\\first_signs.png"_s << u"first_signs"_s;
    QTest::newRow("grey, a whole path")
        << u"/home/a/dat/stickers/all_four_grey.png"_s << u"all_four"_s;
    // Both endings, for the small size and for grey, have to come off before the id is left.
    QTest::newRow("small grey") << u"hundred_small_grey.png"_s << u"hundred"_s;
    QTest::newRow("upper case") << u"C:\\PROG\\DAT\\STICKERS\\WORKSHEET_SMALL.PNG"_s
                                << u"worksheet"_s;
    QTest::newRow("no sticker") << u"dat\\stickers\\new.gif"_s << QString();
    // The name is built like a picture with a state, but next is no sticker, so the answer is
    // empty.
    QTest::newRow("an arrow") << u"dat\\stickers\\next_off.png"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestUStickers::pictures()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QCOMPARE(StickerOfPicture(file), id);
    // The way back: each of the four pictures of a sticker, earned or not and small or not, must
    // lead to the same id. Rows that name no sticker have no id to build a picture from.
    if (!id.isEmpty()) {
        for (bool earned : {false, true})
            for (bool small : {false, true})
                QCOMPARE(StickerOfPicture(StickerPicture(id, earned, small)), id);
    }
}

QTEST_GUILESS_MAIN(TestUStickers)
#include "tst_ustickers.moc"

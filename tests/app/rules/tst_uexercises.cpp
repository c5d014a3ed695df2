// The exercises' descriptions: what the modules around an exercise read from them, and a fifth
// exercise that is only an entry of the list, seen by the players' files, «Мои успехи», the
// worksheets and the album without a line of theirs changed.
#include "GameRecords.h"
#include "PlatformStubs.h"
#include "rules/RulesCommon.h"
#include "rules/uExercises.h"
#include "rules/uPlayers.h"
#include "rules/uProgress.h"
#include "rules/uStickers.h"
#include "rules/uWorksheet.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Exercise 5 as a test makes it: fractions, three levels, timed rounds.
TExercise Fractions()
{
    TExercise e;
    e.number = 5;
    e.id = u"task5"_s;
    e.title = u"Дроби"_s;
    e.minLevel = 1;
    e.maxLevel = 3;
    // Noun forms for counts: level 2 reads "2 дроби", while 1 and 5 take the other two.
    e.levelOne = u"дробь"_s;
    e.levelFew = u"дроби"_s;
    e.levelMany = u"дробей"_s;
    e.result = TExercise::TResult::Seconds;
    e.sheetTask = u"Сложи дроби."_s;
    e.sheet = TExercise::TSheet::Examples;
    // Each call returns a generator with its own counter, so every sheet starts again at 1;
    // mutable lets n grow between calls. At level 2 the third item is "3/3 + 3/3 = ", since one
    // arg(n) fills both places marked %1.
    e.sheetMaker = [](int level, const TTargetRanges&) {
        return [level, n = 0]() mutable {
            ++n;
            return TWorksheetItem{u"%1/%2 + %1/%2 = "_s.arg(n).arg(level + 1), u"%1"_s.arg(n)};
        };
    };
    e.chartColour = u"#AAAAAA"_s;
    return e;
}

// A stored game that differs only in its exercise number, so that whether FromJson accepts it
// hangs on that number alone.
QJsonObject GameJson(int exercise)
{
    return {{u"e"_s, exercise}, {u"l"_s, 2}, {u"t"_s, u"2024-03-15T14:05:09"_s},
            {u"r"_s, 1},        {u"w"_s, 0}, {u"s"_s, 65}};
}

} // namespace

// The first test pins the four built-in exercises; the others add a fifth through a
// TExtraExercise, whose lifetime bounds the entry's stay in the list. Each one makes its own, so
// none depends on the order in which the tests run.
class TestUExercises : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void described_data();
    void described();
    void fifthInPlayersFiles();
    void fifthInProgress();
    void fifthOnWorksheets();
    void fifthInTheAlbum();
};

void TestUExercises::described_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("levelText");
    QTest::addColumn<bool>("seconds");
    // The level text follows Russian plurals: 5 takes "чисел", 3 takes "числа".
    QTest::newRow("signs") << 1 << u"task1"_s << 2 << 6 << 5 << u"5 чисел"_s << true;
    QTest::newRow("brackets") << 2 << u"task2"_s << 3 << 6 << 3 << u"3 числа"_s << true;
    QTest::newRow("digits") << 3 << u"task3"_s << 2 << 4 << 2 << u"2 цифры"_s << false;
    QTest::newRow("game") << 4 << u"task4"_s << 1 << 5 << 2 << u"скорость 2"_s << false;
}

// The look-ups of the other modules answer from the description.
void TestUExercises::described()
{
    QFETCH(int, number);
    QFETCH(QString, id);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, level);
    QFETCH(QString, levelText);
    QFETCH(bool, seconds);
    const TExercise* e = exercises::Find(id);
    QVERIFY(e);
    // Compares addresses: both look-ups must lead to the same entry, not to equal copies.
    QCOMPARE(e, exercises::Find(number));
    // The list is ordered by number, with exercise 1 at index 0.
    QCOMPARE(exercises::All().at(number - 1).id, id);
    int low = 0;
    int high = 0;
    QVERIFY(worksheet::LevelRange(number, low, high));
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
    QCOMPARE(stickers::TopLevel(number), maximum);
    QCOMPARE(progress::LevelText(number, level), levelText);
    QCOMPARE(TGameRecord::ResultIsSeconds(number), seconds);
    QCOMPARE(ExerciseTitle(number), e->title);
    QVERIFY(!e->title.isEmpty());
    QCOMPARE(worksheet::ConstantsFile(number), u"const_"_s + id + u".txt"_s);
}

void TestUExercises::fifthInPlayersFiles()
{
    // Before the entry exists, a game of exercise 5 is refused; the same JSON is accepted inside
    // the block below.
    QVERIFY(!TGameRecord::FromJson(GameJson(5)));
    {
        // The inner block ends the object's life before the last checks, which need the list back
        // at four entries.
        const exercises::TExtraExercise fifth(Fractions());
        const std::optional<TGameRecord> game = TGameRecord::FromJson(GameJson(5));
        QVERIFY(game);
        QCOMPARE(game->exercise, 5);
        QVERIFY(TGameRecord::ResultIsSeconds(5));
        // Adding 5 does not open the door to other unknown numbers.
        QVERIFY(!TGameRecord::FromJson(GameJson(6)));
    }
    // Gone with the test's entry.
    QVERIFY(!exercises::Find(5));
    QCOMPARE(exercises::All().size(), 4);
}

void TestUExercises::fifthInProgress()
{
    // Must outlive the calls below, as titles, level texts and the kind of result come from this
    // entry.
    const exercises::TExtraExercise fifth(Fractions());
    QTemporaryDir dir;
    TPlayerFile file(dir.filePath(u"1.json"_s));
    const QDateTime when(QDate(2024, 3, 15), QTime(10, 0));
    file.addGame(MakeGame(5, 2, when, 1, 0, 65));
    file.addGame(MakeGame(5, 2, when.addSecs(60), 1, 0, 50));
    file.addGame(MakeGame(5, 2, when.addSecs(120), 0, 1, 5)); // no right answer: no record
    // Fewer seconds win, so 50 beats 65. The 5 seconds of the third game would beat both, but it
    // has no right answer.
    QCOMPARE(progress::Records(file), (QList<progress::TRecordLine>{{5, 2, u"00:50"_s}}));
    // Newest first: the top row is the game added last, at 10:02.
    const QList<QStringList> rows = progress::GridRows(file.games());
    QCOMPARE(rows.first(), (QStringList{u"15.03.2024 10:02"_s, u"Дроби"_s, u"2 дроби"_s, u"0"_s,
                                        u"1"_s, u"00:05"_s}));
    // Unlike the records, the bars include the game without a right answer.
    QCOMPARE(progress::ResultBars(file.games(), 5).size(), 3);
    // Its games name no numbers of a table: none is hard.
    QVERIFY(progress::HardNumbers(file.games()).isEmpty());
}

void TestUExercises::fifthOnWorksheets()
{
    // The same request is made before and after the entry is added: the message takes its upper
    // limit from the current list.
    QCOMPARE(worksheet::CheckRequest(6, 1, 10), u"Нет задания 6: есть задания с 1 по 4."_s);
    const exercises::TExtraExercise fifth(Fractions());
    QCOMPARE(worksheet::CheckRequest(6, 1, 10), u"Нет задания 6: есть задания с 1 по 5."_s);
    QCOMPARE(worksheet::CheckRequest(5, 4, 10),
             u"У задания 5 нет уровня 4: есть уровни с 1 по 3."_s);
    const std::optional<TWorksheet> sheet = worksheet::Make(5, 2, 3);
    QVERIFY(sheet);
    QCOMPARE(sheet->title, u"Дроби"_s);
    QCOMPARE(sheet->task, u"Сложи дроби."_s);
    // The third argument of Make is the number of items, each taken from sheetMaker in turn.
    QCOMPARE(sheet->items.size(), 3);
    QCOMPARE(sheet->items.at(2).problem, u"3/3 + 3/3 = "_s);
}

void TestUExercises::fifthInTheAlbum()
{
    ScopedPlatform platform;
    const exercises::TExtraExercise fifth(Fractions());
    QCOMPARE(stickers::TopLevel(5), 3);
    {
        TStickerBook book;
        // The sticker for every exercise asks for the four it names, not for the new one.
        QCOMPARE(book.Answered(5, 1, true), QStringList());
        // Together with exercise 4 below, this completes the four that the sticker asks for; the
        // earlier answer in exercise 5 neither counts towards it nor gets in its way.
        for (int e = 1; e <= 3; ++e)
            book.Answered(e, 1, true);
        QVERIFY(book.Answered(4, 1, true).contains(u"all_four"_s));
        book.Answered(5, 1, true);
        // The second right answer in exercise 5. Those given to exercises 1 to 4 in between did
        // not break its streak, as each exercise has its own.
        QCOMPARE(book.counters().streak[5], 2);
        // One bit per exercise: 1 + 2 + 4 + 8 + 16 = 31, or 0x1F, for all five.
        QCOMPARE(book.counters().exercises, 0x1F);
    }
    // Its counters are kept with the others' and read back.
    QCOMPARE(platform.settings.value(TStickerBook::DefaultGroup(), u"streak5"_s).toString(),
             u"2"_s);
    // A second book sees the first one's counters only through the platform's settings, so both
    // must live within the same ScopedPlatform.
    TStickerBook again;
    QCOMPARE(again.counters().streak[5], 2);
    QCOMPARE(again.counters().exercises, 0x1F);
}

QTEST_GUILESS_MAIN(TestUExercises)
#include "tst_uexercises.moc"

// The players: their files read back after a restart, kept apart, set aside when unreadable,
// names checked and never a path, the current one remembered, the settings moved in once.
#include "GameRecords.h"
#include "rules/uPlayers.h"
#include "rules/uRecords.h"
#include "rules/uStickers.h"

#include "NotPlainFiles.h"
#include "PlatformStubs.h"
#include "SafeFile.h"
#include "WriteFailures.h" // a full disk

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// QVariant must know this type, because the test table stores whole games in a column and QFETCH
// takes them out again.
Q_DECLARE_METATYPE(TGameRecord)

namespace {

// The counts come right, wrong, result, while the time comes last and may be left out. Tests that
// don't care when a game was played all share the default moment, so two such games differ only in
// their numbers.
TGameRecord Game(int exercise, int level, int right, int wrong, int result,
                 const QDateTime& when = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)))
{
    // MakeGame takes the time third, before the counts, so the arguments change places here. The
    // counts are neighbouring integers, so swapping them would still compile.
    return MakeGame(exercise, level, when, right, wrong, result);
}

// Exercise 3's rule: more numbers found, then fewer mistakes.
TRecords Records3(ISettings* store)
{
    // The store decides where the records live: a player's file when one is passed, and the
    // settings when it is null, as movedOnce uses it to look at what the settings still hold.
    return TRecords(
        u"task3"_s,
        [](const TRecords::TResult& r, const TRecords::TResult& best) {
            // Only the first number is compared here. So {6, 3} beats {5, 1} despite more
            // mistakes, while {4, 0} does not, as rulesOnPlayerFile checks.
            return r.value(0) > best.value(0);
        },
        store);
}

// Replaces whatever the file held, since WriteOnly truncates. The bytes are on disk when the
// function returns, because the QFile closes as it goes out of scope.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check returns from this helper only. The test is marked failed, but its caller
    // carries on with the next line.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Checks on non-empty contents therefore also prove that the file is there.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives bare file names, without the folder, sorted by name. Subfolders and hidden files are not
// listed, and callers must put the folder in front again before reading an entry.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// QTest runs each slot as a test, and a slot ending in _data fills the table for its namesake,
// which then runs once per row. Every test that opens players has its own ScopedPlatform and
// temporary folder, so no test depends on what another left behind.
class TestUPlayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gameRoundTrip();
    void gameFromJson_data();
    void gameFromJson();
    void problemRound();
    void playersApart();
    void unreadable_data();
    void unreadable();
    void unreadableNumbered();
    void names_data();
    void names();
    void currentRemembered();
    void movedOnce();
    void gameLimit();
    void rulesOnPlayerFile();
    void remove();
    void folderNotWritable();
    void namesMended();
    void valuesRead();
    void notAPlainFile_data();
    void notAPlainFile();
    void setAsideKeepsNameAndTurn();
    void unsavedToldOnceAndWrittenLater_data();
    void unsavedToldOnceAndWrittenLater();
    void settingsProblemTold();
    void rename_data();
    void rename();
    void idsStayReadable();
};

void TestUPlayers::gameRoundTrip()
{
    // Declared before the players so that it is destroyed after them: they read and write the
    // settings it provides.
    ScopedPlatform platform;
    QTemporaryDir dir;
    const TGameRecord game = Game(3, 2, 12, 1, 12);
    {
        // The inner block ends this object's life before the folder is opened again, so the second
        // TPlayers can know the games only from disk.
        TPlayers players(dir.path());
        // An empty folder is not an empty list: a player with the default name is made at once, so
        // there is someone to play.
        QCOMPARE(players.names(), QStringList{TPlayers::DefaultName()});
        players.currentFile().addGame(game);
        players.currentFile().addGame(Game(1, 4, 5, 2, 95));
    }
    TPlayers players(dir.path());
    QCOMPARE(players.current(), TPlayers::DefaultName());
    // The order counts as well as the contents: games come back in the order they were added.
    QCOMPARE(players.currentFile().games(), (QList<TGameRecord>{game, Game(1, 4, 5, 2, 95)}));
    QVERIFY(players.problems().isEmpty());
    // A game's result means different things by exercise: the 95 of exercise 1 above is a time in
    // seconds, the 12 of exercise 3 is not.
    QVERIFY(TGameRecord::ResultIsSeconds(1));
    QVERIFY(!TGameRecord::ResultIsSeconds(3));
}

void TestUPlayers::gameFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<TGameRecord>("game");
    // The same moment as the text 2024-03-15T14:05:09 in the rows, so the rows that are kept also
    // check how the time is read.
    const QDateTime t(QDate(2024, 3, 15), QTime(14, 5, 9));
    // Shows which key feeds which field: e is the exercise, l the level, t the time, r right, w
    // wrong and s the result.
    QTest::newRow("good") << R"({"e":4,"l":3,"t":"2024-03-15T14:05:09","r":7,"w":2,"s":7})"_ba
                          << true << Game(4, 3, 7, 2, 7, t);
    // A bad count does not cost the child the game: level -3 and right -7 both become 0 and the
    // record is kept.
    QTest::newRow("negative counts are none")
        << R"({"e":1,"l":-3,"t":"2024-03-15T14:05:09","r":-7,"w":-2,"s":-1})"_ba << true
        << Game(1, 0, 0, 0, 0, t);
    // 1e30 and 1e300 are far beyond int, and casting such a double to int is undefined in C++, so
    // the value has to be limited before it is converted. The level has its own ceiling, apart
    // from that of the counts.
    QTest::newRow("huge counts are clamped")
        << R"({"e":2,"l":1e30,"t":"2024-03-15T14:05:09","r":1e300,"w":5e9,"s":1e10})"_ba << true
        << Game(2, TGameRecord::MaxLevel, TGameRecord::Limit, TGameRecord::Limit,
                TGameRecord::Limit, t);
    // Text is not converted, so "7" counts as 0 and not 7. The keys w and s are absent here and
    // give 0 as well.
    QTest::newRow("counts as text are none")
        << R"({"e":3,"l":"2","t":"2024-03-15T14:05:09","r":"7"})"_ba << true
        << Game(3, 0, 0, 0, 0, t);
    // Unlike a count, the exercise is never mended: without a valid one the whole game is dropped.
    // This row and the next mark both ends of the range, 1 to 4.
    QTest::newRow("no exercise 5")
        << R"({"e":5,"t":"2024-03-15T14:05:09"})"_ba << false << TGameRecord();
    QTest::newRow("no exercise 0")
        << R"({"e":0,"t":"2024-03-15T14:05:09"})"_ba << false << TGameRecord();
    // A fraction must not be cut down to exercise 1, or the game would be filed under an exercise
    // nobody is known to have played.
    QTest::newRow("an exercise and a half")
        << R"({"e":1.5,"t":"2024-03-15T14:05:09"})"_ba << false << TGameRecord();
    QTest::newRow("an exercise as text")
        << R"({"e":"1","t":"2024-03-15T14:05:09"})"_ba << false << TGameRecord();
    TGameRecord numbers = Game(3, 2, 2, 0, 2, t);
    // The input lists 6, 5, 5: numbers come back sorted and once each.
    numbers.found = {5, 6};
    numbers.missed = {1};
    QTest::newRow("exercise 3's numbers")
        << R"({"e":3,"l":2,"t":"2024-03-15T14:05:09","r":2,"s":2,"f":[6,5,5],"m":[1]})"_ba << true
        << numbers;
    // Only whole numbers a table can hold; the rest of the game stays.
    numbers.found = {0, 1000};
    // The row gives "m" as an object instead of a list, which reads as no missed numbers and not
    // as an error.
    numbers.missed = {};
    // Both ends, 0 and 1000, are allowed. Of the seven entries, -1, 1001, 2.5, the text "7" and
    // 1e300 go, leaving two.
    QTest::newRow("numbers beyond a table are dropped")
        << R"({"e":3,"l":2,"t":"2024-03-15T14:05:09","r":2,"s":2,"f":[-1,0,1000,1001,2.5,"7",1e300],"m":{"1":1}})"_ba
        << true << numbers;
    QTest::newRow("no time") << R"({"e":1})"_ba << false << TGameRecord();
    // The text has the right shape but 30 February does not exist, so the time is invalid and the
    // game is refused, as with no time at all.
    QTest::newRow("a time that is none")
        << R"({"e":1,"t":"2024-02-30T10:00:00"})"_ba << false << TGameRecord();
}

void TestUPlayers::gameFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, kept);
    QFETCH(TGameRecord, game);
    // Nothing is thrown or reported for a bad game: an empty optional is the whole answer.
    const std::optional<TGameRecord> read =
        TGameRecord::FromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(read.has_value(), kept);
    if (kept) {
        QCOMPARE(*read, game);
        // Writing and reading again must change nothing, even for values that were clamped or
        // sorted the first time. Otherwise a game would drift a little with every start.
        QCOMPARE(TGameRecord::FromJson(read->toJson()), read);
    }
}

void TestUPlayers::problemRound()
{
    // Every moment below is an offset from this one. The round takes the time as an argument and
    // reads no clock, so the test can place each event exactly.
    const QDateTime t(QDate(2024, 3, 15), QTime(14, 5, 9));
    TProblemRound round;
    round.start(3, t); // shown while the screen is hidden: no time yet
    round.resume(t.addSecs(100));
    round.wrong();
    round.pause(t.addMSecs(104'600));
    round.resume(t.addSecs(1000));
    round.resume(t.addSecs(1001)); // shown again while shown: the clock runs on
    // Only the time on screen counts: 100 to 104.6 gives 4.6 s and 1000 to 1005.5 gives 5.5 s,
    // together 10.1, rounded to 10. Had the second resume restarted the clock at 1001, the sum
    // would be 9.1 and the answer 9.
    QCOMPARE(round.seconds(t.addMSecs(1'005'500)), 10); // 10.1 s
    // 4.6 + 5.9 is 10.5, and the half is rounded up. Asking for the seconds does not stop the
    // clock, so it can be asked again.
    QCOMPARE(round.seconds(t.addMSecs(1'005'900)), 11);
    std::optional<TGameRecord> game = round.solved(t.addMSecs(1'005'500), false);
    QVERIFY(game);
    // The round leaves the exercise at 0, a value FromJson refuses, so it has to be filled in
    // before such a game is stored and read back. The time is the moment of solving, not the
    // start.
    QCOMPARE(*game, Game(0, 3, 1, 1, 10, t.addMSecs(1'005'500)));
    QVERIFY(!round.solved(t.addSecs(2000), false)); // once per problem

    // A new problem while shown starts its own clock; help takes the answer from the child; a
    // clock set back counts nothing, and a round lasts a second at least.
    round.start(4, t.addSecs(2000));
    // Solved ten seconds before it was started, as after a clock change. The -10 s count as 0,
    // which is then raised to the least result of 1.
    game = round.solved(t.addSecs(1990), true);
    QVERIFY(game);
    QCOMPARE(game->right, 0);
    // The mistake made in the previous problem is not carried over: start clears the count.
    QCOMPARE(game->wrong, 0);
    QCOMPARE(game->result, 1);
}

void TestUPlayers::playersApart()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    {
        TPlayers players(dir.path());
        // An empty string means success, anything else is the message to show. A player who was
        // added also becomes the current one, as the next line checks.
        QCOMPARE(players.Add(u"Маша"_s), QString());
        QCOMPARE(players.current(), u"Маша"_s);
        players.currentFile().addGame(Game(3, 2, 10, 0, 10));
        // Offering returns true when the result becomes the best of its level, and the first one
        // offered there has nothing to beat.
        QVERIFY(Records3(&players.currentFile()).offer(2, {10, 0}));
        // The book is a temporary that is gone after this statement, so the count and the sticker
        // must already be in the player's file.
        TStickerBook(TStickerBook::DefaultGroup(), &players.currentFile()).Answered(1, 2, true);

        QCOMPARE(players.Add(u"Петя"_s), QString());
        QCOMPARE(players.current(), u"Петя"_s);
        QVERIFY(Records3(&players.currentFile()).offer(2, {3, 1}));
        TStickerBook(TStickerBook::DefaultGroup(), &players.currentFile()).WorksheetDone();
    }
    // Nothing went to the settings.
    QVERIFY(platform.settings.keys(TStickerBook::DefaultGroup()).isEmpty());
    // Records and stickers given a player's file must leave the shared settings alone, or one
    // child's progress would reach the others.
    QVERIFY(platform.settings.keys(TRecords::GroupOf(u"task3"_s)).isEmpty());

    TPlayers players(dir.path());
    QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s, u"Петя"_s}));
    // Names are matched without regard to case, so the small letter still finds Маша.
    QVERIFY(players.setCurrent(u"маша"_s));
    TPlayerFile& masha = players.currentFile();
    QCOMPARE(masha.games().size(), 1);
    QCOMPARE(Records3(&masha).best(2), (TRecords::TResult{10, 0}));
    QCOMPARE(TStickerBook(TStickerBook::DefaultGroup(), &masha).earnedIds(),
             QStringList{u"first_signs"_s});
    QVERIFY(players.setCurrent(u"Петя"_s));
    TPlayerFile& petya = players.currentFile();
    QVERIFY(petya.games().isEmpty());
    QCOMPARE(Records3(&petya).best(2), (TRecords::TResult{3, 1}));
    const TStickerBook book(TStickerBook::DefaultGroup(), &petya);
    QCOMPARE(book.earnedIds(), QStringList{u"worksheet"_s});
    // A worksheet earns its sticker but is not an answer, so the count of answers stays at 0 and
    // Маша's answer is not seen here.
    QCOMPARE(book.counters().total, 0);
}

void TestUPlayers::unreadable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << "{\"name\": \"Маша\", \"games\": ["_ba;
    QTest::newRow("an array") << "[1, 2, 3]"_ba;
    // From here on some rows are valid JSON of the wrong shape: parsing alone is not enough, the
    // types of the fields are checked too.
    QTest::newRow("a name that is a number") << R"({"name":5,"games":[],"values":{}})"_ba;
    QTest::newRow("games that are not a list") << R"({"name":"A","games":{},"values":{}})"_ba;
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes include a nul, at which a plain C string would end
    // after two.
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01", 4);
    // Well formed and with the right fields: only its 17 MiB make this file refused, so the size
    // has to be limited separately from the contents.
    QTest::newRow("too large") << R"({"name":"A","games":[],"values":{},"x":")"_ba +
                                      QByteArray(17 * 1024 * 1024, 'x') + R"("})"_ba;
}

void TestUPlayers::unreadable()
{
    QFETCH(QByteArray, bytes);
    ScopedPlatform platform;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"1.json"_s);
    Write(file, bytes);
    TPlayers players(dir.path());
    // One damaged file gives one message, not one for each step that fails on it.
    QCOMPARE(players.problems().size(), 1);
    QVERIFY2(players.problems().first().contains(u"1.json.unreadable"_s),
             qPrintable(players.problems().first()));
    // Kept whole; the player goes on afresh in a file of their own.
    QCOMPARE(Read(file + u".unreadable"_s), bytes);
    QByteArray log;
    // The folder's path is joined without a separator, so it must already end in one. The log's
    // file name is not assumed: every file in the folder is read.
    const QString logs = platform.system.programFolder() + u"log/"_s;
    for (const QString& entry : Entries(logs))
        log += Read(logs + entry);
    QVERIFY(log.contains("1.json.unreadable"));
    QCOMPARE(players.names().size(), 1);
    QVERIFY(!players.current().isEmpty());
    QVERIFY(players.currentFile().games().isEmpty());
    players.currentFile().addGame(Game(2, 1, 1, 0, 30));
    // The new game must go to the fresh 1.json, and the damaged file must stay as it was, since it
    // is the only copy of what could perhaps still be recovered.
    QCOMPARE(Read(file + u".unreadable"_s), bytes);
    // Opened while the first object still lives, so the game must have been written by addGame
    // itself and not on destruction. The trouble is told once: this start finds a healthy file.
    TPlayers again(dir.path());
    QVERIFY(again.problems().isEmpty());
    QCOMPARE(again.currentFile().games().size(), 1);
}

void TestUPlayers::unreadableNumbered()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"1.json"_s);
    // Each pass damages 1.json anew and starts once more. The name .unreadable is taken after the
    // first pass, so the next copies get -2 and -3 and no earlier one is overwritten.
    for (const QByteArray& bytes : {"first"_ba, "second"_ba, "third"_ba}) {
        Write(file, bytes);
        TPlayers players(dir.path());
        QCOMPARE(players.problems().size(), 1);
    }
    QCOMPARE(Read(file + u".unreadable"_s), "first"_ba);
    QCOMPARE(Read(file + u".unreadable-2"_s), "second"_ba);
    QCOMPARE(Read(file + u".unreadable-3"_s), "third"_ba);
}

void TestUPlayers::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty for a good name
    // An empty message is what Add returns for a good name, so this doubles as the expected
    // result.
    const QString ok;
    const QString bad = u"В имени игрока есть недопустимые знаки"_s;
    const QString taken = u"Такой игрок уже есть"_s;
    const QString blank = u"Напиши имя игрока"_s;
    const QString tooLong = u"Имя игрока должно быть не длиннее 30 букв"_s;
    QTest::newRow("a name") << u"Маша"_s << ok;
    QTest::newRow("with blanks around") << u"  Петя Иванов  "_s << ok;
    // The limit is 30 inclusive, and this row and the next stand on either side of it.
    QTest::newRow("thirty letters") << QString(30, u'я') << ok;
    QTest::newRow("thirty-one letters") << QString(31, u'я') << tooLong;
    QTest::newRow("empty") << QString() << blank;
    QTest::newRow("blanks") << u" \t "_s << blank;
    // The folder is new, yet the name is taken: the default player already has it. The next two
    // rows show that case and outer blanks do not make a name different.
    QTest::newRow("taken") << u"Игрок"_s << taken;
    QTest::newRow("taken, other case") << u"иГРОК"_s << taken;
    QTest::newRow("taken, with blanks") << u" игрок "_s << taken;
    // Good as a name, because it is only text inside the file: files are named by number, so
    // slashes, dots and device names never reach a path.
    QTest::newRow("up the folders") << u"../../etc"_s << ok;
    QTest::newRow("a slash") << u"/"_s << ok;
    QTest::newRow("a backslash") << u"..\\..\\x"_s << ok;
    QTest::newRow("a device") << u"CON"_s << ok;
    QTest::newRow("a line break") << u"Ма\nша"_s << bad;
    QTest::newRow("a nul") << u"Ма"_s + QChar(0) + u"ша"_s << bad;
    QTest::newRow("an escape") << u"\x1b[31m"_s << bad;
    QTest::newRow("emoji") << u"Лиса 🦊"_s << ok;
    // The joiner U+200D is an invisible format character but belongs to the emoji and must be let
    // through, while U+202E below, of the same Unicode category, is refused. The category cannot
    // be banned as a whole.
    QTest::newRow("a family emoji") << u"👨\u200D👩\u200D👧"_s << ok;
    QTest::newRow("a right-to-left override") << u"Маша\u202Eяспр"_s << bad;
    // Each fox takes two UTF-16 units, so this name has a size() of 60. It passes because
    // characters are counted, not units.
    QTest::newRow("thirty emoji") << QString(30, u'x').replace(u"x"_s, u"🦊"_s) << ok;
    QTest::newRow("thirty-one emoji") << QString(31, u'x').replace(u"x"_s, u"🦊"_s) << tooLong;
    // Half of a surrogate pair stands for no character and cannot be written as valid UTF-8, so
    // the name would not come back from the file as it was given.
    QTest::newRow("a lone surrogate") << u"A"_s + QChar(0xD83E) << bad;
}

void TestUPlayers::names()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    ScopedPlatform platform;
    QTemporaryDir dir;
    TPlayers players(dir.path());
    QCOMPARE(players.Add(name), message);
    // The default player is always there, so a good name makes two and a refused one leaves one.
    const int count = message.isEmpty() ? 2 : 1;
    QCOMPARE(players.names().size(), count);
    if (message.isEmpty()) {
        QCOMPARE(players.current(), name.trimmed());
        // The file lies directly in the players' folder even for a name such as ../../etc.
        QCOMPARE(QFileInfo(players.currentFile().path()).absolutePath(),
                 QFileInfo(dir.path()).absoluteFilePath());
    }
    // Nothing left the folder and nothing but players' files is in it.
    QCOMPARE(Entries(dir.path()), Entries(dir.path()).filter(u".json"_s));
    // One file per player, so a refused name must leave no file behind either.
    QCOMPARE(Entries(dir.path()).size(), count);
    TPlayers again(dir.path());
    QCOMPARE(again.names(), players.names());
}

void TestUPlayers::currentRemembered()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    {
        TPlayers players(dir.path());
        QCOMPARE(players.Add(u"Маша"_s), QString());
        QCOMPARE(players.Add(u"Петя"_s), QString());
        QVERIFY(players.setCurrent(u"МАША"_s));
        // An unknown name is refused and the turn stays where it was, with Маша.
        QVERIFY(!players.setCurrent(u"Вася"_s));
        QCOMPARE(players.current(), u"Маша"_s);
    }
    QCOMPARE(platform.settings.value(TPlayers::SettingsGroup(), u"player"_s).toString(), u"Маша"_s);
    QCOMPARE(TPlayers(dir.path()).current(), u"Маша"_s);
    // The file's number is remembered beside the name: Маша was added second, so hers is 2.json.
    QCOMPARE(platform.settings.value(TPlayers::SettingsGroup(), u"player_id"_s).toInt(), 2);
    // A player no longer there: the first one plays.
    platform.settings.setValue(TPlayers::SettingsGroup(), u"player"_s, u"Вася"_s);
    // Both the name and the number now point to nobody, so neither can lead back to Маша.
    platform.settings.setValue(TPlayers::SettingsGroup(), u"player_id"_s, 9);
    QCOMPARE(TPlayers(dir.path()).current(), TPlayers::DefaultName());
}

void TestUPlayers::movedOnce()
{
    ScopedPlatform platform;
    const QString earned = TStickerBook::DefaultGroup() + u"\\Earned"_s;
    // Records are kept in the settings as text with the numbers separated by blanks: "65 2" reads
    // back as {65, 2}.
    platform.settings.setValue(TRecords::GroupOf(u"task3"_s), u"level2"_s, u"65 2"_s);
    platform.settings.setValue(TRecords::GroupOf(u"task4"_s), u"level1"_s, u"30"_s);
    platform.settings.setValue(earned, u"first_signs"_s, u"2024-01-02"_s);
    platform.settings.setValue(TStickerBook::DefaultGroup(), u"total"_s, u"7"_s);
    QTemporaryDir dir;
    {
        TPlayers players(dir.path());
        TPlayerFile& file = players.currentFile();
        QCOMPARE(Records3(&file).best(2), (TRecords::TResult{65, 2}));
        // Read as raw text, to show that values are moved unchanged and for the other exercise
        // too.
        QCOMPARE(file.value(TRecords::GroupOf(u"task4"_s), u"level1"_s).toString(), u"30"_s);
        const TStickerBook book(TStickerBook::DefaultGroup(), &file);
        QCOMPARE(book.earnedOn(u"first_signs"_s), QDate(2024, 1, 2));
        QCOMPARE(book.counters().total, 7);
    }
    // The settings keep theirs; what changes there later is not moved again.
    QCOMPARE(Records3(nullptr).best(2), (TRecords::TResult{65, 2}));
    // Better than the moved 65, so if the settings were moved a second time the next check would
    // see 99.
    platform.settings.setValue(TRecords::GroupOf(u"task3"_s), u"level2"_s, u"99 0"_s);
    QCOMPARE(Records3(&TPlayers(dir.path()).currentFile()).best(2), (TRecords::TResult{65, 2}));
    // Nor into a player started afresh in another folder.
    QTemporaryDir other;
    // This folder is empty and knows nothing of the earlier move, so the note that it was done has
    // to be kept outside the players' folder.
    TPlayers fresh(other.path());
    QVERIFY(Records3(&fresh.currentFile()).best(2).isEmpty());
}

void TestUPlayers::gameLimit()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    // Five more than a file may hold, written by hand below, because addGame itself keeps to the
    // limit.
    const int over = TPlayerFile::MaxGames + 5;
    QJsonArray games;
    const QDateTime start(QDate(2024, 1, 1), QTime(10, 0));
    // The result is the game's index, so the first result left tells directly how many of the
    // oldest were dropped.
    for (int i = 0; i < over; ++i)
        games.append(Game(3, 1, i, 0, i, start.addSecs(i)).toJson());
    const QJsonObject root{
        {u"name"_s, u"Маша"_s}, {u"games"_s, games}, {u"values"_s, QJsonObject()}};
    Write(dir.filePath(u"1.json"_s), QJsonDocument(root).toJson());
    TPlayers players(dir.path());
    TPlayerFile& file = players.currentFile();
    QCOMPARE(file.games().size(), TPlayerFile::MaxGames);
    // Games 0 to 4 are gone and number 5 is the oldest one left.
    QCOMPARE(file.games().first().result, 5); // the newest are kept
    file.addGame(Game(4, 2, 1, 1, 1, start.addDays(1)));
    QCOMPARE(file.games().size(), TPlayerFile::MaxGames);
    // The list was full, so one game in means the oldest one out, and 6 is now first.
    QCOMPARE(file.games().first().result, 6);
    QCOMPARE(TPlayers(dir.path()).currentFile().games(), file.games());
}

void TestUPlayers::rulesOnPlayerFile()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    // Outlives the block below, so the counters can be compared with those read after the restart.
    TStickerCounters kept;
    {
        TPlayers players(dir.path());
        TPlayerFile& file = players.currentFile();
        TRecords records = Records3(&file);
        QVERIFY(records.best(2).isEmpty());
        QVERIFY(records.offer(2, {5, 1}));
        QVERIFY(!records.offer(2, {4, 0}));
        QVERIFY(records.offer(2, {6, 3}));
        // Each level has its own best: the results offered at level 2 leave level 3 empty.
        QVERIFY(records.best(3).isEmpty());

        TStickerBook book(TStickerBook::DefaultGroup(), &file);
        for (int i = 0; i < 6; ++i)
            book.Answered(1, 3, true);
        // A day passes so that the two stickers get different dates. The second is expected on 16
        // March below, so the test clock stands at 15 March until here.
        platform.clock.advance(24 * 3600);
        // Only stickers earned by this very answer are returned. first_signs was earned earlier
        // and does not appear again.
        QCOMPARE(book.Answered(3, 2, true), QStringList{u"first_number"_s});
        kept = book.counters();
    }
    QVERIFY(platform.settings.keys(TStickerBook::DefaultGroup()).isEmpty());
    TPlayers players(dir.path());
    QCOMPARE(Records3(&players.currentFile()).best(2), (TRecords::TResult{6, 3}));
    TStickerBook book(TStickerBook::DefaultGroup(), &players.currentFile());
    QCOMPARE(book.earnedIds(), (QStringList{u"first_signs"_s, u"first_number"_s}));
    QCOMPARE(book.earnedOn(u"first_number"_s), QDate(2024, 3, 16));
    QCOMPARE(book.counters(), kept);
    // Six answers before the restart and these three make nine, still one short of the sticker.
    // Had the answer in exercise 3 been counted too, the third one here would already be the
    // tenth.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(book.Answered(1, 3, true), QStringList());
    // The tenth right answer in exercise 1, which is reached only if the six from before the
    // restart were read back.
    QCOMPARE(book.Answered(1, 3, true), QStringList{u"signs_ten"_s});
}

void TestUPlayers::remove()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    TPlayers players(dir.path());
    QVERIFY(!players.Remove(TPlayers::DefaultName())); // the last one stays
    QCOMPARE(players.Add(u"Маша"_s), QString());
    players.currentFile().addGame(Game(1, 1, 1, 0, 20));
    QVERIFY(!players.Remove(u"Вася"_s));
    QString aside;
    QVERIFY(players.Remove(u"маша"_s, &aside));
    // The file keeps its number and only gets a suffix, and the caller learns the full path
    // through the pointer.
    QCOMPARE(aside, dir.filePath(u"2.json.removed"_s));
    // The remembered name goes too, or a later file with the number 2 could be given Маша's name.
    QCOMPARE(platform.settings.value(TPlayers::NamesGroup(), u"2"_s), QVariant());
    QCOMPARE(players.names(), QStringList{TPlayers::DefaultName()});
    // The removed player had the turn, so it passes to one who is left.
    QCOMPARE(players.current(), TPlayers::DefaultName());
    // Set aside, not erased; a player of the same name starts afresh.
    QVERIFY(Entries(dir.path()).contains(u"2.json.removed"_s));
    QCOMPARE(players.Add(u"Маша"_s), QString());
    QVERIFY(players.currentFile().games().isEmpty());
    QCOMPARE(TPlayers(dir.path()).names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s}));
}

void TestUPlayers::folderNotWritable()
{
    ScopedPlatform platform;
    platform.settings.setValue(TRecords::GroupOf(u"task3"_s), u"level2"_s, u"65 2"_s);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"players"_s);
    // A plain file in the folder's place stops the folder being made, and unlike permission bits
    // it also stops the superuser.
    Write(folder, "a file where the folder should be"_ba);
    TPlayers players(folder);
    // Someone plays all the same, and the parent is told.
    QCOMPARE(players.current(), TPlayers::DefaultName());
    QCOMPARE(players.problems().size(), 1);
    // False means not saved, not rejected: the game is still in memory, as the next check shows.
    QVERIFY(!players.currentFile().addGame(Game(1, 1, 1, 0, 20)));
    QCOMPARE(players.currentFile().games().size(), 1);
    QVERIFY(players.Add(u"Маша"_s).startsWith(u"Не удалось сохранить игрока"_s));
    // A player who could not be saved is not listed, since the next start would not find them.
    QCOMPARE(players.names(), QStringList{TPlayers::DefaultName()});
    QCOMPARE(Read(folder), "a file where the folder should be"_ba);
    // Nothing was moved, so it is moved once the folder can be written.
    QVERIFY(QFile::remove(folder));
    QCOMPARE(Records3(&TPlayers(folder).currentFile()).best(2), (TRecords::TResult{65, 2}));
}

void TestUPlayers::namesMended()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    auto player = [](const QString& name) {
        return QJsonDocument(QJsonObject{{u"name"_s, name},
                                         {u"games"_s, QJsonArray()},
                                         {u"values"_s, QJsonObject()}})
            .toJson();
    };
    Write(dir.filePath(u"1.json"_s), player(u"Маша"_s));
    // The same name as in 1.json but for its case. The lower number keeps the name and this one is
    // renamed.
    Write(dir.filePath(u"2.json"_s), player(u"МАША"_s));
    Write(dir.filePath(u"3.json"_s), player(u"  "_s));
    Write(dir.filePath(u"4.json"_s), player(QString(31, u'я')));
    // Not ours: left alone.
    Write(dir.filePath(u"05.json"_s), player(u"Петя"_s));
    Write(dir.filePath(u"notes.json"_s), player(u"Вася"_s));
    // A name that is blank, too long or taken is replaced by Игрок and the file's number, and the
    // list follows the files' numbers, not the alphabet.
    const QStringList mended{u"Маша"_s, u"Игрок 2"_s, u"Игрок 3"_s, u"Игрок 4"_s};
    QCOMPARE(TPlayers(dir.path()).names(), mended);
    // A second start must give the same names, so mending is not repeated with another outcome.
    QCOMPARE(TPlayers(dir.path()).names(), mended);
    QCOMPARE(Read(dir.filePath(u"05.json"_s)), player(u"Петя"_s));
}

void TestUPlayers::valuesRead()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    // Of the four levels only the first is usable: a number, a text of 2000 characters and a list
    // are each dropped on their own. The group's name has backslashes at both ends and must still
    // be found as Records/task3. The last entry has text where a group should be.
    const QJsonObject values{
        {u"\\Records\\task3\\"_s, QJsonObject{{u"level1"_s, u"5 1"_s},
                                              {u"level2"_s, 7},
                                              {u"level3"_s, QString(2000, u'9')},
                                              {u"level4"_s, QJsonArray{1, 2}}}},
        {u"Software/Trainer/Stickers"_s, u"not a group"_s},
    };
    Write(dir.filePath(u"1.json"_s), QJsonDocument(QJsonObject{{u"name"_s, u"Маша"_s},
                                                               {u"games"_s, QJsonArray()},
                                                               {u"values"_s, values}})
                                         .toJson());
    TPlayers players(dir.path());
    // Bad values inside a sound file are left out quietly. The file is not set aside, which would
    // cost the child everything else in it.
    QVERIFY(players.problems().isEmpty());
    TPlayerFile& file = players.currentFile();
    QCOMPARE(file.keys(u"Records/task3"_s), QStringList{u"level1"_s});
    QCOMPARE(Records3(&file).best(1), (TRecords::TResult{5, 1}));
    QVERIFY(file.keys(TStickerBook::DefaultGroup()).isEmpty());
    QCOMPARE(TStickerBook(TStickerBook::DefaultGroup(), &file).earnedCount(), 0);
}

namespace {

// Игрок (1), Маша (2) with a game, Петя (3) with another; Маша plays.
void ThreeChildren(const QString& folder)
{
    // Works on the caller's ScopedPlatform, so names and turn are also left in those settings. The
    // object is gone on return and the tests start from the files.
    TPlayers players(folder);
    QCOMPARE(players.Add(u"Маша"_s), QString());
    players.currentFile().addGame(Game(1, 2, 1, 0, 40));
    QCOMPARE(players.Add(u"Петя"_s), QString());
    players.currentFile().addGame(Game(3, 1, 9, 0, 9));
    // Adding Петя gave him the turn, so it has to be handed back to Маша.
    QVERIFY(players.setCurrent(u"Маша"_s));
}

} // namespace

void TestUPlayers::notAPlainFile_data()
{
    // The table comes from the shared helper, whose column must be called kind, as the test
    // fetches it by that name.
    notplain::AddRows();
}

// Never followed, opened or waited on: set aside like a damaged file, the child keeping their
// name and their turn, and the other child's file untouched.
void TestUPlayers::notAPlainFile()
{
    QFETCH(QString, kind);
    ScopedPlatform platform;
    QTemporaryDir dir;
    ThreeChildren(dir.path());
    const QString masha = dir.filePath(u"2.json"_s);
    const QString petya = dir.filePath(u"3.json"_s);
    // Taken before the start, to show later that nothing was written through a link into the other
    // child's file.
    const QByteArray petyaBytes = Read(petya);
    QVERIFY(QFile::remove(masha));
    notplain::Make(kind, masha, petya); // a link to a file: to the other child's
    // Noted before the players are opened, so it can be checked that the very same thing was moved
    // aside and not a copy of what it leads to.
    const TFileKind was = FileKindOf(masha);

    TPlayers players(dir.path());
    // Nothing could be read from 2.json, so her name can come only from the settings.
    QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s, u"Петя"_s}));
    QCOMPARE(players.current(), u"Маша"_s);
    QCOMPARE(players.problems().size(), 1);
    const QString problem = players.problems().first();
    QVERIFY2(problem.contains(u"«Маша»"_s), qPrintable(problem));
    QVERIFY2(problem.contains(QDir::toNativeSeparators(masha + u".unreadable"_s)),
             qPrintable(problem));
    QCOMPARE(FileKindOf(masha + u".unreadable"_s), was);
    // A new ordinary file stands under the old name, and the game added next goes into that.
    QCOMPARE(FileKindOf(masha), TFileKind::Regular);
    players.currentFile().addGame(Game(2, 1, 1, 0, 30));
    QCOMPARE(Read(petya), petyaBytes);
    TPlayers again(dir.path());
    QVERIFY(again.problems().isEmpty());
    QCOMPARE(again.current(), u"Маша"_s);
    QCOMPARE(again.currentFile().games().size(), 1);
}

void TestUPlayers::setAsideKeepsNameAndTurn()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    ThreeChildren(dir.path());
    // Her file damaged: she keeps her name and her turn, and the parent learns where it went.
    Write(dir.filePath(u"2.json"_s), "{\"name\": \"Ма"_ba);
    {
        TPlayers players(dir.path());
        QCOMPARE(players.current(), u"Маша"_s);
        QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s, u"Петя"_s}));
        QVERIFY(players.currentFile().games().isEmpty());
        QCOMPARE(players.problems().size(), 1);
        QVERIFY(players.problems().first().contains(u"игрока «Маша»"_s));
    }
    // Renamed while the settings are lost too: the file's own name holds.
    platform.settings.remove(TPlayers::NamesGroup(), u"3"_s);
    Write(dir.filePath(u"1.json"_s), "garbage"_ba);
    TPlayers players(dir.path());
    QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s, u"Петя"_s}));
    QCOMPARE(players.current(), u"Маша"_s);
    // Taken by nobody: the default player's name is known from the settings.
    QVERIFY2(players.problems().first().contains(u"игрока «Игрок»"_s),
             qPrintable(players.problems().first()));
    QCOMPARE(Read(dir.filePath(u"1.json.unreadable"_s)), "garbage"_ba);
}

void TestUPlayers::unsavedToldOnceAndWrittenLater_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("a full disk") << u"full"_s;
    QTest::newRow("a read-only file") << u"read-only file"_s;
    QTest::newRow("a read-only folder") << u"read-only folder"_s;
}

// A round that cannot be saved is told once, kept, and written as soon as it can be; the old
// file is never shortened.
void TestUPlayers::unsavedToldOnceAndWrittenLater()
{
    QFETCH(QString, blocker);
    // Permission bits do not stop the superuser, so those two rows would save after all. The row
    // with the size limit does not depend on them and still runs.
    if (blocker != u"full" && ::geteuid() == 0)
        QSKIP("the superuser writes into read-only files");
    ScopedPlatform platform;
    QTemporaryDir dir;
    ThreeChildren(dir.path());
    TPlayers players(dir.path());
    TPlayerFile& file = players.currentFile();
    const QByteArray before = Read(file.path());
    // The limit holds while the optional has a value: emplace sets it and reset lifts it, so it
    // can be switched off in the middle of the test.
    std::optional<FileSizeLimit> full;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray path = QFile::encodeName(file.path());
    // The limit is the file's present size: the old contents would still fit, but not one game
    // more.
    if (blocker == u"full")
        full.emplace(before.size());
    else if (blocker == u"read-only file")
        QCOMPARE(::chmod(path.constData(), 0444), 0);
    else
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
    // Undoes all three obstacles whichever was set, so the rows share it. The folder must be
    // writable again for the temporary directory to be deleted.
    const auto unblock = [&] {
        full.reset();
        ::chmod(path.constData(), 0644);
        ::chmod(folder.constData(), 0755);
    };

    QVERIFY(!file.addGame(Game(4, 1, 20, 2, 20)));
    QVERIFY(!file.addGame(Game(4, 2, 25, 1, 25)));
    TStickerBook(TStickerBook::DefaultGroup(), &file).WorksheetDone();
    const QStringList told = platform.dialogs.texts(RecordingDialogs::Kind::Error);
    // Two games and a sticker failed to be saved, three attempts in all, but the parent sees one
    // message.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(u"«Маша»"_s), qPrintable(told.first()));
    QVERIFY(told.first().contains(u"сохранит, как только"_s));
    QVERIFY(file.unsaved());
    QCOMPARE(Read(file.path()), before);
    // One game from ThreeChildren and the two unsaved ones, which stay in memory while the file
    // keeps its old bytes.
    QCOMPARE(file.games().size(), 3);
    // Trying again while the obstacle is still there reports failure and loses nothing.
    QVERIFY(!players.saveWaiting());

    unblock();
    QVERIFY(players.saveWaiting());
    QVERIFY(!file.unsaved());
    {
        TPlayers again(dir.path());
        // One save brings over everything that waited, both games and the sticker checked below.
        QCOMPARE(again.currentFile().games(), file.games());
        QCOMPARE(TStickerBook(TStickerBook::DefaultGroup(), &again.currentFile()).earnedIds(),
                 QStringList{u"worksheet"_s});
    }
    // Saved once more, a later failure is told again.
    full.emplace(0);
    // With a limit of 0 no byte can be written. The successful save in between ended the silence,
    // so this failure gives the second message.
    QVERIFY(!file.addGame(Game(4, 1, 1, 0, 1)));
    full.reset();
    QCOMPARE(platform.dialogs.texts(RecordingDialogs::Kind::Error).size(), 2);
}

void TestUPlayers::settingsProblemTold()
{
    // The settings file set aside at start-up is told with the players' own troubles.
    class Damaged : public MemorySettings
    {
    public:
        // Hands the text over and empties it in one step, so whoever asks first gets it and nobody
        // gets it twice.
        QString takeProblem() override { return std::exchange(m_problem, QString()); }
        QString m_problem = u"Не удалось прочитать файл настроек"_s;
    } settings;
    ScopedPlatform platform;
    // Replaces the settings ScopedPlatform has just put in place and keeps the old pointer, which
    // is put back at the end, before the platform is torn down.
    ISettings* was = platform::setSettings(&settings);
    QTemporaryDir dir;
    QCOMPARE(TPlayers(dir.path()).problems(), QStringList{u"Не удалось прочитать файл настроек"_s});
    // The first start took the message, so a second one on the same settings has nothing to tell.
    QCOMPARE(TPlayers(dir.path()).problems(), QStringList());
    platform::setSettings(was);
}

void TestUPlayers::rename_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("another name") << u"Маша"_s << u"  Мария "_s << QString();
    // The new name matches her own when case is ignored, so the check for taken names has to leave
    // out the player being renamed.
    QTest::newRow("the case of its letters") << u"маша"_s << u"МАША"_s << QString();
    QTest::newRow("unchanged") << u"Маша"_s << u"Маша"_s << QString();
    // Written in small letters, it still collides with Петя.
    QTest::newRow("another child's") << u"Маша"_s << u"петя"_s << u"Такой игрок уже есть"_s;
    QTest::newRow("blank") << u"Маша"_s << u"  "_s << u"Напиши имя игрока"_s;
    QTest::newRow("a line break") << u"Маша"_s << u"Ма\nша"_s
                                  << u"В имени игрока есть недопустимые знаки"_s;
    QTest::newRow("nobody") << u"Вася"_s << u"Василий"_s << u"Такого игрока нет"_s;
}

void TestUPlayers::rename()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    ScopedPlatform platform;
    QTemporaryDir dir;
    ThreeChildren(dir.path());
    // What the second child should be called afterwards: the new name without outer blanks, or the
    // old one when a message says it was refused.
    const QString renamed = message.isEmpty() ? to.trimmed() : u"Маша"_s;
    {
        TPlayers players(dir.path());
        QCOMPARE(players.Rename(from, to), message);
        QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), renamed, u"Петя"_s}));
        QCOMPARE(players.current(), renamed);
    }
    // The same child, their games and their turn, under the new name; the settings know it.
    TPlayers players(dir.path());
    QCOMPARE(players.current(), renamed);
    QCOMPARE(players.currentFile().games().size(), 1);
    // The name stored under her number must follow the change, since it is what she is called if
    // her file is damaged later.
    QCOMPARE(platform.settings.value(TPlayers::NamesGroup(), u"2"_s).toString(), renamed);
    QCOMPARE(platform.settings.value(TPlayers::SettingsGroup(), u"player"_s).toString(), renamed);
}

// A folder whose largest file has the largest number the folder is read with: the next player is
// named with a free number below it, so that the next start finds her again.
void TestUPlayers::idsStayReadable()
{
    ScopedPlatform platform;
    QTemporaryDir dir;
    {
        TPlayers players(dir.path());
        QCOMPARE(players.Add(u"Петя"_s), QString());
    }
    // Puts Петя at 999999999, the largest number that is read. One more than the largest would
    // give 1000000000, a file the next start would pass over.
    QVERIFY(QFile::rename(dir.filePath(u"2.json"_s), dir.filePath(u"999999999.json"_s)));
    {
        TPlayers players(dir.path());
        QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Петя"_s}));
        QCOMPARE(players.Add(u"Маша"_s), QString());
    }
    TPlayers players(dir.path());
    // The order shows the number chosen: Маша comes before Петя, though she was added after him,
    // because she got the free 2.
    QCOMPARE(players.names(), (QStringList{TPlayers::DefaultName(), u"Маша"_s, u"Петя"_s}));
    QVERIFY(QFileInfo::exists(dir.filePath(u"2.json"_s)));
}

// Runs without a GUI application, as nothing here shows a window. The .moc file is included after
// it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same
// unit.
QTEST_GUILESS_MAIN(TestUPlayers)
#include "tst_uplayers.moc"

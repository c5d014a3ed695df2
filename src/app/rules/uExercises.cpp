/*
 * Describes every exercise in one table and answers questions about it: look-up by number or id,
 * titles, level texts and bit masks. The table is built on the first call that needs it and then
 * shared by all functions here. A TExtraExercise adds an entry to the same table for as long as it
 * lives, so look-ups and masks see that entry too. References and pointers handed out lead into
 * this table and must not be kept across such a change.
 */
#include "uExercises.h"

#include "uGame4Model.h"
#include "uPlayers.h"
#include "uProgress.h"
#include "uTask1Rules.h"
#include "uTask2Rules.h"
#include "uTask3Rules.h"
#include "uWorksheet.h"

namespace {

QList<TExercise> MakeExercises()
{
    using TResult = TExercise::TResult;
    using TSheet = TExercise::TSheet;
    QList<TExercise> list;

    TExercise signs;
    signs.number = 1;
    signs.id = QStringLiteral("task1");
    signs.title = QStringLiteral("Поставь знаки");
    signs.minLevel = TTask1Rules::MinLevel;
    signs.maxLevel = TTask1Rules::MaxLevel;
    signs.levelOne = QStringLiteral("число");
    signs.levelFew = QStringLiteral("числа");
    signs.levelMany = QStringLiteral("чисел");
    signs.result = TResult::Seconds;
    signs.sheetTask = QStringLiteral(
        "Впиши в каждую клеточку знак + − · или :, чтобы получилось число после «=».");
    signs.sheet = TSheet::Rows;
    signs.sheetRanges = true;
    signs.sheetMaker = worksheet::SignProblems;
    signs.chartColour = QStringLiteral("#7AA7D6");
    signs.allRoads = true;
    list << signs;

    // Starts as a copy, so whatever is not overwritten below, such as the level words, the result
    // kind, the row layout and allRoads, follows the first exercise. A change made to that one
    // above reaches this one as well.
    TExercise brackets = signs;
    brackets.number = 2;
    brackets.id = QStringLiteral("task2");
    brackets.title = QStringLiteral("Расставь скобки");
    brackets.minLevel = TTask2Rules::MinLevel;
    brackets.maxLevel = TTask2Rules::MaxLevel;
    brackets.sheetTask = QStringLiteral("Расставь скобки, чтобы получилось число после «=».");
    brackets.sheetMaker = worksheet::BracketProblems;
    brackets.chartColour = QStringLiteral("#8FC79A");
    list << brackets;

    TExercise digits;
    digits.number = 3;
    digits.id = QStringLiteral("task3");
    digits.title = QStringLiteral("Быстрый счёт");
    digits.minLevel = TTask3Rules::MinLevel;
    digits.maxLevel = TTask3Rules::MaxLevel;
    digits.levelOne = QStringLiteral("цифра");
    digits.levelFew = QStringLiteral("цифры");
    digits.levelMany = QStringLiteral("цифр");
    digits.result = TResult::Score;
    digits.sheetTask = QStringLiteral(
        "Составь из цифр как можно больше чисел от 1 до 100: каждая цифра один раз, между "
        "соседними цифрами — один знак. Обведи в таблице числа, которые у тебя получились.");
    digits.sheet = TSheet::DigitTables;
    digits.sheetMaker = worksheet::DigitProblems;
    digits.chartColour = QStringLiteral("#F4C46A");
    digits.hardNumbers = true;
    // The rules object lives only for this call and works on the caller's file. An empty argument
    // means there is no time to show, and the result is then empty instead of a prefix with
    // nothing after it.
    digits.record = [](TPlayerFile& file, int level) {
        TTask3Rules rules;
        rules.setRecordStore(&file);
        rules.setLevel(level);
        const TConstText text = rules.recordText();
        return text.arg.isEmpty() ? QString() : QStringLiteral("все числа за ") + text.arg;
    };
    digits.allRoads = true;
    list << digits;

    TExercise game;
    game.number = 4;
    game.id = QStringLiteral("task4");
    game.title = QStringLiteral("Счёт в уме");
    // The game's levels are its speeds; on paper each gives the same kind of example.
    game.minLevel = TGamePoleModel::MinSpeed;
    game.maxLevel = TGamePoleModel::MaxSpeed;
    // levelText() returns before choosing a plural when levelWordFirst is set, so one word does
    // for all three forms.
    game.levelOne = game.levelFew = game.levelMany = QStringLiteral("скорость");
    game.levelWordFirst = true;
    game.result = TResult::Score;
    game.sheetTask = QStringLiteral("Реши примеры и запиши ответы.");
    game.sheet = TSheet::Examples;
    game.sheetMaker = worksheet::ExampleProblems;
    game.chartColour = QStringLiteral("#F0A08A");
    // The count arrives as text and is turned back into a number only to choose the word form
    // after it.
    game.record = [](TPlayerFile& file, int level) {
        TGame4Record record;
        record.setStore(&file);
        record.start(level);
        const TConstText text = record.text();
        if (text.arg.isEmpty())
            return QString();
        return text.arg + u' ' +
               progress::Plural(text.arg.toInt(), QStringLiteral("пример"),
                                QStringLiteral("примера"), QStringLiteral("примеров"));
    };
    game.allRoads = true;
    list << game;

    return list;
}

// A local static is made on first use, so the list is ready even for a call during the start-up of
// other statics. It is returned non-const because TExtraExercise changes it.
QList<TExercise>& List()
{
    static QList<TExercise> list = MakeExercises();
    return list;
}

// Exercise n sets bit n - 1: numbers 1 and 3 give 1 + 4 = 5.
int Bits(bool (*counts)(const TExercise&))
{
    int mask = 0;
    for (const TExercise& exercise : List()) {
        // A number outside 1 to MaxNumber gets no bit, which also keeps the shift from being
        // negative.
        if (counts(exercise) && exercise.number >= 1 && exercise.number <= exercises::MaxNumber)
            mask |= 1 << (exercise.number - 1);
    }
    return mask;
}

} // namespace

// Without level words the bare number is the text. With levelWordFirst level 3 reads "скорость 3";
// otherwise the number comes first and its value picks the word form.
QString TExercise::levelText(int level) const
{
    const QString n = QString::number(level);
    if (levelOne.isEmpty())
        return n;
    if (levelWordFirst)
        return levelOne + u' ' + n;
    return n + u' ' + progress::Plural(level, levelOne, levelFew, levelMany);
}

namespace exercises {

const QList<TExercise>& All()
{
    return List();
}

// The first entry with the number wins, so an added exercise that repeats a built-in number is not
// found here. The pointer is into the shared list and holds only until an entry is added or
// removed.
const TExercise* Find(int number)
{
    for (const TExercise& exercise : List()) {
        if (exercise.number == number)
            return &exercise;
    }
    return nullptr;
}

const TExercise* Find(const QString& id)
{
    for (const TExercise& exercise : List()) {
        if (exercise.id == id)
            return &exercise;
    }
    return nullptr;
}

QString Title(int number)
{
    const TExercise* exercise = Find(number);
    return exercise ? exercise->title : QString();
}

// The four built-in exercises all set allRoads, so this differs from AllMask() only through an
// added one.
int AllRoadsMask()
{
    return Bits([](const TExercise& e) { return e.allRoads; });
}

int AllMask()
{
    return Bits([](const TExercise&) { return true; });
}

TExtraExercise::TExtraExercise(TExercise exercise)
{
    List().append(std::move(exercise));
}

// Takes off whichever entry is last, so several extra exercises must end in the reverse order of
// their making, as local objects in nested scopes do.
TExtraExercise::~TExtraExercise()
{
    List().removeLast();
}

} // namespace exercises

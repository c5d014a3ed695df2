#pragma once

#include <QList>
#include <QString>
#include <functional>

class TPlayerFile;
class TTargetRanges;
struct TWorksheetItem;

// One exercise as the modules around its own rules and screen see it: the menu, the album,
// «Мои успехи», the worksheets and the players' files. The list of them is the one place that
// says which exercises there are and in what order; a new exercise is an entry there, its rules,
// its screen and its content files.
struct TExercise
{
    // What a game's result counts.
    enum class TResult
    {
        Seconds, // the time the round took
        Score,   // numbers found, examples solved
    };
    // How its problems stand on a sheet of paper.
    enum class TSheet
    {
        Rows,        // a row of numbers with a target, in two columns, a long row alone
        DigitTables, // a set of digits and the table of 1 to 100, two a page
        Examples,    // an example with a line for its answer
    };
    // A maker of one problem after another at a level.
    using TSheetMaker =
        std::function<std::function<TWorksheetItem()>(int level, const TTargetRanges& ranges)>;

    // Kept in players' files and in the album's counters: an exercise keeps its number for good.
    int number = 0;
    // "task1": its command and buttons, its structure and constants files, its page, its chart.
    QString id;
    QString title; // as the menu shows it
    int minLevel = 1;
    int maxLevel = 1;
    // The word for a level in its three forms: "2 числа", "5 чисел"; or one word before the
    // number: "скорость 4".
    QString levelOne;
    QString levelFew;
    QString levelMany;
    bool levelWordFirst = false;
    TResult result = TResult::Score;

    // On worksheets: what the child is to do, how the problems stand, whether their targets come
    // from the ranges of the screen's constants file, and the maker of the problems.
    QString sheetTask;
    TSheet sheet = TSheet::Rows;
    bool sheetRanges = false;
    TSheetMaker sheetMaker;

    // In «Мои успехи»: the colour of its bars on paper; whether its games name the numbers the
    // child found and missed; the best result of a level as the exercise keeps it, empty for
    // none; without one, the shortest round with a right answer is its record.
    QString chartColour;
    bool hardNumbers = false;
    std::function<QString(TPlayerFile& file, int level)> record;

    // Whether the sticker for playing every exercise («Четыре дороги») asks for this one. The
    // sticker's name and rule speak of the four first exercises: a later one is not asked for,
    // so a child who earned it keeps it and one who has not needs no more than the four.
    bool allRoads = false;

    // "3 числа", "скорость 4".
    QString levelText(int level) const;
    bool resultIsSeconds() const { return result == TResult::Seconds; }
};

namespace exercises {

// An exercise's number is 1 to this: each has a bit in a mask of exercises.
inline constexpr int MaxNumber = 30;

// In their order.
const QList<TExercise>& All();
// The exercise of that number or id; null for none.
const TExercise* Find(int number);
const TExercise* Find(const QString& id);
// The title of that exercise; empty for none.
QString Title(int number);
// The bits (number - 1) of the exercises the sticker for playing every one asks for.
int AllRoadsMask();
// The bits of every exercise.
int AllMask();

// While it lives, the list holds one more exercise at its end: how a test shows what a new
// exercise takes.
class TExtraExercise
{
public:
    explicit TExtraExercise(TExercise exercise);
    ~TExtraExercise();
    TExtraExercise(const TExtraExercise&) = delete;
    TExtraExercise& operator=(const TExtraExercise&) = delete;
};

} // namespace exercises

#pragma once

#include "uExercises.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class ISettings;

// The sticker album's rules: what the exercises tell, the counters kept from it and the twenty
// stickers a child can earn with them, once each.

// One thing the child did that a sticker may reward.
struct TStickerEvent
{
    enum class TKind
    {
        Answer,    // a checked answer of the child's own: right or wrong
        Round,     // a game of exercise 3 or 4 as it stands now, or as it ended
        Record,    // a record beaten: one set before, on another day or game, is bettered
        Worksheet, // a sheet of problems printed or written to a file
    };

    TKind kind = TKind::Answer;
    int exercise = 0; // its number (TExercise)
    int level = 0;    // the exercise's level as its slider shows it
    bool right = false;
    // A round: what the child found or solved by themselves, the mistakes (wrong clicks in
    // exercise 3, fallen examples in exercise 4), whether help was asked, whether every
    // number has been found and whether the game has ended (nothing more can happen in it).
    int solved = 0;
    int mistakes = 0;
    bool helped = false;
    bool complete = false;
    bool over = false;
    QDateTime when; // local time of the event

    static TStickerEvent Answer(int exercise, int level, bool right);
    static TStickerEvent Round(int exercise, int level, int solved, int mistakes, bool helped,
                               bool complete);
    // The game as it ended.
    static TStickerEvent GameOver(int exercise, int level, int solved, int mistakes, bool helped);
    static TStickerEvent Record(int exercise, int level);
    static TStickerEvent Worksheet();
};

// What the rules count over the days, kept with the stickers.
struct TStickerCounters
{
    static constexpr int Limit = 1000000000; // no count grows past it

    int total = 0;     // right answers of the child's own in all exercises
    int exercises = 0; // bit e - 1 is set once exercise e had a right answer
    // Right answers in a row, by the exercise's number.
    std::array<int, exercises::MaxNumber + 1> streak{};
    QDate lastDay;  // the last day with a right answer
    int dayRun = 0; // days in a row up to lastDay

    // Counts the event in: a right answer adds to the total, its exercise's streak and the
    // days; a wrong one ends its exercise's streak.
    void apply(const TStickerEvent& event);
    bool operator==(const TStickerCounters&) const = default;
};

// One sticker: its id (the name of its pictures), its name and the rule shown under it, and
// whether an event, with the counters already counting it, earns it.
struct TSticker
{
    QString id;
    QString name;
    QString rule;
    std::function<bool(const TStickerEvent&, const TStickerCounters&)> earns;
};

namespace stickers {
// An exercise's hardest level (its last); 0 for no such exercise.
int TopLevel(int exercise);
// Answers in a row for the "ten" stickers, found or solved numbers in one game, and the hours of
// the morning (from 5 to 9 o'clock: earlier is the night).
constexpr int InARow = 10;
constexpr int CleanRound = 10;
constexpr int NothingFell = 10;
constexpr int TwentyCaught = 20;
constexpr int Hundred = 100;
constexpr int FiveHundred = 500;
constexpr int DaysInARow = 3;
constexpr int MorningFrom = 5;
constexpr int MorningUntil = 9;
} // namespace stickers

// The twenty stickers in the album's order.
const QList<TSticker>& Stickers();
// The sticker with that id; null for none.
const TSticker* FindSticker(const QString& id);
// Its picture in the archive: "dat\stickers\<id>.png", grey while not earned, small for the
// strip ("<id>_small.png", "<id>_small_grey.png").
QString StickerPicture(const QString& id, bool earned, bool small);
// The sticker a picture file shows ("…/first_signs_grey.png" is "first_signs"); empty for none.
QString StickerOfPicture(const QString& file);

// What a screen tells the album. Each call answers with the ids of the stickers it earned, in
// the album's order (mostly none).
class IStickerEvents
{
public:
    virtual ~IStickerEvents() = default;
    virtual QStringList Report(const TStickerEvent& event) = 0;

    QStringList Answered(int exercise, int level, bool right)
    {
        return Report(TStickerEvent::Answer(exercise, level, right));
    }
    QStringList RoundChanged(int exercise, int level, int solved, int mistakes, bool helped,
                             bool complete)
    {
        return Report(TStickerEvent::Round(exercise, level, solved, mistakes, helped, complete));
    }
    QStringList RecordBeaten(int exercise, int level)
    {
        return Report(TStickerEvent::Record(exercise, level));
    }
    QStringList WorksheetDone() { return Report(TStickerEvent::Worksheet()); }
};

// The stickers earned and the counters, read from the user's settings (or a player's file, through
// the same interface) once and written there whenever they change. What cannot be read there is
// ignored.
class TStickerBook : public IStickerEvents
{
public:
    static QString DefaultGroup() { return QStringLiteral("Software\\Trainer\\Stickers"); }

    // Without a store the book lives in the settings installed at the time of each call.
    explicit TStickerBook(QString group = DefaultGroup(), ISettings* store = nullptr);

    // The event gets the clock's time when it has none.
    QStringList Report(const TStickerEvent& event) override;

    bool earned(const QString& id) const { return m_earned.contains(id); }
    // The day it was earned; null when it was not.
    QDate earnedOn(const QString& id) const { return m_earned.value(id); }
    // In the album's order.
    QStringList earnedIds() const;
    int earnedCount() const { return int(m_earned.size()); }
    const TStickerCounters& counters() const { return m_counters; }
    // Reads the settings again (another run or a test changed them).
    void load();

private:
    void save(const TStickerCounters& before) const;
    ISettings& store() const;

    QString m_group;
    ISettings* m_store;
    QHash<QString, QDate> m_earned;
    TStickerCounters m_counters;
};

// Which checks of one problem of exercise 1 or 2 count for the stickers: every wrong verdict
// until it is solved, the first right one if no help was asked for it, nothing after that.
class TProblemAnswers
{
public:
    void newProblem()
    {
        m_helped = false;
        m_done = false;
    }
    void helped() { m_helped = true; }
    bool wasHelped() const { return m_helped; }
    // The verdict to report, if any.
    std::optional<bool> verdict(bool right);

private:
    bool m_helped = false;
    bool m_done = false;
};

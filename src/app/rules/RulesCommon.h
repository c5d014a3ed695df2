#pragma once

#include "uRational.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// A text the screen takes from its constants: the constant's name, the argument for its one
// "%d" or "%s" (empty when it has none) and the name of the colour constant to show it in
// (empty when the colour stays as it is).
struct TConstText
{
    QString name;
    QString arg;
    QString colour;

    // The constant's format text with the argument put in.
    QString apply(const QString& format) const;
    bool operator==(const TConstText&) const = default;
};

// Receives the expressions the exercises log when started with "/info".
using TLogWriter = std::function<void(const QString&)>;

// Fills the "%s" and "%d" of a format one after another with args (a missing one with nothing);
// "%%" is a percent sign.
QString FillArgs(const QString& format, const QStringList& args);

// The exercise's title as the menu shows it ("Поставь знаки"); empty for no such exercise.
QString ExerciseTitle(int exercise);
// 0 "+", 1 "-", 2 "*", 3 "/"; any other code gives an empty text.
QString SignText(int code);
// True when the first argument after the program name, trimmed and lower-cased, is "/info".
bool IsInfoOption(const QStringList& arguments);

// An expression as a Russian school writes it, for the child's eyes only: "·" for "*", ":" for
// "/" and the real minus sign "−" for "-". The evaluator keeps reading the program's own signs.
QString SchoolSigns(const QString& expression);

// A value as the child reads it, the same on every screen: a whole number as it is, with the
// school's minus; a value of at most two decimals written out ("7,5"); any other one rounded to
// two decimals after "примерно", or "почти 0" when that rounds to nothing.
QString ValueText(const TRational& value);

// The targets one level's problems may have, both ends included.
struct TTargetRange
{
    std::int64_t minimum = 1;
    std::int64_t maximum = 100;

    bool contains(std::int64_t value) const { return value >= minimum && value <= maximum; }
    // How far value lies outside; 0 inside.
    std::int64_t distance(std::int64_t value) const;
    bool operator==(const TTargetRange&) const = default;
};

// The target ranges of an exercise's levels (the count of its numbers), which a teacher sets in
// the exercise's constants file with lines such as "targets_3=1-100". A level without a line,
// or with one that is no range, keeps its default: at most 100 up to four numbers, at most
// 1000 from five.
class TTargetRanges
{
public:
    static constexpr int MaxLevel = 6;
    static constexpr std::int64_t Largest = 1000000;

    TTargetRanges();
    TTargetRange of(int level) const;
    void set(int level, TTargetRange range);
    bool operator==(const TTargetRanges&) const = default;

    // constant gives the text of a constant by its name; a line that is no range is logged.
    static TTargetRanges Read(const std::function<QString(const QString&)>& constant);
    // The same from the lines of a constants file ("name=value").
    static TTargetRanges FromLines(const QStringList& lines);
    // "1-100" (blanks allowed, "–" for "-"); false for anything else, for a minimum below 1,
    // a maximum below the minimum or above Largest.
    static bool Parse(const QString& text, TTargetRange& range);
    // The name of a level's line: "targets_3".
    static QString Key(int level);

private:
    std::array<TTargetRange, MaxLevel + 1> m_ranges;
};

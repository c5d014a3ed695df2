#pragma once

#include <QString>
#include <QStringList>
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

// The exercise's title as the menu shows it (1 "Поставь знаки" … 4 "Счёт в уме"); empty for
// another number.
QString ExerciseTitle(int exercise);
// 0 "+", 1 "-", 2 "*", 3 "/"; any other code gives an empty text.
QString SignText(int code);
// Seeds the shared random generator from the clock, as every problem generator does first.
void SeedFromClock();
// True when the first argument after the program name, trimmed and lower-cased, is "/info".
bool IsInfoOption(const QStringList& arguments);

// An expression as a Russian school writes it, for the child's eyes only: "·" for "*", ":" for
// "/" and the real minus sign "−" for "-". The evaluator keeps reading the program's own signs.
QString SchoolSigns(const QString& expression);

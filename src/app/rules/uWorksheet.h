#pragma once

#include "RulesCommon.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A printed sheet of one exercise: problems made by the exercise's own rules, and their answers.
struct TWorksheetItem
{
    QString problem; // as the child reads it, with the school's signs
    QString answer;
    // Exercise 3: the digit set, and every number it makes with one expression each.
    QStringList digits{};
    QList<QPair<int, QString>> numbers{};
};

struct TWorksheet
{
    int exercise = 1;
    int level = 1;
    QString title; // the exercise's name
    QString task;  // what the child is to do
    QList<TWorksheetItem> items;
};

namespace worksheet {

inline constexpr int MaxCount = 100;

// The levels an exercise's sheet has (those of its screen's slider); false for no such exercise.
bool LevelRange(int exercise, int& minimum, int& maximum);
// The makers of the exercises' problems at a level.
std::function<TWorksheetItem()> SignProblems(int level, const TTargetRanges& ranges);
std::function<TWorksheetItem()> BracketProblems(int level, const TTargetRanges& ranges);
std::function<TWorksheetItem()> DigitProblems(int level, const TTargetRanges& ranges);
std::function<TWorksheetItem()> ExampleProblems(int level, const TTargetRanges& ranges);
// Empty when the request is sound, else what is wrong with it, for the teacher.
QString CheckRequest(int exercise, int level, int count);
// The constants file of an exercise's screen, which holds the target ranges of the exercises
// whose sheets take them.
QString ConstantsFile(int exercise);
// count different problems where the level has that many; none when the request is not sound.
// Problems of exercises 1 and 2 have their targets in ranges, those of the exercise's screen.
std::optional<TWorksheet> Make(int exercise, int level, int count,
                               const TTargetRanges& ranges = TTargetRanges());

} // namespace worksheet

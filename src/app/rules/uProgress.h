#pragma once

#include "uPlayers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What «Мои успехи» counts from one player's games: the charts, the records, the numbers of
// exercise 3 the child misses most and the rows of the recent games. Games are oldest first,
// as the player's file keeps them.
namespace progress {

constexpr int LastCount = 10;   // games in the chart of results
constexpr int DayCount = 14;    // days in the chart of right answers, today the last
constexpr int HardCount = 3;    // numbers named as the hardest
constexpr int RecentCount = 50; // rows of the grid of games

// The level as its exercise counts it: "3 числа", "2 цифры", "скорость 4".
QString LevelText(int exercise, int level);
// The seconds as a clock ("01:05") for an exercise that counts them, else the score.
QString ResultText(const TGameRecord& game);
// "1 пример", "3 примера", "5 примеров": the form that goes with n.
QString Plural(int n, const QString& one, const QString& few, const QString& many);

// One bar of a chart.
struct TBar
{
    QString caption;
    int value = 0;
    bool operator==(const TBar&) const = default;
};
// The chart's lines, "caption=number".
QStringList ChartLines(const QList<TBar>& bars);

// The last count games of the exercise, oldest first.
QList<TGameRecord> LastGames(const QList<TGameRecord>& games, int exercise, int count = LastCount);
// One bar per game of LastGames: its day and time ("21.12 14:05") and its result.
QList<TBar> ResultBars(const QList<TGameRecord>& games, int exercise);
// One bar per day of the count days that end with today, oldest first: the day ("21.12") and
// the right answers of the exercise's games that ended on it (local time).
QList<TBar> DayBars(const QList<TGameRecord>& games, int exercise, const QDate& today,
                    int count = DayCount);

// How often a number of exercise 3's table was found of the games it could be made in.
struct TNumberStat
{
    int number = 0;
    int found = 0;
    int offered = 0;
    bool operator==(const TNumberStat&) const = default;
};
// The numbers found least often, at most count: only numbers that could be made and were
// missed at least once; the smallest share found first, then the one offered more often.
QList<TNumberStat> HardNumbers(const QList<TGameRecord>& games, int count = HardCount);

// The grid of games: its header and a row per game, newest first, at most count.
QStringList GridHeader();
QList<QStringList> GridRows(const QList<TGameRecord>& games, int count = RecentCount);

// The best result at one level.
struct TRecordLine
{
    int exercise = 0;
    int level = 0;
    QString text; // "00:12", "14 примеров"
    bool operator==(const TRecordLine&) const = default;
};
// Every level with a record, by exercise and level: the records an exercise keeps in the
// player's file, or for one that keeps none the shortest game that had a right answer.
QList<TRecordLine> Records(TPlayerFile& file);

} // namespace progress

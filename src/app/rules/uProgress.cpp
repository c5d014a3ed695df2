/*
 * Turns a player's games into what a screen can draw: captioned bars, ranked numbers, rows of text
 * and lines of records. The functions keep no state between calls and rely on the games standing
 * oldest first, so those that want the latest walk the list from its end. The exercise number of a
 * game decides how its level reads and whether its numbers are ranked.
 */
#include "uProgress.h"

#include "uExercises.h"
#include "uTask3Rules.h"

#include <QMap>
#include <algorithm>

namespace progress {

namespace {

QDate LocalDay(const QDateTime& when)
{
    return when.toLocalTime().date();
}

} // namespace

QString Plural(int n, const QString& one, const QString& few, const QString& many)
{
    // The last two digits are tested before the last one, as 11 to 14 take the form for many: 21
    // gives one, 112 and 0 give many. A negative n leaves negative remainders and also gets many.
    const int tens = n % 100, units = n % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    if (units == 1)
        return one;
    if (units >= 2 && units <= 4)
        return few;
    return many;
}

QString LevelText(int exercise, int level)
{
    const TExercise* found = exercises::Find(exercise);
    return found ? found->levelText(level) : QString::number(level);
}

QString ResultText(const TGameRecord& game)
{
    return TGameRecord::ResultIsSeconds(game.exercise) ? ClockText(game.result)
                                                       : QString::number(game.result);
}

QStringList ChartLines(const QList<TBar>& bars)
{
    QStringList lines;
    for (const TBar& bar : bars) {
        // A caption never holds the separator of its line.
        QString caption = bar.caption;
        caption.replace(u'=', u'-');
        lines << caption + u'=' + QString::number(bar.value);
    }
    return lines;
}

QList<TGameRecord> LastGames(const QList<TGameRecord>& games, int exercise, int count)
{
    QList<TGameRecord> last;
    // The walk stops once count games are found, and prepending restores the oldest-first order. A
    // count of 0 or less gives an empty list.
    for (auto it = games.crbegin(); it != games.crend() && last.size() < count; ++it) {
        if (it->exercise == exercise)
            last.prepend(*it);
    }
    return last;
}

QList<TBar> ResultBars(const QList<TGameRecord>& games, int exercise)
{
    QList<TBar> bars;
    for (const TGameRecord& game : LastGames(games, exercise))
        bars.append({game.when.toLocalTime().toString(QStringLiteral("dd.MM HH:mm")), game.result});
    return bars;
}

QList<TBar> DayBars(const QList<TGameRecord>& games, int exercise, const QDate& today, int count)
{
    // Today is one of the count days: with 14 days and today the 21st, the first bar is the 8th.
    const QDate first = today.addDays(1 - count);
    QList<TBar> bars;
    // Each day gets its bar before games are counted, so an idle day shows 0 and a bar's index is
    // its distance in days from first.
    for (int i = 0; i < count; ++i)
        bars.append({first.addDays(i).toString(QStringLiteral("dd.MM")), 0});
    for (const TGameRecord& game : games) {
        if (game.exercise != exercise)
            continue;
        const qint64 index = first.daysTo(LocalDay(game.when));
        // Drops games before the first day and also those dated after today.
        if (index < 0 || index >= count)
            continue;
        // Counts are clamped where they are read; a sum of many stays within an int.
        TBar& bar = bars[index];
        bar.value = int(std::min<qint64>(qint64(bar.value) + game.right, TGameRecord::Limit));
    }
    return bars;
}

QList<TNumberStat> HardNumbers(const QList<TGameRecord>& games, int count)
{
    QMap<int, TNumberStat> stats;
    for (const TGameRecord& game : games) {
        const TExercise* exercise = exercises::Find(game.exercise);
        if (!exercise || !exercise->hardNumbers)
            continue;
        // A found number could also be made, so it raises both counts; a missed one raises offered
        // alone. Found in one game and missed in another gives 1 of 2.
        for (int n : game.found) {
            TNumberStat& s = stats[n];
            s.number = n;
            ++s.found;
            ++s.offered;
        }
        for (int n : game.missed) {
            TNumberStat& s = stats[n];
            s.number = n;
            ++s.offered;
        }
    }
    QList<TNumberStat> hard;
    for (const TNumberStat& s : std::as_const(stats)) {
        if (s.found < s.offered)
            hard.append(s);
    }
    // 1 of 4 goes before 2 of 6, as 1*6 is less than 2*4; 0 of 5 goes before 0 of 2, as both
    // products are 0. Full ties keep the map's ascending order of numbers, because the sort is
    // stable.
    std::stable_sort(hard.begin(), hard.end(), [](const TNumberStat& a, const TNumberStat& b) {
        // found/offered compared without division
        const qint64 left = qint64(a.found) * b.offered, right = qint64(b.found) * a.offered;
        if (left != right)
            return left < right;
        return a.offered > b.offered;
    });
    if (hard.size() > count)
        hard.resize(std::max(count, 0));
    return hard;
}

QStringList GridHeader()
{
    return {QStringLiteral("Когда"), QStringLiteral("Задание"), QStringLiteral("Уровень"),
            QStringLiteral("Верно"), QStringLiteral("Ошибки"),  QStringLiteral("Время или счёт")};
}

QList<QStringList> GridRows(const QList<TGameRecord>& games, int count)
{
    QList<QStringList> rows;
    for (auto it = games.crbegin(); it != games.crend() && rows.size() < count; ++it) {
        rows.append({it->when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                     ExerciseTitle(it->exercise), LevelText(it->exercise, it->level),
                     QString::number(it->right), QString::number(it->wrong), ResultText(*it)});
    }
    return rows;
}

QList<TRecordLine> Records(TPlayerFile& file)
{
    QList<TRecordLine> lines;
    for (const TExercise& exercise : exercises::All()) {
        if (exercise.record) {
            // The records as the exercise shows them.
            for (int level = exercise.minLevel; level <= exercise.maxLevel; ++level) {
                const QString text = exercise.record(file, level);
                if (!text.isEmpty())
                    lines.append({exercise.number, level, text});
            }
            continue;
        }
        // An exercise that keeps no records of its own: the shortest game with a right answer.
        QMap<int, int> best;
        for (const TGameRecord& game : file.games()) {
            // A round solved with help has right 0, so it sets no record here.
            if (game.exercise != exercise.number || game.right <= 0)
                continue;
            auto it = best.find(game.level);
            if (it == best.end() || game.result < *it)
                best.insert(game.level, game.result);
        }
        // The map is keyed by level, so the lines come out in ascending levels.
        for (auto it = best.cbegin(); it != best.cend(); ++it)
            lines.append({exercise.number, it.key(), ClockText(*it)});
    }
    return lines;
}

} // namespace progress

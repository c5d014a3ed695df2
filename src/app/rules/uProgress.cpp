#include "uProgress.h"

#include "uGame4Model.h"
#include "uTask3Rules.h"

#include <QMap>
#include <algorithm>

namespace progress {

namespace {

// The speeds of exercise 4.
constexpr int MinSpeed = 1;
constexpr int MaxSpeed = 5;

QDate LocalDay(const QDateTime& when)
{
    return when.toLocalTime().date();
}

} // namespace

QString Plural(int n, const QString& one, const QString& few, const QString& many)
{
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
    const QString n = QString::number(level);
    switch (exercise) {
    case 1:
    case 2:
        return n + u' ' +
               Plural(level, QStringLiteral("число"), QStringLiteral("числа"),
                      QStringLiteral("чисел"));
    case 3:
        return n + u' ' +
               Plural(level, QStringLiteral("цифра"), QStringLiteral("цифры"),
                      QStringLiteral("цифр"));
    case 4:
        return QStringLiteral("скорость ") + n;
    default:
        return n;
    }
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
    const QDate first = today.addDays(1 - count);
    QList<TBar> bars;
    for (int i = 0; i < count; ++i)
        bars.append({first.addDays(i).toString(QStringLiteral("dd.MM")), 0});
    for (const TGameRecord& game : games) {
        if (game.exercise != exercise)
            continue;
        const qint64 index = first.daysTo(LocalDay(game.when));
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
        if (game.exercise != 3)
            continue;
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
    // Exercises 1 and 2 keep no records of their own: the shortest game with a right answer.
    for (int exercise : {1, 2}) {
        QMap<int, int> best;
        for (const TGameRecord& game : file.games()) {
            if (game.exercise != exercise || game.right <= 0)
                continue;
            auto it = best.find(game.level);
            if (it == best.end() || game.result < *it)
                best.insert(game.level, game.result);
        }
        for (auto it = best.cbegin(); it != best.cend(); ++it)
            lines.append({exercise, it.key(), ClockText(*it)});
    }
    // Exercises 3 and 4: the records as the exercises show them.
    TTask3Rules task3;
    task3.setRecordStore(&file);
    for (int level = TTask3Rules::MinLevel; level <= TTask3Rules::MaxLevel; ++level) {
        task3.setLevel(level);
        const TConstText text = task3.recordText();
        if (!text.arg.isEmpty())
            lines.append({3, level, QStringLiteral("все числа за ") + text.arg});
    }
    TGame4Record task4;
    task4.setStore(&file);
    for (int level = MinSpeed; level <= MaxSpeed; ++level) {
        task4.start(level);
        const TConstText text = task4.text();
        if (!text.arg.isEmpty())
            lines.append({4, level,
                          text.arg + u' ' +
                              Plural(text.arg.toInt(), QStringLiteral("пример"),
                                     QStringLiteral("примера"), QStringLiteral("примеров"))});
    }
    return lines;
}

} // namespace progress

/*
 * Fills the texts an exercise shows, words its values and signs for the child, and holds the
 * target range of each level. Both ways of filling a format end in one scanner and differ only in
 * what happens to a placeholder without an argument. Target ranges start from the constructor's
 * defaults; the lines of a constants file are then looked up by level name, parsed and set one by
 * one, so a bad line costs only its own level.
 */
#include "RulesCommon.h"

#include "Convert.h"
#include "Log.h"
#include "Platform.h"
#include "uExercises.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// "%%" is a percent sign; each "%d" or "%s" takes the next argument. Past the last one a
// placeholder is left as written when keepRest is set, else it gives nothing.
QString Fill(const QString& format, const QStringList& args, bool keepRest)
{
    QString out;
    out.reserve(format.size());
    qsizetype used = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size()) {
            const QChar next = format.at(i + 1);
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            // Past the last argument, keepRest lets the placeholder fall through to the plain copy
            // below; without it value() gives an empty string. "%d of %d" with the one argument 3
            // becomes "3 of %d" or "3 of ".
            if ((next == u'd' || next == u's') && (!keepRest || used < args.size())) {
                out += args.value(used++);
                ++i;
                continue;
            }
        }
        // A percent sign at the end or before any other character also lands here, so "50%" stays
        // as it is.
        out += c;
    }
    return out;
}

} // namespace

QString FillArgs(const QString& format, const QStringList& args)
{
    return Fill(format, args, false);
}

// A constant takes one argument: only its first placeholder is filled.
QString TConstText::apply(const QString& format) const
{
    // The list holds arg even when it is empty, so the first placeholder then vanishes instead of
    // staying in the text.
    return Fill(format, {arg}, true);
}

QString ExerciseTitle(int exercise)
{
    return exercises::Title(exercise);
}

QString SignText(int code)
{
    static const char* const signs[] = {"+", "-", "*", "/"};
    return code >= 0 && code < 4 ? QString::fromLatin1(signs[code]) : QString();
}

bool IsInfoOption(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1).trimmed().toLower() == u"/info";
}

QString SchoolSigns(const QString& expression)
{
    QString text = expression;
    for (QChar& c : text) {
        if (c == QLatin1Char('*'))
            c = QChar(0x00B7);
        else if (c == QLatin1Char('/'))
            c = QLatin1Char(':');
        else if (c == QLatin1Char('-'))
            c = QChar(0x2212);
    }
    return text;
}

QString ValueText(const TRational& value)
{
    if (!value.isValid())
        return QStringLiteral("очень большое число");
    // The sign is taken off first, because the whole part of -1/3 is 0 and would lose it.
    const QString minus = value.numerator() < 0 ? QString(QChar(0x2212)) : QString();
    const std::uint64_t num = value.numerator() < 0 ? std::uint64_t(-value.numerator())
                                                    : std::uint64_t(value.numerator());
    const auto den = std::uint64_t(value.denominator());
    std::uint64_t whole = num / den;
    const std::uint64_t rest = num % den;
    // Hundredths: exact when the denominator divides 100, else rounded.
    const bool exact = 100 % den == 0;
    // 3/4 is exact: 3 * (100 / 4) = 75. 2/3 is rounded: 66.67 becomes 67.
    std::uint64_t hundredths =
        exact ? rest * (100 / den) : std::uint64_t(std::llround((long double)rest * 100 / den));
    // Rounding can fill up the whole: 999/1000 gives 99.9, so 100 hundredths, and is carried over
    // to 1.
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    // 1/300 rounds to 0 hundredths; the minus is dropped here too.
    if (!exact && whole == 0 && hundredths == 0)
        return QStringLiteral("почти 0");
    QString text = minus + QString::number(whole);
    if (hundredths != 0) {
        // The padding keeps 1/20 as "05"; the final zero goes, so 1/2 turns from "50" into "5".
        QString digits = QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(u'0'))
            digits.chop(1);
        text += DecimalSeparator() + digits;
    }
    return exact ? text : QStringLiteral("примерно ") + text;
}

std::int64_t TTargetRange::distance(std::int64_t value) const
{
    return value < minimum ? minimum - value : value > maximum ? value - maximum : 0;
}

TTargetRanges::TTargetRanges()
{
    // Levels 0 to 4 keep the 100 from the struct; the index is the level itself.
    for (int level = 5; level <= MaxLevel; ++level)
        m_ranges[size_t(level)].maximum = 1000;
}

TTargetRange TTargetRanges::of(int level) const
{
    // Level 9 reads the range of level 6 and a negative one that of level 0, while set() ignores
    // such levels.
    return m_ranges[size_t(std::clamp(level, 0, MaxLevel))];
}

void TTargetRanges::set(int level, TTargetRange range)
{
    if (level >= 0 && level <= MaxLevel)
        m_ranges[size_t(level)] = range;
}

QString TTargetRanges::Key(int level)
{
    return QStringLiteral("targets_%1").arg(level);
}

bool TTargetRanges::Parse(const QString& text, TTargetRange& range)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    compact.replace(QChar(0x2013), u'-').replace(QChar(0x2212), u'-');
    const QStringList ends = compact.split(u'-');
    // A minus sign counts as a dash, so "-5-10" splits into three parts and is refused, as is a
    // lone "100".
    if (ends.size() != 2)
        return false;
    bool minOk = false, maxOk = false;
    const qint64 minimum = ends.at(0).toLongLong(&minOk);
    const qint64 maximum = ends.at(1).toLongLong(&maxOk);
    if (!minOk || !maxOk || minimum < 1 || maximum < minimum || maximum > Largest)
        return false;
    // Written only after every check, so a refused text leaves the caller's range as it was.
    range = {minimum, maximum};
    return true;
}

TTargetRanges TTargetRanges::Read(const std::function<QString(const QString&)>& constant)
{
    TTargetRanges ranges;
    for (int level = 1; level <= MaxLevel; ++level) {
        const QString text = constant(Key(level));
        // A missing or blank constant keeps the default without a log line.
        if (text.trimmed().isEmpty())
            continue;
        TTargetRange range;
        if (Parse(text, range))
            ranges.set(level, range);
        else
            WriteLog(QStringLiteral("%1=%2 is no range such as 1-100 (from 1 to %3); %4-%5 is used")
                         .arg(Key(level), text)
                         .arg(Largest)
                         .arg(ranges.of(level).minimum)
                         .arg(ranges.of(level).maximum));
    }
    return ranges;
}

TTargetRanges TTargetRanges::FromLines(const QStringList& lines)
{
    // Looked up as a screen looks up its constants: the first line of the name counts.
    return Read([&lines](const QString& name) {
        // The first line with the name ends the search even when its value is no range; a later
        // one is not tried.
        for (QString line : lines) {
            line.remove(u'\r');
            const qsizetype eq = line.indexOf(u'=');
            if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1);
        }
        return QString();
    });
}

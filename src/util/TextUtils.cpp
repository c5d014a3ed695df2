/*
 * Cuts, searches and fills strings. SplitFirst, SplitLast and CutChars consume their input,
 * leaving the rest in text and the piece in the other argument, so repeated calls walk through a
 * string, as StarPart does; the two arguments must be different strings. LastPos counts from 1 and
 * returns 0 for no match, while FindInList counts from 0 and returns -1.
 */
#include "TextUtils.h"

void SplitFirst(QString& text, const QString& separator, QString& head)
{
    // An empty separator counts as not found; it would otherwise match at 0 each time and a
    // caller's loop would never end.
    const qsizetype pos = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (pos < 0) {
        head = text;
        text.clear();
        return;
    }
    head = text.left(pos);
    text = text.mid(pos + separator.size());
}

void SplitLast(QString& text, const QString& separator, QString& tail)
{
    // This is the position of the match's last character: 4 for "a b c" at " ".
    const int last = LastPos(separator, text);
    if (last == 0) {
        tail = text;
        text.clear();
        return;
    }
    // The tail keeps the separator's last character: "a b c" at " " leaves "a b" and " c".
    tail = text.mid(last - 1);
    text.truncate(last - separator.size());
}

int LastPos(const QString& sub, const QString& text)
{
    const int subLength = int(sub.size());
    const int textLength = int(text.size());
    if (subLength == 0 || subLength > textLength)
        return 0;
    // Start positions (from 1) run from the rightmost one down to subLength + 1 only, so an
    // occurrence within the first subLength characters is missed unless it is the rightmost.
    const int rightmost = textLength - subLength + 1;
    // For "ab" in "xxabx" the search tries start 4, then 3, and returns 4, the position of the
    // "b".
    for (int start = rightmost; start == rightmost || start > subLength; --start) {
        if (QStringView(text).mid(start - 1, subLength) == sub)
            return start + subLength - 1;
    }
    return 0;
}

QString TextBefore(const QString& text, const QString& separator)
{
    const qsizetype pos = separator.isEmpty() ? -1 : text.indexOf(separator);
    return pos < 0 ? text : text.left(pos);
}

void CutChars(int count, QString& text, QString& head)
{
    if (count > text.size()) {
        head = text;
        text.clear();
        return;
    }
    // A negative count acts as 0: head becomes empty and text keeps everything.
    count = qMax(count, 0);
    head = text.left(count);
    text.remove(0, count);
}

QString CutText(const QString& text, int maxLength)
{
    // A maxLength of 0 means no limit.
    if (maxLength == 0 || maxLength > text.size())
        return text;
    // "one two three" at 8 keeps "one two", then goes back to its last blank and gives "one...".
    // Without a blank the shortened text is returned without dots.
    const QString kept = text.left(qMax(maxLength - 1, 0));
    const qsizetype blank = kept.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return kept;
    return kept.left(blank) + QStringLiteral("...");
}

// Adds one entry per line, even an empty one, and does not clear names first.
void ListNames(const QStringList& list, QStringList& names)
{
    // As a name-value list reads it: a line without "=" has an empty name.
    for (const QString& line : list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        names.append(eq < 0 ? QString() : line.left(eq));
    }
}

int FindInList(const QStringList& list, const QString& text, int start,
               const std::function<void(int)>& progress, bool prefixOnly)
{
    const QString wanted = text.toLower();
    for (int i = qMax(start, 0); i < list.size(); ++i) {
        const QString line = list.at(i).toLower();
        const bool found = prefixOnly ? line.startsWith(wanted) : line.contains(wanted);
        // Reports the number of the line just examined, counted from 1, and does so for the
        // matching line too.
        if (progress)
            progress(i + 1);
        if (found)
            return i;
    }
    return -1;
}

// Parts count from 1: "a*b*c" with 2 gives "b". Past the last part the rest is already empty, so
// the result is too.
QString StarPart(const QString& text, int n)
{
    QString rest = text;
    QString head;
    for (int i = 0; i < n; ++i)
        SplitFirst(rest, QStringLiteral("*"), head);
    return n > 0 ? head : QString();
}

QString InsertParam(const QString& action, const QString& value, bool append)
{
    if (action.isEmpty())
        return QString();
    static const QString word = QStringLiteral("insert");
    QString result = action;
    if (result.contains(word)) {
        result.replace(word, value);
        return result;
    }
    // "run" with "5" becomes "run*5", and so does "run*", as a star already there is not doubled.
    if (append) {
        if (!result.endsWith(QLatin1Char('*')))
            result += QLatin1Char('*');
        result += value;
    }
    return result;
}

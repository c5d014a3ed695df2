/*
 * Splits the raw lines of a section into lower-case keys and their values. Value and Keys search
 * from the end, so the last of several equal names wins. Names are compared through NameOf and
 * SameKey without copying as long as they are ASCII. ClampNumbers and IsTextKey work on a single
 * value and a single key.
 */
#include "skSectionKeys.h"

#include "PakIniFile.h"

namespace {

bool IsAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Key names compare upper-cased, as the INI file compares them.
bool SameKey(QStringView a, bool aAscii, QStringView b, bool bAscii)
{
    if (aAscii && bAscii)
        return a.compare(b, Qt::CaseInsensitive) == 0;
    // Upper-casing can change the length, "ß" becoming "SS", which a character-by-character
    // comparison would miss; hence the copies for non-ASCII names.
    return a.toString().toUpper() == b.toString().toUpper();
}

struct Name
{
    // A view into the line, so the line must outlive it unchanged.
    QStringView text;
    bool hasKey;
    bool ascii;
};

Name NameOf(const QString& line)
{
    // Without "=" the index is -1 and the name is empty with hasKey false; "=5" has an empty name
    // too, but hasKey true.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QStringView text = QStringView(line).left(std::max<qsizetype>(eq, 0));
    return {text, eq >= 0, IsAscii(text)};
}

// The keys every structure file repeats, shared instead of allocated for every object.
QString LowerKey(QStringView name)
{
    static const QString common[] = {
        QStringLiteral("type"),    QStringLiteral("master"),  QStringLiteral("left"),
        QStringLiteral("top"),     QStringLiteral("width"),   QStringLiteral("height"),
        QStringLiteral("caption"), QStringLiteral("action"),  QStringLiteral("hint"),
        QStringLiteral("font"),    QStringLiteral("align"),   QStringLiteral("anchor"),
        QStringLiteral("skin"),    QStringLiteral("visible"),
    };
    // An exact comparison: "Width" misses the table and is lower-cased below, with the same
    // result.
    for (const QString& key : common)
        if (name == key)
            return key;
    return name.toString().toLower();
}

} // namespace

namespace sk::section {

QString Value(const QStringList& lines, QLatin1String key)
{
    const QString wanted(key);
    const bool ascii = IsAscii(wanted);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const Name name = NameOf(lines[i]);
        // The extra 1 skips the "=": for "width=100" the value starts at 6.
        if (name.hasKey && SameKey(name.text, name.ascii, wanted, ascii))
            return lines[i].mid(name.text.size() + 1);
    }
    return QString();
}

std::vector<Key> Keys(const TPakIniFile& ini, const QString& section, const QStringList& lines)
{
    // The search below compares lines in pairs, at most 64 * 64 = 4096 times; longer sections ask
    // the INI file for each name instead.
    constexpr qsizetype scanLimit = 64;
    const qsizetype n = lines.size();
    std::vector<Name> names;
    names.reserve(size_t(n));
    std::vector<Key> keys;
    keys.reserve(size_t(n));
    for (const QString& line : lines) {
        names.push_back(NameOf(line));
        // Each line gets an entry, even one without "=", so keys keeps the order and the repeats
        // of lines. "left=1" and "left=2" both come out as "left" with "2".
        keys.push_back({LowerKey(names.back().text), QString()});
    }
    for (qsizetype i = 0; i < n; ++i) {
        const Name& name = names[size_t(i)];
        if (n > scanLimit) {
            keys[size_t(i)].value = ini.ReadString(section, name.text.toString(), QString());
            continue;
        }
        for (qsizetype j = n - 1; j >= 0; --j) {
            const Name& other = names[size_t(j)];
            if (other.hasKey && SameKey(name.text, name.ascii, other.text, other.ascii)) {
                keys[size_t(i)].value = lines[j].mid(other.text.size() + 1);
                break;
            }
        }
    }
    return keys;
}

// Replaces whole numbers beyond limit in value, in place, and tells whether it changed something.
// With limit 1000, "5,-99999" becomes "5,-1000".
bool ClampNumbers(QString& value, int limit)
{
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Part of a word, a "$" or "#" colour or a fraction.
    auto joins = [&](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('$') || c == QLatin1Char('#') ||
               c == QLatin1Char('.') || c == QLatin1Char('_');
    };
    const QString limitText = QString::number(limit);
    bool clamped = false;
    qsizetype i = 0;
    while (i < value.size()) {
        if (!isDigit(value[i])) {
            ++i;
            continue;
        }
        qsizetype start = i;
        qsizetype end = i;
        while (end < value.size() && isDigit(value[end]))
            ++end;
        // Set before the checks, so that a number left alone is also passed by.
        i = end;
        bool negative = false;
        if (start > 0 &&
            (value[start - 1] == QLatin1Char('-') || value[start - 1] == QLatin1Char('+'))) {
            negative = value[start - 1] == QLatin1Char('-');
            --start;
        }
        if ((start > 0 && joins(value[start - 1])) || (end < value.size() && joins(value[end])))
            continue;
        const QStringView digits = QStringView(value).mid(start, end - start);
        bool ok = false;
        // 18 characters, sign included, always fit a qint64. A longer run is not parsed and counts
        // as out of range.
        const qint64 n = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
        if (ok && n >= -limit && n <= limit)
            continue;
        const QString replacement = negative ? QLatin1Char('-') + limitText : limitText;
        value.replace(start, end - start, replacement);
        // The length may have changed: "5,99999,7" becomes "5,1000,7", and the scan goes on at 6
        // instead of 7.
        i = start + replacement.size();
        clamped = true;
    }
    return clamped;
}

// Expects the key in lower case, as Keys returns it.
bool IsTextKey(const QString& key)
{
    return key == QLatin1String("caption") || key == QLatin1String("hint") ||
           key == QLatin1String("text") || key == QLatin1String("title") ||
           key == QLatin1String("items") || key == QLatin1String("lines");
}

} // namespace sk::section

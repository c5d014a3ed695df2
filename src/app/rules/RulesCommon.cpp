#include "RulesCommon.h"

#include "Platform.h"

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
            if ((next == u'd' || next == u's') && (!keepRest || used < args.size())) {
                out += args.value(used++);
                ++i;
                continue;
            }
        }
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
    return Fill(format, {arg}, true);
}

QString ExerciseTitle(int exercise)
{
    switch (exercise) {
    case 1:
        return QStringLiteral("Поставь знаки");
    case 2:
        return QStringLiteral("Расставь скобки");
    case 3:
        return QStringLiteral("Быстрый счёт");
    case 4:
        return QStringLiteral("Счёт в уме");
    default:
        return {};
    }
}

QString SignText(int code)
{
    static const char* const signs[] = {"+", "-", "*", "/"};
    return code >= 0 && code < 4 ? QString::fromLatin1(signs[code]) : QString();
}

void SeedFromClock()
{
    platform::random().reseed(quint32(platform::clock().now().toMSecsSinceEpoch()));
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

#include "RulesCommon.h"

#include "Platform.h"

QString TConstText::apply(const QString& format) const
{
    QString out;
    out.reserve(format.size() + arg.size());
    bool used = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size()) {
            const QChar next = format.at(i + 1);
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (!used && (next == u'd' || next == u's')) {
                out += arg;
                used = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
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

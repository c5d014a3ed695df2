#include "Convert.h"

#include "Errors.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace {

[[noreturn]] void invalidInteger(const QString& text)
{
    throw TError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

[[noreturn]] void invalidFloat(const QString& text)
{
    throw TError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads the text after skipping blanks at both ends into an ASCII number with "." as the
// separator, ready for from_chars; empty when the text is no number.
std::string floatSyntax(const QString& text, QChar separator)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;

    std::string out;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            out += '-';
        ++i;
    }
    int digits = 0;
    for (; i < end && isDigit(text.at(i)); ++i, ++digits)
        out += char(text.at(i).unicode());
    if (i < end && text.at(i) == separator) {
        out += '.';
        for (++i; i < end && isDigit(text.at(i)); ++i, ++digits)
            out += char(text.at(i).unicode());
    }
    if (digits == 0)
        return {};
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        out += 'e';
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            out += char(text.at(i++).unicode());
        int expDigits = 0;
        for (; i < end && isDigit(text.at(i)); ++i, ++expDigits)
            out += char(text.at(i).unicode());
        if (expDigits == 0)
            return {};
    }
    if (i != end)
        return {};
    return out;
}

} // namespace

int StrToInt(const QString& text)
{
    // Leading blanks, one sign, then decimal digits or "$" / "0x" and hexadecimal digits;
    // nothing may follow.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i == n)
        invalidInteger(text);

    quint64 value = 0;
    for (; i < n; ++i) {
        const int d =
            hex ? hexDigit(text.at(i)) : (isDigit(text.at(i)) ? text.at(i).unicode() - '0' : -1);
        if (d < 0)
            invalidInteger(text);
        value = value * (hex ? 16 : 10) + quint64(d);
        // Hexadecimal texts fill all 32 bits ("$FFFFFFFF" is -1); decimal ones keep the range.
        const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
        if (value > limit)
            invalidInteger(text);
    }
    const auto bits = quint32(value);
    return negative ? int(0u - bits) : int(bits);
}

QChar DecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QString FloatToStr(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // Round to 15 significant digits once; the digits and the decimal exponent decide the form.
    char buffer[64];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string sci(buffer, res.ptr);
    const std::size_t ePos = sci.find('e');
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const bool negative = sci.front() == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (sci[k] != '.')
            digits += sci[k];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar sep = DecimalSeparator();
    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += sep + QString::fromLatin1(digits.substr(1));
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        const auto intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += QString::fromLatin1(digits) +
                   QString(qsizetype(intDigits - digits.size()), QLatin1Char('0'));
        } else {
            out += QString::fromLatin1(digits.substr(0, intDigits)) + sep +
                   QString::fromLatin1(digits.substr(intDigits));
        }
    } else {
        out += QLatin1Char('0') + sep + QString(-exponent - 1, QLatin1Char('0')) +
               QString::fromLatin1(digits);
    }
    return out;
}

bool TryStrToFloat(const QString& text, long double& value)
{
    const std::string syntax = floatSyntax(text, DecimalSeparator());
    if (syntax.empty())
        return false;
    long double parsed = 0;
    const auto res = std::from_chars(syntax.data(), syntax.data() + syntax.size(), parsed);
    if (res.ec != std::errc() || res.ptr != syntax.data() + syntax.size())
        return false;
    value = parsed;
    return true;
}

long double StrToFloat(const QString& text)
{
    long double value = 0;
    if (!TryStrToFloat(text, value))
        invalidFloat(text);
    return value;
}

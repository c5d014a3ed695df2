/*
 * Gives the slow but direct answer for both directions of the floating-point conversion. Printing
 * lets std::to_chars round to 15 significant digits and then lays those digits out by hand.
 * Reading first checks the text against the accepted grammar, rewrites it with "." as separator,
 * and only then hands it to std::from_chars. Both directions take the separator from the system
 * locale on each call, so they follow the same locale.
 */
#pragma once

// The straightforward number conversions through the standard library, kept as the reference
// the fast conversions must match bit for bit.

#include <QLocale>
#include <QString>
#include <charconv>
#include <cmath>
#include <string>

namespace reference {

inline QChar separator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

// Fixed form covers decimal exponents -5 to 14 after rounding; outside that the text is like
// 1.5E20, with no plus sign or padding in the exponent.
inline QString floatToStr(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero ends here too; further down its sign would give "-0".
    if (value == 0)
        return QStringLiteral("0");

    // The longest result, with sign, 15 digits, point and a four-digit exponent, takes 23
    // characters.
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
    // One digit must remain, as digits[0] is read below.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar sep = separator();
    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += sep + QString::fromLatin1(digits.substr(1));
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        // For 3000 the digits are "3" and the exponent 3, so three zeros are added;
        // 12345.6789012346 is split after five digits.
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

inline bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Returns an empty string for text that is not a number. A leading plus is dropped because
// from_chars refuses it.
inline std::string floatSyntax(const QString& text, QChar separator)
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
    // The count spans both sides of the separator, so ".5" and "5." pass while "." fails.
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

inline bool tryStrToFloat(const QString& text, long double& value)
{
    const std::string syntax = floatSyntax(text, separator());
    if (syntax.empty())
        return false;
    // Parsing into a local keeps the caller's value unchanged on failure, including a number out
    // of range.
    long double parsed = 0;
    const auto res = std::from_chars(syntax.data(), syntax.data() + syntax.size(), parsed);
    if (res.ec != std::errc() || res.ptr != syntax.data() + syntax.size())
        return false;
    value = parsed;
    return true;
}

} // namespace reference

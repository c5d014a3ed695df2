#include "Convert.h"

#include "Errors.h"

#include <QLocale>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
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

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The evaluator turns every intermediate value into text and back, so both directions have a
// fast path for the values it meets. They work on the x87 80-bit format and give exactly what
// the standard library gives; every other value, and every other platform, takes the standard
// library path.
constexpr bool kFastPaths = std::numeric_limits<long double>::digits == 64 &&
                            std::numeric_limits<long double>::max_exponent == 16384 &&
                            std::endian::native == std::endian::little;

constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * 10;
    return powers;
}();

// Powers of ten that a 64-bit significand holds exactly (5^27 < 2^64).
constexpr int kMaxExactPow10 = 27;
constexpr long double kPow10L[kMaxExactPow10 + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// |value| = significand * 2^exponent, the integer bit explicit in the significand.
struct Binary
{
    std::uint64_t significand;
    int exponent;
    bool negative;
};

Binary split(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + sizeof significand, sizeof top);
    return {significand, int(top & 0x7FFF) - 16383 - 63, (top & 0x8000) != 0};
}

// Fills the digits of n backwards ending before end; returns where they start.
char16_t* writeBackward(char16_t* end, std::uint64_t n)
{
    do {
        *--end = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

QString fromBuffer(const char16_t* begin, const char16_t* end)
{
    return QString(reinterpret_cast<const QChar*>(begin), qsizetype(end - begin));
}

// A value rounded to at most 15 significant digits: the digits without trailing zeros and the
// decimal exponent of the first one.
struct Rounded
{
    char digits[16];
    int count;
    int exponent;
    bool negative;
};

// The standard library's rounding, which covers every value.
Rounded roundSlow(long double value)
{
    char buffer[64];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    Rounded out{};
    const char* p = buffer;
    out.negative = *p == '-';
    if (out.negative)
        ++p;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            out.digits[out.count++] = *p;
    std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), res.ptr, out.exponent);
    while (out.count > 1 && out.digits[out.count - 1] == '0')
        --out.count;
    return out;
}

// Rounds a value with 1e-5 <= |value| < 1e15 to 15 significant digits in integer arithmetic,
// halves to even like printf. False outside that range.
bool roundFast(const Binary& bits, Rounded& out)
{
    if (bits.exponent >= 0 || bits.exponent < -127 || (bits.significand >> 63) == 0)
        return false;
    const int shift = -bits.exponent;
    // |value| >= 2^(63 - shift); an estimate of its decimal exponent, corrected below.
    int exponent = ((63 - shift) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (exponent < -5 || exponent > 14)
            return false;
        // |value| * 10^(14 - exponent) has 15 digits before the point when the exponent is right.
        const unsigned __int128 scaled =
            static_cast<unsigned __int128>(bits.significand) * kPow10[14 - exponent];
        const unsigned __int128 whole = scaled >> shift;
        if (whole < kPow10[14]) {
            --exponent;
            continue;
        }
        if (whole >= kPow10[15]) {
            ++exponent;
            continue;
        }
        auto n = static_cast<std::uint64_t>(whole);
        const unsigned __int128 rest = scaled - (whole << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (n & 1) != 0))
            ++n;
        if (n == kPow10[15]) {
            n = kPow10[14];
            ++exponent;
        }
        while (n % 10 == 0)
            n /= 10;
        char16_t text[16];
        char16_t* const end = text + 16;
        const char16_t* begin = writeBackward(end, n);
        out.count = int(end - begin);
        for (int k = 0; k < out.count; ++k)
            out.digits[k] = char(begin[k]);
        out.exponent = exponent;
        out.negative = bits.negative;
        return true;
    }
    return false;
}

QString format(const Rounded& r, QChar separator)
{
    const char16_t sep = separator.unicode();
    char16_t buffer[48];
    char16_t* p = buffer;
    if (r.negative)
        *p++ = u'-';
    const auto copy = [&p, &r](int from, int to) {
        for (int k = from; k < to; ++k)
            *p++ = char16_t(r.digits[k]);
    };
    if (r.exponent >= 15 || r.exponent < -5) {
        copy(0, 1);
        if (r.count > 1) {
            *p++ = sep;
            copy(1, r.count);
        }
        *p++ = u'E';
        if (r.exponent < 0)
            *p++ = u'-';
        char16_t digits[8];
        const char16_t* first =
            writeBackward(digits + 8, std::uint64_t(r.exponent < 0 ? -r.exponent : r.exponent));
        while (first < digits + 8)
            *p++ = *first++;
    } else if (r.exponent >= 0) {
        const int intDigits = r.exponent + 1;
        if (r.count <= intDigits) {
            copy(0, r.count);
            for (int k = r.count; k < intDigits; ++k)
                *p++ = u'0';
        } else {
            copy(0, intDigits);
            *p++ = sep;
            copy(intDigits, r.count);
        }
    } else {
        *p++ = u'0';
        *p++ = sep;
        for (int k = 0; k < -r.exponent - 1; ++k)
            *p++ = u'0';
        copy(0, r.count);
    }
    return fromBuffer(buffer, p);
}

// Reads the text after skipping blanks at both ends into an ASCII number with "." as the
// separator, ready for from_chars; empty when the text is no number.
std::string floatSyntax(QStringView text, QChar separator)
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

// from_chars calls a value below the smallest normal one out of range, yet an extended real
// holds it, only with fewer digits; the C library reads it correctly rounded. A text whose value
// is too small even for that, or too large, stays unreadable.
bool readSubnormal(const std::string& syntax, long double& value)
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    if (!c)
        return false;
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold_l(syntax.c_str(), &end, c);
    if (end != syntax.c_str() + syntax.size() || parsed == 0 || !std::isfinite(parsed) ||
        std::fpclassify(parsed) != FP_SUBNORMAL)
        return false;
    value = parsed;
    return true;
}

bool parseSlow(QStringView text, QChar separator, long double& value)
{
    const std::string syntax = floatSyntax(text, separator);
    if (syntax.empty())
        return false;
    long double parsed = 0;
    const auto res = std::from_chars(syntax.data(), syntax.data() + syntax.size(), parsed);
    if (res.ec == std::errc::result_out_of_range)
        return readSubnormal(syntax, value);
    if (res.ec != std::errc() || res.ptr != syntax.data() + syntax.size())
        return false;
    value = parsed;
    return true;
}

enum class Parsed
{
    No,
    Yes,
    Undecided
};

// Checks the syntax and, when the digits fit 64 bits and the power of ten is exact, computes
// the value with one correctly rounded multiplication or division (the x87 unit works in
// extended precision): the same value from_chars gives. Undecided sends the text to the
// standard path.
Parsed parseFast(QStringView text, char16_t separator, long double& value)
{
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    while (p < end && *p == u' ')
        ++p;
    while (end > p && end[-1] == u' ')
        --end;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;
    int digits = 0;
    int scale = 0;
    bool fits = true;
    const auto take = [&](char16_t c) {
        ++digits;
        if (mantissa == 0 && c == u'0')
            return;
        if (significant == 19) {
            fits = false;
            return;
        }
        mantissa = mantissa * 10 + (c - u'0');
        ++significant;
    };
    for (; p < end && isDigit(*p); ++p)
        take(*p);
    if (p < end && *p == separator) {
        for (++p; p < end && isDigit(*p); ++p) {
            take(*p);
            --scale;
        }
    }
    if (digits == 0)
        return Parsed::No;
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == u'+' || *p == u'-')) {
            expNegative = *p == u'-';
            ++p;
        }
        int exponent = 0;
        int expDigits = 0;
        for (; p < end && isDigit(*p); ++p, ++expDigits)
            if (exponent < 100000)
                exponent = exponent * 10 + (*p - u'0');
        if (expDigits == 0)
            return Parsed::No;
        scale += expNegative ? -exponent : exponent;
    }
    if (p != end)
        return Parsed::No;
    if (!fits || scale < -kMaxExactPow10 || scale > kMaxExactPow10)
        return Parsed::Undecided;
    long double magnitude = static_cast<long double>(mantissa);
    if (scale < 0)
        magnitude /= kPow10L[-scale];
    else if (scale > 0)
        magnitude *= kPow10L[scale];
    value = negative ? -magnitude : magnitude;
    return Parsed::Yes;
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
    // The system locale is read from the environment once and does not change while the
    // program runs; looking it up on every conversion was most of their cost.
    static const QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QChar(QLatin1Char('.')) : point.at(0);
    }();
    return separator;
}

QString FloatToStr(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    Rounded rounded{};
    if constexpr (kFastPaths) {
        const Binary bits = split(value);
        // Whole numbers of up to 15 digits are their own text.
        if (bits.exponent < 0 && bits.exponent > -64) {
            const int shift = -bits.exponent;
            if ((bits.significand & ((std::uint64_t(1) << shift) - 1)) == 0) {
                const std::uint64_t n = bits.significand >> shift;
                if (n < kPow10[15]) {
                    char16_t buffer[20];
                    char16_t* const end = buffer + 20;
                    char16_t* begin = writeBackward(end, n);
                    if (bits.negative)
                        *--begin = u'-';
                    return fromBuffer(begin, end);
                }
            }
        }
        if (!roundFast(bits, rounded))
            rounded = roundSlow(value);
    } else {
        rounded = roundSlow(value);
    }
    return format(rounded, DecimalSeparator());
}

bool TryStrToFloat(QStringView text, long double& value)
{
    const QChar separator = DecimalSeparator();
    if constexpr (kFastPaths) {
        switch (parseFast(text, separator.unicode(), value)) {
        case Parsed::Yes:
            return true;
        case Parsed::No:
            return false;
        case Parsed::Undecided:
            break;
        }
    }
    return parseSlow(text, separator, value);
}

bool TryStrToFloat(const QString& text, long double& value)
{
    return TryStrToFloat(QStringView(text), value);
}

long double StrToFloat(QStringView text)
{
    long double value = 0;
    if (!TryStrToFloat(text, value))
        invalidFloat(text.toString());
    return value;
}

long double StrToFloat(const QString& text)
{
    return StrToFloat(QStringView(text));
}

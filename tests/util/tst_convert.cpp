/*
 * Tests the integer and floating-point text conversions in two ways. Tables of hand-written rows
 * fix the expected text, value or error message for chosen cases, and two broad tests compare the
 * functions with the ones in namespace reference over many generated inputs. The generated numbers
 * feed the printing comparison directly and, once printed, also form part of the texts for the
 * reading comparison. Floating-point results that were read are mostly compared by bits, so even a
 * last-bit difference or a lost minus on zero counts as a failure.
 */
#include "Convert.h"
#include "ConvertReference.h"
#include "Errors.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

// Lets QVariant hold a long double, which the data columns and QFETCH of that type rely on.
Q_DECLARE_METATYPE(long double)

namespace {

// Tables write numbers with "."; the program uses the locale's separator.
QString local(QString text)
{
    // Replaces each point, so "1.2.3" still has two separators in a locale that uses a comma.
    return text.replace(QLatin1Char('.'), DecimalSeparator());
}

// The sign, exponent and significand bytes of the 80-bit format (the rest is padding).
bool sameBits(long double a, long double b)
{
    // Unlike ==, this tells -0 from 0. Comparing sizeof(long double) bytes instead would also read
    // the padding, whose content is not part of the value.
    return std::memcmp(&a, &b, 10) == 0;
}

// The %La form shows the value exactly, so two numbers that print alike in decimal can be told
// apart in a failure message.
QString hex(long double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%La", value);
    return QString::fromLatin1(text);
}

// Whole numbers, thirds, halves, decimal fractions and every binade the fixed form covers, with
// exact ties at the 16th digit and the edges where the exponent form starts.
std::vector<long double> sampleValues()
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    std::vector<long double> values;
    for (int k = 0; k < 4000; ++k) {
        // The upper bound is exclusive: a runs from -2000 to 2000 and b from 1 to 999, so the
        // division below never meets zero.
        const int a = random.bounded(-2000, 2001);
        const int b = random.bounded(1, 1000);
        values.push_back(static_cast<long double>(a) / b);
        values.push_back(static_cast<long double>(a) / 10 + static_cast<long double>(b) / 100);
    }
    for (int k = 1; k <= 100; ++k) {
        values.push_back(k / 3.0L);
        values.push_back(k / 10.0L);
        values.push_back(k / 1000.0L);
        values.push_back(k + 0.5L);
        values.push_back(0.1L * k + 0.2L);
    }
    // Any 64-bit significand from 2^-24 to 2^60 and a little beyond both ends.
    for (int k = 0; k < 20000; ++k) {
        // Setting the top bit makes the significand at least 2^63, so it uses the full 64 bits of
        // the format. ldexp then changes only the exponent and the value stays exact; the lowest
        // exponent, -87, turns 2^63 into 2^-24.
        const std::uint64_t significand = random.generate64() | (std::uint64_t(1) << 63);
        const int exponent = random.bounded(-24 - 63, 60 - 63);
        values.push_back(std::ldexp(static_cast<long double>(significand), exponent));
    }
    // Exact ties: w / 2^p is w * 5^p / 10^p, a 16-digit number ending in 5 when w is odd.
    for (int p = 1; p <= 22; ++p) {
        // For p = 1 the first possible tie is 1000000000000005; divided by 5 it gives w =
        // 200000000000001, and w / 2 is 100000000000000.5, exactly halfway between two 15-digit
        // numbers.
        const long double five = std::pow(5.0L, p);
        for (int k = 0; k < 200; ++k) {
            const long double tie = 1e15L + 5 + 10.0L * random.bounded(0, 900000000) * 1e5L;
            long double w = std::floor(tie / five);
            // An even w would make w * 5^p end in 0 and so be no tie; stepping down by one makes
            // it odd.
            if (std::fmod(w, 2.0L) == 0)
                w -= 1;
            // Keeps just the products with 16 digits. With p = 22 the power of five exceeds each
            // tie, so w becomes 0 and then -1, and is dropped here.
            if (w > 0 && w * five < 1e16L && w * five >= 1e15L)
                values.push_back(std::ldexp(w, -p));
        }
    }
    for (int k = 0; k < 2000; ++k) {
        // Thirteen integer digits and an odd number of eighths, as in 1234567890123.125, make 16
        // digits ending in 5. The next line does the same with fifteen integer digits and a half.
        values.push_back(random.bounded(qint64(1000000000000), qint64(10000000000000)) +
                         random.bounded(0, 8) / 8.0L);
        values.push_back(random.bounded(qint64(100000000000000), qint64(1000000000000000)) + 0.5L);
    }
    // Powers of ten and the values that round up to one, in and around the fixed range.
    for (int e = -8; e <= 17; ++e) {
        const long double power = std::pow(10.0L, e);
        values.push_back(power);
        values.push_back(power * 0.9999999999999995L);
        values.push_back(power * 0.999999999999999L);
        values.push_back(power * 9.999999999999995L);
    }
    // The choice between the two forms depends on the rounded number: ending in .5 this becomes
    // 1E15, ending in .4 it stays 999999999999999.
    values.push_back(999999999999999.5L);
    values.push_back(999999999999999.4L);
    values.push_back(0.00001L);
    values.push_back(0.0000099999999999999L);
    values.push_back(0.00000999999999999995L);

    std::vector<long double> all;
    for (const long double v : values) {
        // For a positive v the two neighbours are the closest representable values below and above
        // it, so each tie is also tried just off the halfway point, where rounding must go the
        // other way or stay for a clear reason. Both signs of each are added.
        for (const long double x : {v, std::nextafter(v, 0.0L), std::nextafter(v, 1e30L)}) {
            all.push_back(x);
            all.push_back(-x);
        }
    }
    return all;
}

// Numbers as written by hand or by the evaluator, and near misses.
QStringList sampleTexts(const std::vector<long double>& values)
{
    QRandomGenerator random(7);
    QStringList texts;
    // sampleValues stores six entries for each number, so a step of three takes the number itself
    // and the negated neighbour nearer zero.
    for (std::size_t k = 0; k < values.size(); k += 3)
        texts.append(FloatToStr(values[k]));
    const QChar sep = DecimalSeparator();
    // A count of 0 gives an empty string, which is how texts without digits, such as a lone sign
    // or separator, come about. Up to 23 digits are asked for, more than a 64-bit integer can
    // hold.
    const auto digits = [&random](int count) {
        QString out;
        for (int k = 0; k < count; ++k)
            out += QChar(u'0' + random.bounded(0, 10));
        return out;
    };
    for (int k = 0; k < 30000; ++k) {
        QString text;
        if (random.bounded(0, 4) == 0)
            text += QString(random.bounded(1, 3), QLatin1Char(' '));
        if (random.bounded(0, 3) == 0)
            text += random.bounded(0, 2) ? QLatin1Char('-') : QLatin1Char('+');
        text += digits(random.bounded(0, 24));
        if (random.bounded(0, 2) == 0)
            text += sep + digits(random.bounded(0, 24));
        if (random.bounded(0, 4) == 0) {
            text += random.bounded(0, 2) ? QLatin1Char('e') : QLatin1Char('E');
            if (random.bounded(0, 2) == 0)
                text += random.bounded(0, 2) ? QLatin1Char('-') : QLatin1Char('+');
            text += digits(random.bounded(0, 4));
        }
        // Puts one stray character inside or in front of the text. The empty text is skipped
        // because bounded() needs a range with at least one value. The "." is not localised, so it
        // is a foreign character where the separator is a comma.
        if (random.bounded(0, 10) == 0 && !text.isEmpty())
            text.insert(random.bounded(0, int(text.size())),
                        QLatin1Char("x+ ."[random.bounded(0, 4)]));
        if (random.bounded(0, 4) == 0)
            text += QLatin1Char(' ');
        texts.append(text);
    }
    // Edges that random texts would hardly reach: 2^64 - 1 and 2^64, long runs of zeros, exponents
    // beyond the range of the type, a zero with a huge exponent, and negative zero. 10^27 still
    // fits a 64-bit significand exactly while 10^28 does not. The last text is just 1e5 with a
    // padded exponent.
    texts << QStringLiteral("18446744073709551615") << QStringLiteral("18446744073709551616")
          << QStringLiteral("9999999999999999999") << QStringLiteral("99999999999999999999")
          << local(QStringLiteral("0.0000000000000000000000000001"))
          << QStringLiteral("0000000000000000000000000000012")
          << local(QStringLiteral("1234567890123456789.5")) << QStringLiteral("1e4933")
          << QStringLiteral("1e-4951") << QStringLiteral("1e-5000") << QStringLiteral("0e99999")
          << QStringLiteral("-0") << local(QStringLiteral("-0.0")) << QStringLiteral("5e27")
          << QStringLiteral("5e28") << QStringLiteral("5e-27") << QStringLiteral("5e-28")
          << QStringLiteral("1e+000000000000000000005");
    return texts;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data", and once if
// there is none. A new table therefore needs that exact name and a declaration in this section.
class TestConvert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strToInt_data();
    void strToInt();
    void strToIntFails_data();
    void strToIntFails();
    void floatToStr_data();
    void floatToStr();
    void roundedThroughText();
    void strToFloat_data();
    void strToFloat();
    void strToFloatFails_data();
    void strToFloatFails();
    void roundTrip_data();
    void roundTrip();
    void floatToStrMatchesReference();
    void strToFloatMatchesReference();
    void readsPieceOfText();
};

// Hexadecimal input may fill all 32 bits and then wraps to a negative number, so $FFFFFFFF is -1,
// whereas decimal input must stay within the signed range.
void TestConvert::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("minus") << "-12" << -12;
    QTest::newRow("leading blanks") << "  5" << 5;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("dollar hex") << "$FF" << 255;
    QTest::newRow("0x hex") << "0x1f" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("hex fills 32 bits") << "$FFFFFFFF" << -1;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal 2147483648 does not fit an int, so the value is built by subtraction to keep the
    // type of the column.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
}

void TestConvert::strToInt()
{
    QFETCH(QString, text);
    QTEST(StrToInt(text), "value");
}

// Blanks are accepted in front of an integer but not behind it, unlike in StrToFloat, which takes
// them at both ends.
void TestConvert::strToIntFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("word") << "abc";
    QTest::newRow("dollar only") << "$";
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("hex too large") << "$100000000";
    QTest::newRow("two signs") << "--1";
}

void TestConvert::strToIntFails()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        // Reached only if nothing was thrown; QFAIL records the failure and leaves the function.
        QFAIL("no error");
    } catch (const TError& e) {
        // The message quotes the input unchanged, blanks included.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The values carry the L suffix because the column holds long double; a plain double would have
// the wrong type and fewer bits.
void TestConvert::floatToStr_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 7.0L << "7";
    QTest::newRow("half") << 3.5L << "3.5";
    QTest::newRow("third") << 1.0L / 3 << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0L / 3 << "0.666666666666667";
    QTest::newRow("negative") << -0.6L << "-0.6";
    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("15 integer digits") << 123456789012345.0L << "123456789012345";
    QTest::newRow("16 integer digits") << 1234567890123456.0L << "1.23456789012346E15";
    QTest::newRow("1E15") << 1e15L << "1E15";
    QTest::newRow("rounding carries into a digit") << 9.9999999999999999L << "10";
    QTest::newRow("smallest fixed") << 0.00001L << "0.00001";
    QTest::newRow("below is exponent") << 0.000001234L << "1.234E-6";
    QTest::newRow("negative exponent") << -0.0000012L << "-1.2E-6";
    QTest::newRow("fraction digits cut at 15") << 12345.678901234567L << "12345.6789012346";
    // Eighths are exact in binary, so this is a true tie. Two decimals remain after thirteen
    // integer digits: .125 goes down to the even 2, and .375 in the next row goes up to the even
    // 8.
    QTest::newRow("exact half rounds to even below") << 1234567890123.125L << "1234567890123.12";
    QTest::newRow("exact half rounds to even above") << 1234567890123.375L << "1234567890123.38";
    QTest::newRow("half after 15 integer digits") << 100000000000000.5L << "100000000000000";
    // The last kept digit is an odd 9, so the tie goes up, the carry runs through all the digits,
    // and the result has 16 integer digits and needs the exponent form.
    QTest::newRow("rounds up into 1E15") << 999999999999999.5L << "1E15";
    QTest::newRow("largest whole fixed") << 999999999999999.0L << "999999999999999";
    QTest::newRow("negative whole") << -3000.0L << "-3000";
    QTest::newRow("a tenth") << 0.1L << "0.1";
    QTest::newRow("tenths added") << 0.1L + 0.2L << "0.3";
    QTest::newRow("negative third") << -1.0L / 3 << "-0.333333333333333";
    QTest::newRow("rounds up into 0.00001") << 0.0000099999999999999999L << "0.00001";
    QTest::newRow("just below 0.00001") << 0.0000099999999999L << "9.9999999999E-6";
    QTest::newRow("large exponent") << 1e300L << "1E300";
}

void TestConvert::floatToStr()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(FloatToStr(value), local(text));
}

void TestConvert::roundedThroughText()
{
    // Every intermediate value passes through the text, so 1/3*3 is not 1.
    const long double third = StrToFloat(FloatToStr(1.0L / 3));
    QCOMPARE(FloatToStr(third * 3), local(QStringLiteral("0.999999999999999")));
}

void TestConvert::strToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("value");

    QTest::newRow("whole") << "12" << 12.0L;
    QTest::newRow("fraction") << "3.5" << 3.5L;
    QTest::newRow("blanks at both ends") << "  -4.25 " << -4.25L;
    QTest::newRow("plus") << "+2" << 2.0L;
    QTest::newRow("no integer digits") << ".5" << 0.5L;
    QTest::newRow("no fraction digits") << "5." << 5.0L;
    QTest::newRow("exponent") << "1.5E3" << 1500.0L;
    QTest::newRow("small exponent") << "2e-2" << 0.02L;
    QTest::newRow("exponent sign") << "1E+2" << 100.0L;
    QTest::newRow("leading zeros") << "000012.50" << 12.5L;
    // Any number of 19 digits fits an unsigned 64-bit integer; the next row, with 21, does not.
    QTest::newRow("19 digits") << "1234567890123456789" << 1234567890123456789.0L;
    QTest::newRow("more than 19 digits") << "123456789012345678901" << 123456789012345678901.0L;
    // Below the smallest normal value an extended real still holds the number.
    QTest::newRow("subnormal") << "1E-4932" << 1E-4932L;
    QTest::newRow("negative subnormal") << "-2.5e-4940" << -2.5e-4940L;
    // The text is a rounded decimal form of the smallest positive value, and must be read as that
    // value, not as zero.
    QTest::newRow("smallest subnormal")
        << "3.6451995318824746e-4951" << std::numeric_limits<long double>::denorm_min();
}

// Both the throwing and the non-throwing function have to deliver the same bits.
void TestConvert::strToFloat()
{
    QFETCH(QString, text);
    QFETCH(long double, value);
    const long double read = StrToFloat(local(text));
    QVERIFY2(sameBits(read, value), qPrintable(hex(read)));
    long double tried = 0;
    QVERIFY(TryStrToFloat(local(text), tried));
    QVERIFY2(sameBits(tried, value), qPrintable(hex(tried)));
}

void TestConvert::strToFloatFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("separator only") << ".";
    QTest::newRow("two signs") << "--2";
    QTest::newRow("operator token") << "*4";
    QTest::newRow("trailing operator") << "3+";
    QTest::newRow("exponent without digits") << "1E";
    QTest::newRow("blank inside") << "1 2";
    // Only blanks are trimmed at the ends, so a line break makes the text invalid.
    QTest::newRow("line break left") << "3\n";
    QTest::newRow("two separators") << "1.2.3";
    // Too small or too large for any extended real.
    QTest::newRow("below the smallest subnormal") << "1e-5000";
    QTest::newRow("too large") << "1e5000";
}

void TestConvert::strToFloatFails()
{
    QFETCH(QString, text);
    const QString input = local(text);
    // A recognisable start value shows that a failed TryStrToFloat does not write to its output.
    long double value = 42;
    QVERIFY(!TryStrToFloat(input, value));
    QCOMPARE(double(value), 42.0);
    try {
        StrToFloat(input);
        QFAIL("no error");
    } catch (const TError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("'%1' is not a valid floating point value").arg(input));
    }
}

void TestConvert::roundTrip_data()
{
    QTest::addColumn<long double>("value");
    QTest::newRow("third") << 1.0L / 3;
    QTest::newRow("large") << 98765432109876.5L;
    QTest::newRow("exponent") << 1.5e20L;
    QTest::newRow("small exponent") << -2.5e-9L;
}

// Works because a 64-bit significand preserves at least 18 decimal digits, more than the 15 that
// FloatToStr writes.
void TestConvert::roundTrip()
{
    // Text, value, text again: the second text equals the first.
    QFETCH(long double, value);
    const QString text = FloatToStr(value);
    QCOMPARE(FloatToStr(StrToFloat(text)), text);
}

// Stops at the first difference and reports the input in hexadecimal form, enough to rebuild the
// exact value.
void TestConvert::floatToStrMatchesReference()
{
    for (const long double value : sampleValues()) {
        const QString text = FloatToStr(value);
        const QString expected = reference::floatToStr(value);
        if (text != expected)
            QFAIL(
                qPrintable(QStringLiteral("%1: %2, expected %3").arg(hex(value), text, expected)));
    }
}

void TestConvert::strToFloatMatchesReference()
{
    // The same verdict and the same bits; a failed read leaves the value alone.
    for (const QString& text : sampleTexts(sampleValues())) {
        // Both outputs start equal, so after a failure on both sides the bit comparison still
        // detects a function that changed its output.
        long double value = 42;
        long double expected = 42;
        const bool ok = TryStrToFloat(text, value);
        const bool expectedOk = reference::tryStrToFloat(text, expected);
        if (ok != expectedOk || !sameBits(value, expected))
            QFAIL(qPrintable(QStringLiteral("'%1': %2 %3, expected %4 %5")
                                 .arg(text)
                                 .arg(ok)
                                 .arg(hex(value))
                                 .arg(expectedOk)
                                 .arg(hex(expected))));
    }
}

// A number can be read out of a longer line through a view, without looking at the characters
// around it. In "*-12.5+3", mid(1, 5) is "-12.5" and mid(6) is "+3", where the plus counts as a
// sign.
void TestConvert::readsPieceOfText()
{
    const QString line = local(QStringLiteral("*-12.5+3"));
    QCOMPARE(double(StrToFloat(QStringView(line).mid(1, 5))), -12.5);
    long double value = 0;
    QVERIFY(TryStrToFloat(QStringView(line).mid(6), value));
    QCOMPARE(double(value), 3.0);
    // This piece is "*-12": an operator in front is not skipped.
    QVERIFY(!TryStrToFloat(QStringView(line).mid(0, 4), value));
    try {
        StrToFloat(QStringView(line).mid(5));
        QFAIL("no error");
    } catch (const TError& e) {
        // The message quotes the piece that was passed, not the whole line.
        QCOMPARE(e.message(), QStringLiteral("'5+3' is not a valid floating point value"));
    }
}

// Runs the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestConvert)
#include "tst_convert.moc"

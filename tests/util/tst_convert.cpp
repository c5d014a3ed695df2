#include "Convert.h"
#include "Errors.h"

#include <QTest>

Q_DECLARE_METATYPE(long double)

namespace {

// Tables write numbers with "."; the program uses the locale's separator.
QString local(QString text)
{
    return text.replace(QLatin1Char('.'), DecimalSeparator());
}

} // namespace

class TestConvert : public QObject
{
    Q_OBJECT

private slots:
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
};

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
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
}

void TestConvert::strToInt()
{
    QFETCH(QString, text);
    QTEST(StrToInt(text), "value");
}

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
        QFAIL("no error");
    } catch (const TError& e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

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
}

void TestConvert::strToFloat()
{
    QFETCH(QString, text);
    QFETCH(long double, value);
    const long double read = StrToFloat(local(text));
    QCOMPARE(double(read), double(value));
    long double tried = 0;
    QVERIFY(TryStrToFloat(local(text), tried));
    QCOMPARE(double(tried), double(value));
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
    QTest::newRow("line break left") << "3\n";
    QTest::newRow("two separators") << "1.2.3";
}

void TestConvert::strToFloatFails()
{
    QFETCH(QString, text);
    const QString input = local(text);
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

void TestConvert::roundTrip()
{
    // Text, value, text again: the second text equals the first.
    QFETCH(long double, value);
    const QString text = FloatToStr(value);
    QCOMPARE(FloatToStr(StrToFloat(text)), text);
}

QTEST_GUILESS_MAIN(TestConvert)
#include "tst_convert.moc"

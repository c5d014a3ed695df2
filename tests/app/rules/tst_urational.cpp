/*
 * Checks exact fractions over 64-bit integers, and two ways of working out a row of numbers with
 * them. The arithmetic tests cover lowest terms, the sign, and the invalid value that comes from
 * overflow or division by zero and is passed on by later steps. ExactValue reads an expression as
 * text and returns a status with its value, while WholeSteps takes operands and signs apart and
 * accepts a row just when no step leaves the whole numbers from 0 up. The tests are tables whose
 * fractions are compared as text.
 */
#include "uRational.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

// Both types appear as columns of the tables, and QTest stores and fetches them by metatype.
Q_DECLARE_METATYPE(TExact::Status)
Q_DECLARE_METATYPE(TRational)

namespace {

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();

// "n/d", or "invalid".
QString show(const TRational& r)
{
    // Tested before numerator and denominator are read, so an invalid result compares as a word of
    // its own and never as some fraction.
    if (!r.isValid())
        return u"invalid"_s;
    return QStringLiteral("%1/%2").arg(r.numerator()).arg(r.denominator());
}

} // namespace

class TestURational : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arithmetic_data();
    void arithmetic();
    void exactValue_data();
    void exactValue();
    void wholeSteps_data();
    void wholeSteps();
};

void TestURational::arithmetic_data()
{
    QTest::addColumn<TRational>("a");
    QTest::addColumn<QChar>("op");
    QTest::addColumn<TRational>("b");
    QTest::addColumn<QString>("result");
    const TRational third = TRational::Fraction(1, 3);
    QTest::newRow("thirds add up to 1")
        << third << QChar(u'+') << TRational::Fraction(2, 3) << u"1/1"_s;
    // 6 / −4 is reduced by 2 and the minus moves to the numerator, so equal values have a single
    // way of being written.
    QTest::newRow("lowest terms, sign above")
        << TRational(6) << QChar(u'/') << TRational(-4) << u"-3/2"_s;
    QTest::newRow("8:7·7 is 8") << TRational::Fraction(8, 7) << QChar(u'*') << TRational(7)
                                << u"8/1"_s;
    QTest::newRow("difference to zero") << third << QChar(u'-') << third << u"0/1"_s;
    QTest::newRow("division by zero")
        << TRational(5) << QChar(u'/') << TRational(0) << u"invalid"_s;
    // Max / 2 + 1 is 2^62, and doubled it is 2^63, just one more than Max.
    QTest::newRow("product too big")
        << TRational(Max / 2 + 1) << QChar(u'*') << TRational(2) << u"invalid"_s;
    QTest::newRow("sum too big") << TRational(Max) << QChar(u'+') << TRational(1) << u"invalid"_s;
    // Max is not divisible by 3, so both fractions are in lowest terms already. Multiplied
    // straight, 3·Max would overflow; cancelling across the two leaves 1/1.
    QTest::newRow("cancelled before multiplying")
        << TRational::Fraction(Max, 3) << QChar(u'*') << TRational::Fraction(3, Max) << u"1/1"_s;
    QTest::newRow("invalid stays invalid")
        << TRational::Invalid() << QChar(u'-') << TRational(1) << u"invalid"_s;
}

void TestURational::arithmetic()
{
    QFETCH(TRational, a);
    QFETCH(QChar, op);
    QFETCH(TRational, b);
    QFETCH(QString, result);
    // Any sign other than +, − and * ends up as a division.
    const TRational r = op == u'+' ? a + b : op == u'-' ? a - b : op == u'*' ? a * b : a / b;
    QCOMPARE(show(r), result);
}

void TestURational::exactValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TExact::Status>("status");
    QTest::addColumn<QString>("value");
    const auto number = TExact::Number;
    // Rounded to 15 digits, 8/7 is 1.14285714285714; times 7 and less 1 that gives
    // 6.99999999999998 instead of 7.
    QTest::newRow("15 digits would make it 6.99…") << "8/7*7-1" << number << "7/1";
    QTest::newRow("1/3*3 is 1") << "1/3*3" << number << "1/1";
    QTest::newRow("precedence") << "2+3*4" << number << "14/1";
    QTest::newRow("left to right") << "8/2/2" << number << "2/1";
    QTest::newRow("a fraction") << "7/2" << number << "7/2";
    QTest::newRow("bracket re-signed") << "1-(2-3)*4" << number << "5/1";
    QTest::newRow("blanks of clicked brackets") << "( 5+3 )*2" << number << "16/1";
    QTest::newRow("nested") << "( 8-( 2+3 )-1 )" << number << "2/1";
    QTest::newRow("double bracket") << "((2+3))" << number << "5/1";
    QTest::newRow("signed numbers") << "-3*2+3*-2-(-1)" << number << "-11/1";
    // 1/(1/7) is exactly 7, so the bracket is exactly 0 and 8 + 0 − 3 is 5.
    QTest::newRow("a tiny bracket stays exact") << "8+(1/(1/7)-7)-3" << number << "5/1";
    QTest::newRow("division by zero") << "8/( 3-3 )" << TExact::DivByZero << "invalid";
    // The form of the whole text outranks the arithmetic: this and "1/0+" report the writing
    // error, although the zero divisor stands further left.
    QTest::newRow("unpaired before a zero divisor") << "1/0+(2" << TExact::Unpaired << "invalid";
    // As many brackets open as close, so counting them is not enough; the order decides.
    QTest::newRow("closing before opening") << "2 )*( 3*4" << TExact::Unpaired << "invalid";
    QTest::newRow("malformed after a zero divisor") << "1/0+" << TExact::Malformed << "invalid";
    QTest::newRow("two operators") << "3+*4" << TExact::Malformed << "invalid";
    QTest::newRow("empty bracket") << "()+4" << TExact::Malformed << "invalid";
    QTest::newRow("number before a bracket") << "2(3)" << TExact::Malformed << "invalid";
    QTest::newRow("decimal") << "3.5" << TExact::Malformed << "invalid";
    QTest::newRow("empty") << "" << TExact::Malformed << "invalid";
    QTest::newRow("number too big") << "99999999999999999999" << TExact::TooBig << "invalid";
    // The square is 9223372037000250000, just above Max, while each factor alone fits easily.
    QTest::newRow("step too big") << "3037000500*3037000500" << TExact::TooBig << "invalid";
}

void TestURational::exactValue()
{
    QFETCH(QString, text);
    QFETCH(TExact::Status, status);
    QFETCH(QString, value);
    const TExact exact = ExactValue(text);
    QCOMPARE(exact.status, status);
    QCOMPARE(show(exact.value), value);
}

void TestURational::wholeSteps_data()
{
    QTest::addColumn<QList<int>>("row"); // number, sign, number, …; signs 0 + 1 - 2 * 3 /
    QTest::addColumn<int>("value");      // -1: no whole way through
    // 7 / 2 is 3,5, so the row fails although its end value would be 7 again.
    QTest::newRow("7:2·2 goes through 3,5") << QList<int>{7, 3, 2, 2, 2} << -1;
    QTest::newRow("8:2·2") << QList<int>{8, 3, 2, 2, 2} << 8;
    QTest::newRow("1−1−2 goes below 0") << QList<int>{1, 1, 1, 1, 2} << -1;
    QTest::newRow("3−3+4 passes through 0") << QList<int>{3, 1, 3, 0, 4} << 4;
    QTest::newRow("products first") << QList<int>{2, 0, 3, 2, 4} << 14;
    QTest::newRow("6:1:8 is no whole number") << QList<int>{6, 3, 1, 3, 8} << -1;
    // The product comes first: 9 − 12 is −3. The end value 5 does not save the row.
    QTest::newRow("9−3·4+8 goes below 0 on the way") << QList<int>{9, 1, 3, 2, 4, 0, 8} << -1;
    QTest::newRow("a quotient of 0") << QList<int>{0, 3, 5} << 0;
    QTest::newRow("dividing by 0") << QList<int>{5, 3, 0} << -1;
}

void TestURational::wholeSteps()
{
    QFETCH(QList<int>, row);
    QFETCH(int, value);
    // Even places of the row hold operands and odd ones signs, so a row of five gives three
    // operands and two signs.
    std::vector<std::int64_t> operands;
    std::vector<int> signs;
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i % 2 == 0)
            operands.push_back(row[i]);
        else
            signs.push_back(row[i]);
    }
    std::int64_t got = -1;
    const bool whole = WholeSteps(operands, signs, got);
    // −1 in the table stands for a refusal, which is why 0 still counts as a proper value. The
    // number got is looked at just when WholeSteps succeeds.
    QCOMPARE(whole, value >= 0);
    if (whole)
        QCOMPARE(got, std::int64_t(value));
}

QTEST_GUILESS_MAIN(TestURational)
#include "tst_urational.moc"

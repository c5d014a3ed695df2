// The evaluator against its first, straightforward version on many generated texts: the value,
// the flag, the error code, every log entry and whether an error reaches the caller must be the
// same.

#include "Convert.h"
#include "Errors.h"
#include "Log.h"
#include "PlatformStubs.h"
#include "PostfixReference.h"
#include "uPostfix.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

using Evaluator = std::function<long double(const QString&, bool&, int&)>;

// Everything a caller and the log can see of one evaluation.
struct Outcome
{
    // Stays 0 when an error escapes, so two evaluations that both throw agree on the value.
    long double value = 0;
    bool divByZero = false;
    int errorCode = 0;
    QString escaped; // the message of an error that reached the caller
    QString log;
};

// Stricter than == in one way and looser in another: two NaNs count as the same, while 0 and -0
// differ, which == alone would not notice.
bool sameValue(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

QString describe(const Outcome& o)
{
    // The last two texts go in with a single arg call, so that a "%" followed by a digit inside
    // the error message is not taken for a place marker.
    return QStringLiteral("value %1 flag %2 code %3 escaped '%4' log:\n%5")
        .arg(FloatToStr(o.value))
        .arg(o.divByZero)
        .arg(o.errorCode)
        .arg(o.escaped, o.log);
}

// Texts the exercises write: numbers with signs and fractions, the four operators, balanced
// brackets with blanks next to them, zero divisors.
QString exerciseText(QRandomGenerator& random)
{
    const QChar sep = DecimalSeparator();
    const auto number = [&]() {
        QString n;
        // Of eight equally likely cases one gives 0, one a fraction and one a zero written with a
        // fraction; the other five give whole numbers from 1 to 9999.
        switch (random.bounded(8)) {
        case 0:
            n = QStringLiteral("0");
            break;
        case 1:
            n = QString::number(random.bounded(1000)) + sep + QString::number(random.bounded(100));
            break;
        case 2:
            n = QStringLiteral("0") + sep + QStringLiteral("0");
            break;
        default:
            n = QString::number(random.bounded(1, 10000));
        }
        return n;
    };
    const char ops[] = "+-*/";
    // Held in a std::function because the lambda calls itself for the inside of a bracket; it is
    // captured by reference, so the name is usable there.
    std::function<QString(int)> expression = [&](int depth) {
        QString text;
        // The upper bound is exclusive: one to four terms.
        const int terms = random.bounded(1, 5);
        for (int t = 0; t < terms; ++t) {
            if (t > 0) {
                text += QLatin1Char(ops[random.bounded(4)]);
            }
            // Applies to the first term as well, so texts can start with a sign. The index stays
            // below 2 and picks + or -, giving "3*-4" but not "3**4".
            if (random.bounded(6) == 0) {
                text += QLatin1Char(ops[random.bounded(2)]); // a sign after the operator
            }
            // Brackets open at depths 0, 1 and 2 only. At depth 3 the terms are plain numbers,
            // which ends the recursion with at most three brackets nested.
            if (depth < 3 && random.bounded(4) == 0) {
                const bool blankOpen = random.bounded(3) == 0;
                const bool blankClose = random.bounded(3) == 0;
                text += blankOpen ? QStringLiteral("( ") : QStringLiteral("(");
                // One bracket in ten is left empty, as "()" or with blanks inside.
                text += random.bounded(10) == 0 ? QString() : expression(depth + 1);
                text += blankClose ? QStringLiteral(" )") : QStringLiteral(")");
            } else {
                text += number();
            }
        }
        return text;
    };
    return expression(0);
}

// Arbitrary texts over the characters that matter to the evaluator and a few that do not.
QString fuzzText(QRandomGenerator& random)
{
    // Both kinds of bracket appear twice, which doubles their chance of being drawn. The string is
    // built on the first call and then kept, including the decimal separator of that moment.
    static const QString alphabet = QStringLiteral("0123456789+-*/()(). ,eE\t\r\nx\x01\x0e") +
                                    DecimalSeparator() + QStringLiteral("зн");
    QString text;
    // Lengths run from 0 to 23, so the empty text is among the cases.
    const int length = random.bounded(0, 24);
    for (int k = 0; k < length; ++k) {
        text += alphabet.at(random.bounded(int(alphabet.size())));
    }
    return text;
}

// Bracket-free texts of whole numbers with signs, as the short path takes them, and just past
// its limits: numbers of up to 21 digits with leading zeros, doubled signs, divisors written 0,
// 00, -0 and +0, and up to 20 tokens.
QString wholeNumberText(QRandomGenerator& random)
{
    const char ops[] = "+-*/";
    const auto number = [&random]() {
        switch (random.bounded(6)) {
        case 0:
            return QStringLiteral("0");
        case 1:
            // One to three zeros in front of a number from 1 to 99, such as 0042.
            return QString(random.bounded(1, 4), u'0') + QString::number(random.bounded(1, 100));
        case 2: {
            QString digits;
            // 15 to 21 random digits, on both sides of the 18-digit limit. The first digits may be
            // zeros, so the length of the text and the size of the number can differ.
            const int length = random.bounded(15, 22);
            for (int k = 0; k < length; ++k) {
                digits += QChar(u'0' + random.bounded(10));
            }
            return digits;
        }
        default:
            return QString::number(random.bounded(1, 10));
        }
    };
    QString text;
    if (random.bounded(5) == 0) {
        text += QLatin1Char(ops[random.bounded(2)]);
    }
    text += number();
    // Counts the numbers in the text, from 1 to 20. The first is already written, which is why the
    // loop starts at 1; a result of 1 adds no operator.
    const int tokens = random.bounded(1, 21);
    for (int t = 1; t < tokens; ++t) {
        text += QLatin1Char(ops[random.bounded(4)]);
        // A second sign straight after the operator, as in "3*-4" or "3--4".
        if (random.bounded(5) == 0) {
            text += QLatin1Char(ops[random.bounded(2)]);
        }
        text += number();
    }
    return text;
}

} // namespace

// Feeds the same texts to reference::Evaluate and Evaluate and compares the two Outcomes. Correct
// results are not stated here: the reference decides, so a change of behaviour has to be made in
// both evaluators or the tests fail.
class TestPostfixReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void matchesReference_data();
    void matchesReference();
    void matchesReferenceWhenLogFails();

private:
    QString logFile() const;
    Outcome run(const Evaluator& evaluate, const QString& text, bool flag, int code);

    QTemporaryDir m_folder;
    ScopedPlatform m_platform;
    // A fixed moment gives both evaluators the same time stamps and the same log file name,
    // without which their logs could not be compared as text.
    const QDateTime m_now{QDate(2024, 3, 5), QTime(14, 7, 9)};
};

void TestPostfixReference::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_platform.system.setProgramFolder(m_folder.path());
    m_platform.clock.setNow(m_now);
}

// Qt Test calls this before each test function and each data row, so entries from an earlier row
// are gone.
void TestPostfixReference::init()
{
    QFile::remove(logFile());
}

// For the fixed date this is 05032024.log. The name has to follow the one the log writer uses,
// because run() reads the entries from here and matchesReferenceWhenLogFails() blocks this very
// path.
QString TestPostfixReference::logFile() const
{
    return QDir(LogFolder()).filePath(m_now.toString(u"ddMMyyyy") + QStringLiteral(".log"));
}

// Takes one evaluator through one text and gathers all its visible effects. The flag and code
// passed in are starting values, which the evaluator receives by reference and may change.
Outcome TestPostfixReference::run(const Evaluator& evaluate, const QString& text, bool flag,
                                  int code)
{
    // Entries are appended to the day's file, so without this the second evaluator's log would
    // also hold the first one's entries.
    QFile::remove(logFile());
    Outcome o;
    o.divByZero = flag;
    o.errorCode = code;
    // When a TError escapes, the value stays 0, but the flag and code keep whatever was written to
    // them before the throw, and those are compared too.
    try {
        o.value = evaluate(text, o.divByZero, o.errorCode);
    } catch (const TError& e) {
        o.escaped = e.message();
    }
    QFile file(logFile());
    // An evaluation that logs nothing leaves no file; the log then stays empty.
    if (file.open(QIODevice::ReadOnly)) {
        o.log = QString::fromUtf8(file.readAll());
    }
    return o;
}

void TestPostfixReference::matchesReference_data()
{
    QTest::addColumn<QStringList>("texts");

    // The fixed seed makes a failing text come back on the next run. The row of whole-number texts
    // further down draws from the same generator, so changing a count or the order of calls here
    // changes those texts as well.
    QRandomGenerator random(20240612);
    QStringList exercise;
    QStringList fuzz;
    for (int k = 0; k < 3000; ++k) {
        exercise.append(exerciseText(random));
        fuzz.append(fuzzText(random));
    }
    // Every text the fast-calculation exercise builds from four digits.
    QStringList fourDigits;
    const char ops[] = "+-*/";
    // Three operators with four choices each make 64 patterns, two bits per operator starting from
    // the lowest. Pattern 27 has the pairs 3, 2, 1 and gives "1/2*3-4".
    for (int pattern = 0; pattern < 64; ++pattern) {
        QString text = QStringLiteral("1");
        for (int k = 0; k < 3; ++k) {
            text += QLatin1Char(ops[(pattern >> (2 * k)) & 3]);
            text += QChar(u'2' + k);
        }
        fourDigits.append(text);
    }
    QTest::newRow("exercise texts") << exercise;
    QTest::newRow("arbitrary texts") << fuzz;
    QTest::newRow("four digits") << fourDigits;
    QStringList wholeNumbers;
    for (int k = 0; k < 3000; ++k) {
        wholeNumbers.append(wholeNumberText(random));
    }
    QTest::newRow("whole-number texts") << wholeNumbers;
    // The limits of the short path: 18 digits are in, 19 out; values that overflow to a text
    // that cannot be read back, or shrink below the normal range, or to 0.
    QString sixteen = QStringLiteral("1");
    // Builds "1*2/3+4-5*6/7+8" and so on up to "+16": sixteen numbers with the four operators in
    // turn. The rows below also add a seventeenth number, to step past that length.
    for (int k = 2; k <= 16; ++k) {
        sixteen += QLatin1Char(ops[k % 4]) + QString::number(k);
    }
    // Near the largest extended real, which twice that overflows, and beyond it.
    QString large = QStringLiteral("999999999999999999");
    // The loop brings it to 274 factors of almost 10^18, about 10^4932. The largest 80-bit
    // extended real is about 1.19 · 10^4932, so this still fits, but large+large does not.
    for (int k = 1; k < 274; ++k) {
        large += QStringLiteral("*999999999999999999");
    }
    // Taken before the loop below adds 300 more factors, so huge ends with 574 of them, while
    // large keeps its 274.
    QString huge = large;
    QString tiny = QStringLiteral("1");
    QString alternating = QStringLiteral("1+2"); // every product negative
    for (int k = 0; k < 300; ++k) {
        alternating += QStringLiteral("*-999999999999999999");
        huge += QStringLiteral("*999999999999999999");
        // 300 divisions by almost 10^18 lead to about 10^-5400, past the smallest extended real,
        // so the quotient goes through the denormal range and ends at 0.
        tiny += QStringLiteral("/999999999999999999");
    }
    // Each text is a boundary of its own: overflow in a sum, in a product and before a zero
    // divisor, 18 against 19 digits, leading zeros beyond that length, the spellings of a zero
    // divisor, doubled signs and operators without an operand.
    QTest::newRow("whole-number limits")
        << QStringList{large + QLatin1Char('+') + large,
                       large + QLatin1Char('+') + large + QStringLiteral("-1"),
                       QStringLiteral("1+-") + huge,
                       alternating,
                       huge,
                       QStringLiteral("1-") + huge,
                       huge + QStringLiteral("/0"),
                       tiny,
                       QStringLiteral("5-") + tiny + QStringLiteral("*7"),
                       QStringLiteral("123456789012345678*3"),
                       QStringLiteral("1234567890123456789*3"),
                       QStringLiteral("-999999999999999999*999999999999999999"),
                       QStringLiteral("0000000000000000000000007-1"),
                       sixteen,
                       sixteen + QStringLiteral("*17"),
                       sixteen + QStringLiteral("/0"),
                       QStringLiteral("8/0"),
                       QStringLiteral("8/00"),
                       QStringLiteral("8/-0"),
                       QStringLiteral("8/+0"),
                       QStringLiteral("-0"),
                       QStringLiteral("+0*-5"),
                       QStringLiteral("0*-5-0"),
                       QStringLiteral("1-2*-3*4"),
                       QStringLiteral("1+2*-3/7"),
                       QStringLiteral("5--2*3"),
                       QStringLiteral("5+-2*-3"),
                       QStringLiteral("2/3*3/7*7"),
                       QStringLiteral("+7"),
                       QStringLiteral("3+-"),
                       QStringLiteral("3*/4"),
                       QStringLiteral("3---2")};
    // Longer than the token and value storage kept on the stack, and nested deep.
    QString chain = QStringLiteral("7");
    // Starts "7+1-2*3/4+5" and reaches 61 numbers. The digits run from 1 to 9, so the chain itself
    // has no zero divisor.
    for (int k = 0; k < 60; ++k) {
        chain += QLatin1Char(ops[k % 4]) + QString::number(k % 9 + 1);
    }
    // The chain is tried alone, with a zero divisor or an unreadable operand at its very end,
    // inside 300 brackets, and in two bracketed halves of which the second is unfinished. An error
    // met late must leave the same log as in the reference.
    QTest::newRow("long and deep") << QStringList{
        chain,
        chain + QStringLiteral("/0"),
        chain + QStringLiteral("+x"),
        QString(300, u'(') + chain + QString(300, u')'),
        QString(50, u'(') + QStringLiteral("3+") + QString(50, u')') + QStringLiteral("*2"),
        QStringLiteral("(") + chain + QStringLiteral(")*(") + chain + QStringLiteral("+)")};
    // Short texts for single rules: unbalanced and empty brackets, exponents, blanks and line
    // breaks, zero divisors in several spellings, and errors in more than one place.
    QTest::newRow("awkward texts") << QStringList{QStringLiteral("((((1+2)*3)-(4/(5-5)))+6)"),
                                                  QStringLiteral("-(3)"),
                                                  QStringLiteral("+-*/"),
                                                  QStringLiteral("1e3*2"),
                                                  QStringLiteral("1E-2/3"),
                                                  QStringLiteral("  7  "),
                                                  QStringLiteral("("),
                                                  QStringLiteral(")"),
                                                  QStringLiteral("()"),
                                                  QStringLiteral("(()"),
                                                  QStringLiteral("1/0.0"),
                                                  QStringLiteral("1/-0"),
                                                  QStringLiteral("0/0"),
                                                  QStringLiteral("1/3*3"),
                                                  QStringLiteral("--2"),
                                                  QStringLiteral("2*-(-3)"),
                                                  QStringLiteral("99999999999999*99"),
                                                  QStringLiteral("1+(2"),
                                                  QStringLiteral("(3+)*(4+)"),
                                                  QStringLiteral("\r\n5\r\n"),
                                                  QStringLiteral("3\t+4"),
                                                  QStringLiteral("5/0+x"),
                                                  QStringLiteral("1-(2-3)*4")};
}

void TestPostfixReference::matchesReference()
{
    QFETCH(QStringList, texts);
    for (const QString& text : std::as_const(texts)) {
        // The evaluator only ever sets the flag and always resets the code, whatever they were.
        for (const bool flag : {false, true}) {
            // Both sides start from the leftover code -7. If one evaluator reset it and the other
            // did not, the codes would differ.
            const Outcome expected = run(reference::Evaluate, text, flag, -7);
            const Outcome actual = run(Evaluate, text, flag, -7);
            const bool same = sameValue(actual.value, expected.value) &&
                              actual.divByZero == expected.divByZero &&
                              actual.errorCode == expected.errorCode &&
                              actual.escaped == expected.escaped && actual.log == expected.log;
            // QFAIL leaves the function, so the first difference ends the row. The message shows
            // the text with both full outcomes.
            if (!same) {
                QFAIL(qPrintable(QStringLiteral("'%1' gives\n%2\nexpected\n%3")
                                     .arg(text, describe(actual), describe(expected))));
            }
        }
    }
}

// A log that cannot be written must not change what the caller gets, in either evaluator. Only
// value, flag, code and escaped error are compared, as there is no log to read.
void TestPostfixReference::matchesReferenceWhenLogFails()
{
    // A folder in place of the day's file makes every log entry fail.
    QDir(LogFolder()).mkpath(QStringLiteral("."));
    QRandomGenerator random(77);
    // Stands in for run(), which expects a file at this path and would try to remove and read it.
    // The flag starts as false here.
    const auto blocked = [this](const Evaluator& evaluate, const QString& text) {
        // Makes a folder named like the day's log file. It is created anew for each evaluation
        // because the end of the lambda removes it.
        QDir().mkpath(logFile());
        Outcome o;
        o.errorCode = -7;
        try {
            o.value = evaluate(text, o.divByZero, o.errorCode);
        } catch (const TError& e) {
            o.escaped = e.message();
        }
        // init() removes a file, not a folder, so the path has to be cleared here or later tests
        // could not write their log.
        QDir(logFile()).removeRecursively();
        return o;
    };
    for (int k = 0; k < 400; ++k) {
        // Odd k takes an exercise text and even k an arbitrary one, 200 of each.
        const QString text = k % 2 ? exerciseText(random) : fuzzText(random);
        const Outcome expected = blocked(reference::Evaluate, text);
        const Outcome actual = blocked(Evaluate, text);
        const bool same =
            sameValue(actual.value, expected.value) && actual.divByZero == expected.divByZero &&
            actual.errorCode == expected.errorCode && actual.escaped == expected.escaped;
        if (!same) {
            QFAIL(qPrintable(QStringLiteral("'%1' gives\n%2\nexpected\n%3")
                                 .arg(text, describe(actual), describe(expected))));
        }
    }
}

QTEST_GUILESS_MAIN(TestPostfixReference)
#include "tst_postfixreference.moc"

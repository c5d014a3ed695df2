/*
 * Checks the expression evaluator together with ApplyOperator, JoinSign and StripControlChars. An
 * evaluation is judged by its value, the division flag, the error code and the exact text of the
 * log. To make that text predictable, initTestCase points the stub platform at a temporary folder
 * and stops its clock, and init deletes the day's log, so readLog returns only what the current
 * row wrote. A change in the order of the evaluator's steps can therefore fail a row even when the
 * value stays right.
 */
#include "Convert.h"
#include "Errors.h"
#include "Log.h"
#include "PlatformStubs.h"
#include "uPostfix.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// What StrToFloat says about a text it cannot read; the evaluator logs that message.
QString unreadable(const QString& text)
{
    // The message comes from the converter itself, so the expected log follows its wording.
    try {
        StrToFloat(text);
    } catch (const TError& e) {
        return e.message();
    }
    // Reached only when the text can be read after all; the prefix then makes the row's log
    // comparison fail and shows which text it was.
    return QStringLiteral("readable: ") + text;
}

// Number texts are written with "." in the tables.
QString localNumber(QString text)
{
    return text.replace(u'.', DecimalSeparator());
}

} // namespace

class TestUPostfix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void evaluate_data();
    void evaluate();
    void deepNestingOnSmallStack();
    void failingLogStopsNothing();

    void applyOperator_data();
    void applyOperator();
    void joinSign_data();
    void joinSign();
    void stripControlChars_data();
    void stripControlChars();

private:
    QString logFile() const;
    QString readLog() const;

    // Declared ahead of m_platform and so destroyed after it: the folder outlives the stubs that
    // point to it.
    QTemporaryDir m_folder;
    ScopedPlatform m_platform;
    // Day, month, minute and second have one digit each, so the leading zeros of the file name and
    // the time stamps are tested too.
    const QDateTime m_now{QDate(2024, 3, 5), QTime(14, 7, 9)};
};

void TestUPostfix::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Folder and clock have to be set before the first init, which already asks for the log file's
    // path.
    m_platform.system.setProgramFolder(m_folder.path());
    m_platform.clock.setNow(m_now);
}

void TestUPostfix::init()
{
    // Runs before each data row as well. When there is no file, remove just returns false.
    QFile::remove(logFile());
}

QString TestUPostfix::logFile() const
{
    return QDir(LogFolder()).filePath(m_now.toString(u"ddMMyyyy") + QStringLiteral(".log"));
}

QString TestUPostfix::readLog() const
{
    QFile file(logFile());
    // No file means nothing was logged; the empty text equals what a row without entries expects.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void TestUPostfix::evaluate_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("divByZero");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QStringList>("log"); // the entries handed to the log writer

    const QStringList none;
    QTest::newRow("precedence") << "2+3*4"
                                << "14" << false << 0 << none;
    // 8/2 is 4 and 4/2 is 2; taken from the right it would be 8.
    QTest::newRow("division left to right") << "8/2/2"
                                            << "2" << false << 0 << none;
    QTest::newRow("both passes") << "2*3-4/2"
                                 << "4" << false << 0 << none;
    QTest::newRow("fraction") << "7/2"
                              << "3.5" << false << 0 << none;
    QTest::newRow("fraction back") << "7/2*2"
                                   << "7" << false << 0 << none;
    // The bracket gives -1, and the minus before it joins with that sign to a plus, as in
    // JoinSign: 1+1*4 is 5.
    QTest::newRow("value re-signed after bracket") << "1-(2-3)*4"
                                                   << "5" << false << 0 << none;
    QTest::newRow("blanks in bracket") << "( 5+3 )*2"
                                       << "16" << false << 0 << none;
    QTest::newRow("double bracket") << "((2+3))"
                                    << "5" << false << 0 << none;
    QTest::newRow("negative bracket") << "2*(3-5)"
                                      << "-4" << false << 0 << none;
    QTest::newRow("sibling brackets") << "(1+2)*(3-4)/5"
                                      << "-0.6" << false << 0 << none;
    QTest::newRow("leading sign") << "-3*2"
                                  << "-6" << false << 0 << none;
    QTest::newRow("sign after operator") << "3*-2"
                                         << "-6" << false << 0 << none;
    QTest::newRow("minus minus") << "2--2"
                                 << "4" << false << 0 << none;
    // 1/3 is cut to fifteen digits, 0.333333333333333, before it is multiplied, so the 3 does not
    // bring back 1.
    QTest::newRow("rounded at every step") << "1/3*3"
                                           << "0.999999999999999" << false << 0 << none;
    // Nothing to calculate is worth 0 and is no error; the same goes for blanks and for an empty
    // bracket.
    QTest::newRow("empty") << ""
                           << "0" << false << 0 << none;
    QTest::newRow("blanks only") << "   "
                                 << "0" << false << 0 << none;
    QTest::newRow("empty bracket") << "()+4"
                                   << "4" << false << 0 << none;

    // The flag depends on how the divisor is written. A bracket worth "0" sets it, while "0.0" in
    // the next row leaves it clear: that division gives 0 and the sum goes on to 1.
    QTest::newRow("divisor text 0") << "8/(3-3)"
                                    << "0" << true << 0 << none;
    QTest::newRow("zero divisor of other text") << "5/0.0+1"
                                                << "1" << false << 0 << none;

    // A failure leaves the converter's message first, then the evaluator's state with the step
    // where it stopped.
    QTest::newRow("trailing operator")
        << "3+" << QStringLiteral("0") << false << 1
        << QStringList{unreadable(QStringLiteral("3+")),
                       QStringLiteral("value=3+ s=3+ t=3+ idz=0 errStep6")};
    // A failure in the sum is logged in two rounds, first for the operand "*4", then for "+*4".
    // Between them stands the list of terms, empty here.
    QTest::newRow("operand unreadable in sum")
        << "3+*4"
        << "0" << false << 1
        << QStringList{unreadable(QStringLiteral("*4")),
                       QStringLiteral("value=3+*4 s=+*4 t=+*4 idz=0 errStep4"),
                       QStringLiteral("ts="), unreadable(QStringLiteral("+*4")),
                       QStringLiteral("value=3+*4 s=+*4 t=+*4 idz=0 errStep4")};
    // The same two rounds for a product, at step 3. The list now holds the terms outside the
    // product, 1 and +4, each on its own line.
    QTest::newRow("operand unreadable in product, rest listed")
        << "1+2*x+4"
        << "0" << false << 1
        << QStringList{unreadable(QStringLiteral("x")),
                       QStringLiteral("value=1+2*x+4 s=*x t=*x idz=0 errStep3"),
                       QStringLiteral("ts=1\r\n+4\r\n"), unreadable(QStringLiteral("*x")),
                       QStringLiteral("value=1+2*x+4 s=*x t=*x idz=0 errStep3")};
    // The bracket sets the flag and x fails afterwards in the outer level, so both are reported,
    // and idz shows the flag as -1.
    QTest::newRow("flag written as -1")
        << "(1/0)+x"
        << "0" << true << 1
        << QStringList{unreadable(QStringLiteral("x")),
                       QStringLiteral("value=(1/0)+x s=+x t=+x idz=-1 errStep4"),
                       QStringLiteral("ts="), unreadable(QStringLiteral("+x")),
                       QStringLiteral("value=(1/0)+x s=+x t=+x idz=-1 errStep4")};
    // Positions count from 1: the bracket is the third character. The search for pairs is step 1,
    // so nothing has been calculated yet.
    QTest::newRow("opening bracket without partner")
        << "2*(3+4"
        << "0" << false << 1
        << QStringList{QStringLiteral("No closing bracket for \"(\" at position 3"),
                       QStringLiteral("value=2*(3+4 s=2*(3+4 t=2*(3+4 idz=0 errStep1")};
    // A division by zero ahead of a bracket is met only after the brackets, as everywhere.
    QTest::newRow("zero divisor, then an unpaired bracket")
        << "1/0+(2"
        << "0" << false << 1
        << QStringList{QStringLiteral("No closing bracket for \"(\" at position 5"),
                       QStringLiteral("value=1/0+(2 s=1/0+(2 t=1/0+(2 idz=0 errStep1")};
    QTest::newRow("zero divisor, then a bracket") << "1/0+(2)"
                                                  << "0" << true << 0 << none;
    // The bracket fails first, while the flag is still clear, hence idz=0 in its entry. The outer
    // level then goes on, meets 1/0 and sets the flag.
    QTest::newRow("zero divisor, then a faulty bracket")
        << "1/0+(3+)"
        << "0" << true << 1
        << QStringList{unreadable(QStringLiteral("3+")),
                       QStringLiteral("value=3+ s=3+ t=3+ idz=0 errStep6")};
    // A lone ")" is not found by the search for pairs; it stays in the number's text, and reading
    // "3)" fails at step 6.
    QTest::newRow("closing bracket without partner")
        << "3)" << QStringLiteral("0") << false << 1
        << QStringList{unreadable(QStringLiteral("3)")),
                       QStringLiteral("value=3) s=3) t=3) idz=0 errStep6")};
    // Nested levels share the error code: it shows the last bracket and the outer level.
    QTest::newRow("bracket error seen by outer level")
        << "(3+)+1"
        << "1" << false << 1
        << QStringList{unreadable(QStringLiteral("3+")),
                       QStringLiteral("value=3+ s=3+ t=3+ idz=0 errStep6"),
                       QStringLiteral("value=(3+)+1 s=1 t=1 idz=0 errStep7")};
    // The second bracket is read well and sets the shared code back to 0. So the outer level adds
    // no step 7 entry, unlike the row above, and only the log tells of the first bracket.
    QTest::newRow("later bracket clears the code")
        << "(3+)+(1)" << QStringLiteral("1") << false << 0
        << QStringList{unreadable(QStringLiteral("3+")),
                       QStringLiteral("value=3+ s=3+ t=3+ idz=0 errStep6")};
}

void TestUPostfix::evaluate()
{
    QFETCH(QString, expression);
    QFETCH(QString, value);
    QFETCH(bool, divByZero);
    QFETCH(int, errorCode);
    QFETCH(QStringList, log);

    bool flag = false;
    // No row expects -7, so Evaluate has to set the code on success too.
    int code = -7;
    const long double result = Evaluate(expression, flag, code);

    QCOMPARE(FloatToStr(result), localNumber(value));
    QCOMPARE(flag, divByZero);
    QCOMPARE(code, errorCode);
    QString expected;
    for (const QString& entry : log) {
        // A stamp opens each entry and a line break closes it; an entry may hold breaks of its
        // own, as the list of terms does.
        expected += m_now.toString(u"dd.MM.yyyy hh:mm:ss") + QStringLiteral(" : ") + entry +
                    QStringLiteral("\r\n");
    }
    QCOMPARE(readLog(), expected);
}

void TestUPostfix::deepNestingOnSmallStack()
{
    // Far deeper than any exercise writes; the nesting must not live on the call stack.
    const int depth = 5000;
    // The brackets leave 2*3 as it is, so the whole text is worth 6-1 = 5.
    const QString text =
        QString(depth, u'(') + QStringLiteral("2*3") + QString(depth, u')') + QStringLiteral("-1");
    long double result = 0;
    bool flag = false;
    int code = -1;
    QThread* thread = QThread::create([&] { result = Evaluate(text, flag, code); });
    // 256 KB shared by 5000 levels is about 52 bytes for each, too little for a call per level.
    // The size counts only when set before start().
    thread->setStackSize(256 * 1024);
    thread->start();
    // The lambda writes to locals of this function by reference, so the thread has to end before
    // they are read.
    QVERIFY(thread->wait());
    delete thread;
    QCOMPARE(FloatToStr(result), QStringLiteral("5"));
    QCOMPARE(code, 0);
}

void TestUPostfix::failingLogStopsNothing()
{
    // A folder in place of the day's file: the entry is dropped with one warning, and the
    // caller gets the same result as with a working log.
    QDir(LogFolder()).mkpath(QStringLiteral("."));
    // init has just removed the file, so its path is free for a folder of the same name.
    QDir().mkpath(logFile());
    bool flag = false;
    int code = 0;
    // Has to come before Evaluate: it waits for a message still to come, and the test fails if
    // none matches.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a regular file")));
    Evaluate(QStringLiteral("(3+)*2"), flag, code);
    QCOMPARE(code, 1);
    // init removes files, not folders, so this one has to go here.
    QDir(logFile()).removeRecursively();
}

void TestUPostfix::applyOperator_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("result");

    QTest::newRow("plus") << "+" << 2.0 << 3.0 << 5.0;
    QTest::newRow("minus") << "-" << 2.0 << 3.0 << -1.0;
    QTest::newRow("times") << "*" << -2.0 << 3.0 << -6.0;
    QTest::newRow("divide") << "/" << 7.0 << 2.0 << 3.5;
    // Gives 0, not infinity. There is no flag among the arguments, so the caller has to notice the
    // zero divisor itself.
    QTest::newRow("divide by zero") << "/" << 7.0 << 0.0 << 0.0;
    // Only the "*" is used: 2 times 4 is 8, and the "-3" behind it plays no part.
    QTest::newRow("first character counts") << "*-3" << 2.0 << 4.0 << 8.0;
    // An operator that is unknown or empty gives 0 as well, without an error.
    QTest::newRow("other character") << "^" << 2.0 << 3.0 << 0.0;
    QTest::newRow("empty") << "" << 2.0 << 3.0 << 0.0;
}

void TestUPostfix::applyOperator()
{
    QFETCH(QString, op);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, result);
    QCOMPARE(double(ApplyOperator(op, left, right)), result);
}

void TestUPostfix::joinSign_data()
{
    QTest::addColumn<QChar>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("joined");

    // The joined text carries its sign even when positive, so it can follow another term directly.
    // Equal signs give plus, different ones minus.
    QTest::newRow("plus, positive") << QChar(u'+') << "6"
                                    << "+6";
    QTest::newRow("minus, positive") << QChar(u'-') << "6"
                                     << "-6";
    QTest::newRow("minus, negative") << QChar(u'-') << "-6"
                                     << "+6";
    QTest::newRow("plus, negative") << QChar(u'+') << "-6"
                                    << "-6";
    QTest::newRow("fraction") << QChar(u'-') << "-0.5"
                              << "+0.5";
}

void TestUPostfix::joinSign()
{
    QFETCH(QChar, op);
    QFETCH(QString, value);
    QFETCH(QString, joined);
    QCOMPARE(JoinSign(op, value), joined);
}

void TestUPostfix::stripControlChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("line breaks") << "12\r\n"
                                 << "12";
    // The literal is split because a hex escape takes every hex digit that follows: "\x012" would
    // be one character. The "a" after \x0d below is split off for the same reason.
    QTest::newRow("tab and code 1") << QStringLiteral("\t1\x01"
                                                      "2")
                                    << "12";
    QTest::newRow("code 13 goes, 14 stays") << QStringLiteral("\x0d"
                                                              "a\x0e")
                                            << QStringLiteral("a\x0e");
    // Codes 1, 9, 10 and 13 go in the rows above; the blank, code 32, is kept even at the ends, so
    // this is no trimming.
    QTest::newRow("blank stays") << " 1 "
                                 << " 1 ";
    QTest::newRow("Cyrillic stays") << "знак"
                                    << "знак";
}

void TestUPostfix::stripControlChars()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(StripControlChars(text), stripped);
}

QTEST_GUILESS_MAIN(TestUPostfix)
#include "tst_upostfix.moc"

/*
 * Checks the rules of a task in which brackets are put into a row of given numbers and signs to
 * reach a target. Row reads such a row by recursive descent in exact fractions and is the second
 * opinion on verdicts and generated problems. setProblem writes a chosen problem straight into the
 * rules, while scripted draws and NewGame exercise the generator. Number Level stands first, so
 * index K counts from the right, and sign K follows number K. A bracket state is 0 for none, 1 for
 * opening and 2 for closing; clicks go through them in that order.
 */
#include "uTask2Rules.h"

#include "PlatformStubs.h"

#include "uPostfix.h"

#include <QSet>
#include <QTest>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A fraction of the test's own, small numbers only.
struct Frac
{
    qint64 n = 0;
    qint64 d = 1;
    // Compares part by part, so it holds only for fractions in lowest terms with a positive
    // denominator; step and factor return them in that form.
    bool operator==(const Frac&) const = default;
};

// The row with brackets (a state per number, reading order), read by recursive descent: the
// test's own way, not the program's. ok is cleared when the brackets do not pair up, zero by a
// division by zero, whole by a step that is not a whole number of at least 0.
class Row
{
public:
    // The whole row is read here, so the flags are final once the object exists. A number becomes
    // one character and must lie in 0..9. value(i) gives 0, no bracket, past the end of the list,
    // so {} stands for the row without brackets.
    Row(const QList<int>& numbers, const QString& signs, const QList<int>& brackets)
    {
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (brackets.value(i) == TTask2Rules::Opening)
                m_tokens.append(u'(');
            m_tokens.append(QChar(u'0' + numbers[i]));
            if (brackets.value(i) == TTask2Rules::Closing)
                m_tokens.append(u')');
            if (i < signs.size())
                m_tokens.append(signs[i]);
        }
        m_value = sum();
        // A stray closing bracket is found here: in 2)*(3*4 the reading stops at the ) after one
        // token, well before the end.
        ok = ok && m_pos == m_tokens.size();
    }
    Frac value() const { return m_value; }
    bool ok = true;
    bool zero = false;
    bool whole = true;

private:
    // Past the end a null character comes back, which is no digit, sign or bracket, so callers
    // need no bounds check of their own.
    QChar peek() const { return m_pos < m_tokens.size() ? m_tokens[m_pos] : QChar(); }
    // The result is in lowest terms with the sign in the numerator: 1/(2-5) arrives as n = 1, d =
    // -3, g is -1, and -1/3 comes out.
    Frac step(Frac a, QChar op, Frac b)
    {
        qint64 n = 0, d = 1;
        switch (op.unicode()) {
        case u'+':
            n = a.n * b.d + b.n * a.d, d = a.d * b.d;
            break;
        case u'-':
            n = a.n * b.d - b.n * a.d, d = a.d * b.d;
            break;
        case u'*':
            n = a.n * b.n, d = a.d * b.d;
            break;
        default:
            // 0 is handed back instead of stopping, so that the rest of the row is still read and
            // ok can say whether the brackets pair up. whole is left as it was.
            if (b.n == 0) {
                zero = true;
                return {0, 1};
            }
            n = a.n * b.d, d = a.d * b.n;
            break;
        }
        const qint64 g = std::gcd(n, d) * (d < 0 ? -1 : 1);
        const Frac r{n / g, d / g};
        whole = whole && r.d == 1 && r.n >= 0;
        return r;
    }
    Frac factor()
    {
        if (peek() == u'(') {
            ++m_pos;
            const Frac v = sum();
            // m_pos goes on even if the bracket is missing and may pass the end; peek allows for
            // that, and with ok cleared the loops in product and sum stop.
            if (peek() != u')')
                ok = false;
            ++m_pos;
            return v;
        }
        if (!peek().isDigit()) {
            ok = false;
            return {0, 1};
        }
        return {m_tokens[m_pos++].digitValue(), 1};
    }
    Frac product()
    {
        Frac v = factor();
        // Signs of one rank are taken from the left, so 8/7*7 is (8/7)*7 = 8. op is fetched before
        // factor moves m_pos on.
        while (ok && (peek() == u'*' || peek() == u'/')) {
            const QChar op = m_tokens[m_pos++];
            v = step(v, op, factor());
        }
        return v;
    }
    // The lowest rank: each operand is a complete product, read before the sign is applied. For
    // 8-(2+3)-1 the bracket comes back through factor as 5, then 8-5 = 3 and 3-1 = 2.
    Frac sum()
    {
        Frac v = product();
        while (ok && (peek() == u'+' || peek() == u'-')) {
            const QChar op = m_tokens[m_pos++];
            v = step(v, op, product());
        }
        return v;
    }

    QList<QChar> m_tokens;
    qsizetype m_pos = 0;
    Frac m_value;
};

// Numbers and signs in reading order (number N first), brackets as the solution has them.
void setProblem(TTask2Rules& rules, const QList<int>& numbers, const QString& signs,
                const QList<int>& solution, long double target)
{
    // Reading position i maps to index K = Level - i, so numbers[0] lands in the highest slot. A
    // short or empty solution leaves the remaining numbers with no bracket.
    rules.Level = int(numbers.size());
    for (int i = 0; i < rules.Level; ++i) {
        const int k = rules.Level - i;
        rules.Numbers[size_t(k)] = numbers[i];
        rules.SolutionBrackets[size_t(k)] = solution.value(i);
        if (k > 1)
            rules.Signs[size_t(k)] = QStringLiteral("+-*/").indexOf(signs[i]);
    }
    rules.Target = target;
    // Comes last, when the fields are complete. everyPlacementJudgedExactly also calls it to take
    // the player's brackets off again.
    rules.ShowProblem();
}

// (2*3)*4 = 24
void setPairProblem(TTask2Rules& rules)
{
    // The row gives 24 with or without this pair. That does not matter to the tests that use it:
    // they look at clicks and help, which go by the bracket states and not by the value.
    setProblem(rules, {2, 3, 4}, QStringLiteral("**"),
               {TTask2Rules::Opening, TTask2Rules::Closing, TTask2Rules::NoBracket}, 24);
}

QList<int> inReadingOrder(const TTask2Rules& rules, const std::array<int, 7>& values)
{
    QList<int> out;
    for (int k = rules.Level; k >= 1; --k)
        out.append(values[size_t(k)]);
    return out;
}

} // namespace

class TestUTask2Rules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generate_data();
    void generate();
    void toggleBracket_data();
    void toggleBracket();
    void runTest_data();
    void runTest();
    void helpCorrectsFromTheLeft();
    void generatedProblemsHoldPairsOfNeighbours();
    void generatedProblemsNeedTheirBrackets_data();
    void generatedProblemsNeedTheirBrackets();
    void everyPlacementJudgedExactly_data();
    void everyPlacementJudgedExactly();
    void generatedProblemsHaveWholeWays_data();
    void generatedProblemsHaveWholeWays();
    void rangesOfTheTeacher_data();
    void rangesOfTheTeacher();
};

// Draws: numbers 1..N, then a bracket draw for K = N .. 1, then signs 2..6.
void TestUTask2Rules::generate_data()
{
    // One attempt takes 2 * level + 5 draws: 11 for three numbers. A bracket draw of 0 opens a
    // pair, but a draw is also used up where none can open, on a closing number or the last one.
    // In the first row 1, 0, 2 put the pair on numbers 2 and 1, giving 8/(3-3); the next attempt
    // has 0, 1, 1 and gives (4+3)*2 = 14.
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("numbers"); // reading order
    QTest::addColumn<QList<int>>("brackets");
    QTest::addColumn<int>("target");
    QTest::newRow("division by zero 8/(3-3) drawn again")
        << 3 << QList<int>{3, 3, 8, 1, 0, 2, 1, 3, 0, 0, 0, 2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0}
        << QList<int>{4, 3, 2} << QList<int>{1, 2, 0} << 14;
    // In the first attempt only the last number draws a 0, which cannot open, so there is no pair.
    // The second gives 7*(6+5) = 77.
    QTest::newRow("no pair drawn again, last number never opens")
        << 3 << QList<int>{1, 2, 3, 1, 1, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1, 0, 1, 0, 2, 0, 0, 0}
        << QList<int>{7, 6, 5} << QList<int>{0, 1, 2} << 77;
    QTest::newRow("a closing number does not open, the next may")
        << 4 << QList<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0} << QList<int>{4, 3, 2, 1}
        << QList<int>{1, 2, 1, 2} << 21;
    // (2*3)*4 is 24 without its brackets too: nothing to learn, drawn again.
    QTest::newRow("brackets that change nothing drawn again")
        << 3 << QList<int>{4, 3, 2, 0, 1, 1, 2, 2, 0, 0, 0, 2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0}
        << QList<int>{4, 3, 2} << QList<int>{1, 2, 0} << 14;
    // (2*3)*(4+1) needs its second pair, not its first.
    QTest::newRow("one pair that changes nothing drawn again")
        << 4
        << QList<int>{1, 4, 3, 2, 0, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0}
        << QList<int>{4, 3, 2, 1} << QList<int>{1, 2, 1, 2} << 21;
    // 1-(1-2) = 2 goes below 0 in its bracket.
    QTest::newRow("negative step 1-(1-2) drawn again")
        << 3 << QList<int>{2, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0}
        << QList<int>{4, 3, 2} << QList<int>{1, 2, 0} << 14;
    QTest::newRow("(8+8)*8 above 100 drawn again")
        << 3 << QList<int>{8, 8, 8, 0, 0, 1, 2, 0, 0, 0, 0, 2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0}
        << QList<int>{4, 3, 2} << QList<int>{1, 2, 0} << 14;
}

void TestUTask2Rules::generate()
{
    QFETCH(int, level);
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, brackets);
    QFETCH(int, target);
    ScopedPlatform p;
    p.random.setSequence(draws);
    TTask2Rules rules;
    rules.setLevel(level);
    QCOMPARE(rules.GenerateProblem(), (long double)target);
    QCOMPARE(inReadingOrder(rules, rules.Numbers), numbers);
    QCOMPARE(inReadingOrder(rules, rules.SolutionBrackets), brackets);
    QCOMPARE(rules.BracketCount, int(brackets.count(1) * 2));
    QVERIFY(p.random.seeds().isEmpty()); // the run's random source goes on
}

void TestUTask2Rules::toggleBracket_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("helps");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("one click opens") << 1 << 0 << 1 << "( 4" << 1;
    QTest::newRow("two clicks close") << 1 << 0 << 2 << "4 )" << 2;
    QTest::newRow("three clicks restore") << 1 << 0 << 3 << "4" << 0;
    QTest::newRow("four clicks open again") << 1 << 0 << 4 << "( 4" << 1;
    // The one help has put the opening bracket on number 3, and the click moves on from that
    // state, not from none.
    QTest::newRow("opened by help, clicked") << 3 << 1 << 1 << "2 )" << 2;
    QTest::newRow("closed by help, clicked") << 2 << 2 << 1 << "3" << 0;
}

void TestUTask2Rules::toggleBracket()
{
    QFETCH(int, k);
    QFETCH(int, helps);
    QFETCH(int, clicks);
    QFETCH(QString, text);
    QFETCH(int, state);
    TTask2Rules rules;
    setPairProblem(rules);
    for (int i = 0; i < helps; ++i)
        rules.NeedHelp();
    for (int i = 0; i < clicks; ++i)
        rules.ToggleBracket(k);
    QCOMPARE(rules.numberText(k), text);
    QCOMPARE(rules.UserBrackets[size_t(k)], state);
}

void TestUTask2Rules::runTest_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("signs");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("clicks"); // per number, reading order
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("args"); // what the verdict is filled with
    QTest::addColumn<QString>("value");    // the line under the row before the test
    const QList<int> pair{2, 3, 4};
    const QString good = u"good_test"_s, wrong = u"eroor_test"_s, pairs = u"eroor_pairs"_s;
    QTest::newRow("brackets that change nothing are not needed")
        << pair << "**" << 24 << QList<int>{0, 0, 0} << "2*3*4" << good << QStringList()
        << "value_now 24";
    QTest::newRow("the generated pair") << pair << "**" << 24 << QList<int>{1, 2, 0} << "( 2*3 )*4"
                                        << good << QStringList() << "value_now 24";
    QTest::newRow("another pair") << pair << "**" << 24 << QList<int>{0, 1, 2} << "2*( 3*4 )"
                                  << good << QStringList() << "value_now 24";
    QTest::newRow("unbalanced") << pair << "**" << 24 << QList<int>{1, 0, 0} << "( 2*3*4" << pairs
                                << QStringList() << "value_pairs ";
    QTest::newRow("closing before opening")
        << pair << "**" << 24 << QList<int>{2, 1, 0} << "2 )*( 3*4" << pairs << QStringList()
        << "value_pairs ";
    // States 1, 1, 2, 2: the first closing bracket belongs to the second opening one. The player
    // may nest pairs like this although the generator makes pairs of neighbours.
    QTest::newRow("nested") << QList<int>{8, 2, 3, 1} << "-+-" << 2 << QList<int>{1, 1, 2, 2}
                            << "( 8-( 2+3 )-1 )" << good << QStringList() << "value_now 2";
    QTest::newRow("without brackets: what the row gives")
        << QList<int>{8, 2, 3, 1} << "-+-" << 2 << QList<int>{0, 0, 0, 0} << "8-2+3-1" << wrong
        << QStringList{u"8"_s, u"2"_s} << "value_now 8";
    QTest::newRow("a negative value with the school's minus")
        << QList<int>{1, 2, 3} << "-*" << 3 << QList<int>{0, 0, 0} << "1-2*3" << wrong
        << QStringList{u"\u22125"_s, u"3"_s} << "value_now \u22125";
    QTest::newRow("division by zero")
        << QList<int>{8, 3, 3} << "/-" << 1 << QList<int>{0, 1, 2} << "8/( 3-3 )" << u"eroor_zero"_s
        << QStringList() << "value_zero ";
}

void TestUTask2Rules::runTest()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, signs);
    QFETCH(int, target);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, text);
    QFETCH(QString, verdict);
    QFETCH(QStringList, args);
    QFETCH(QString, value);
    TTask2Rules rules;
    // The key gets no brackets at all, so ( 2*3 )*4 is accepted for its value and not for matching
    // the key.
    setProblem(rules, numbers, signs, {}, target);
    QStringList log;
    rules.setInfo(true, [&log](const QString& line) { log.append(line); });
    for (int i = 0; i < clicks.size(); ++i) {
        for (int c = 0; c < clicks[i]; ++c)
            rules.ToggleBracket(rules.Level - i);
    }
    // Read before RunTest: the value under the row follows the clicks and needs no test. It must
    // not log either, as the log checked below may hold just the one line of RunTest.
    const TConstText now = rules.currentValue();
    QCOMPARE(now.name + u' ' + now.arg, value);
    rules.RunTest();
    QCOMPARE(log, QStringList{text});
    QCOMPARE(rules.message().name, verdict);
    QCOMPARE(rules.message().colour,
             verdict == u"good_test"_s ? u"color_good"_s : u"color_error"_s);
    QCOMPARE(rules.messageArgs(), args);

    // A click after the verdict takes it away.
    rules.ToggleBracket(1);
    QCOMPARE(rules.message(), (TConstText{u"begin_game"_s, {}, u"color_norm"_s}));
    QCOMPARE(rules.messageArgs(), QStringList());
}

void TestUTask2Rules::helpCorrectsFromTheLeft()
{
    TTask2Rules rules;
    setPairProblem(rules);
    rules.ToggleBracket(1); // a wrong bracket on the last number
    QStringList shown;
    // Each call corrects one number, the leftmost that is off: it opens before 2, then closes
    // after 3, then clears the wrong bracket at 4.
    while (rules.helpEnabled()) {
        rules.NeedHelp();
        shown.append(rules.Expression());
    }
    // Help writes its brackets as a click does, with the blank.
    QCOMPARE(shown, (QStringList{QStringLiteral("( 2*3*( 4"), QStringLiteral("( 2*3 )*( 4"),
                                 QStringLiteral("( 2*3 )*4")}));
    // 0 says that no number differs from the key; numbers are indexed from 1, so it cannot be
    // mistaken for one.
    QCOMPARE(rules.FirstMismatch(), 0);
    rules.NeedHelp(); // nothing left to correct
    QVERIFY(!rules.helpEnabled());
    rules.RunTest();
    QCOMPARE(rules.message().name, QStringLiteral("good_test"));
}

void TestUTask2Rules::generatedProblemsHoldPairsOfNeighbours()
{
    ScopedPlatform p;
    TTask2Rules rules;
    for (int round = 0; round < 200; ++round) {
        p.clock.advance(1);
        // Goes round the levels 3, 4, 5 and 6. LevelChanged makes the new problem itself, so
        // NewGame is not called.
        rules.LevelChanged(3 + round % 4);
        const QList<int> b = inReadingOrder(rules, rules.SolutionBrackets);
        QVERIFY(rules.BracketCount >= 2);
        QCOMPARE(rules.BracketCount, int(b.count(1) + b.count(2)));
        for (int i = 0; i < b.size(); ++i) {
            // value(i + 1) gives 0 past the end, so a pair opened on the last number fails the
            // comparison instead of reading outside the list.
            if (b[i] == TTask2Rules::Opening)
                QCOMPARE(b.value(i + 1), int(TTask2Rules::Closing));
        }
        QVERIFY(rules.Target > 0 && rules.Target == qint64(rules.Target));
    }
}

void TestUTask2Rules::generatedProblemsNeedTheirBrackets_data()
{
    QTest::addColumn<int>("level");
    for (int level = TTask2Rules::MinLevel; level <= TTask2Rules::MaxLevel; ++level)
        QTest::addRow("%d numbers", level) << level;
}

void TestUTask2Rules::generatedProblemsNeedTheirBrackets()
{
    // Without the check about three problems in four of three numbers gave their target with no
    // bracket at all.
    QFETCH(int, level);
    ScopedPlatform p;
    TTask2Rules rules;
    rules.setLevel(level);
    for (int round = 0; round < 2000; ++round) {
        p.clock.setNow(p.clock.now().addMSecs(1));
        rules.NewGame();
        // The row without its brackets goes through the program's own Evaluate here;
        // generatedProblemsHaveWholeWays puts the same question to Row.
        QString plain;
        for (int k = rules.Level; k >= 1; --k)
            plain += QString::number(rules.Numbers[size_t(k)]) + rules.signLabelText(k);
        bool divByZero = false;
        int errorCode = 0;
        const long double value = Evaluate(plain, divByZero, errorCode);
        QVERIFY2(value != rules.Target, qPrintable(plain));
    }
}

namespace {

// The labels have to be the characters + - * / themselves: Row knows no others and would stop
// reading at one, clearing ok.
QString signsOf(const TTask2Rules& rules)
{
    QString out;
    for (int k = rules.Level; k >= 2; --k)
        out += rules.signLabelText(k);
    return out;
}

} // namespace

void TestUTask2Rules::everyPlacementJudgedExactly_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("numbers"); // reading order; empty: generated problems
    QTest::addColumn<QString>("signs");
    QTest::addColumn<int>("target");
    for (int level = TTask2Rules::MinLevel; level <= TTask2Rules::MaxLevel; ++level)
        QTest::addRow("generated, %d numbers", level) << level << QList<int>() << QString() << 0;
    // Rounded to 15 digits 2+8/7*7 was 9.99999999999998 and (1/(1/7)-7) an exponent.
    QTest::newRow("2+8:7\u00B77") << 4 << QList<int>{2, 8, 7, 7} << u"+/*"_s << 10;
    // With a pair around 1:7 this is 8+1/(1/7)-7-3 = 8+7-7-3 = 5, so a right answer divides by a
    // fraction.
    QTest::newRow("8+1:1:7-7-3") << 6 << QList<int>{8, 1, 1, 7, 7, 3} << u"+//--"_s << 5;
}

// Every way to place the brackets, against the test's own exact value.
void TestUTask2Rules::everyPlacementJudgedExactly()
{
    QFETCH(int, level);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, signs);
    QFETCH(int, target);
    ScopedPlatform p;
    TTask2Rules rules;
    rules.setLevel(level);
    const int problems = numbers.isEmpty() ? 30 : 1;
    int verdicts = 0;
    int right = 0;
    for (int n = 0; n < problems; ++n) {
        if (numbers.isEmpty()) {
            p.clock.advance(1);
            rules.NewGame();
        } else {
            setProblem(rules, numbers, signs, {}, target);
        }
        const QList<int> row = inReadingOrder(rules, rules.Numbers);
        const QString rowSigns = signsOf(rules);
        int placements = 1;
        for (int k = 1; k <= level; ++k)
            placements *= 3;
        for (int a = 0; a < placements; ++a) {
            // Takes away the brackets of the placement before; without it the clicks would go on
            // from the old states.
            rules.ShowProblem();
            QList<int> states;
            // a is read in base 3, one digit for each number from the left, and a digit is both
            // the state and the number of clicks that leads to it. With three numbers a = 7 gives
            // 1, 2, 0, a pair round the first two. Six numbers have 3^6 = 729 placements.
            for (int i = 0, rest = a; i < level; ++i, rest /= 3) {
                states.append(rest % 3);
                for (int c = 0; c < rest % 3; ++c)
                    rules.ToggleBracket(level - i);
            }
            const Row exact(row, rowSigns, states);
            // The order matters: a row whose brackets do not pair up has no value, and one with a
            // division by zero has none to compare, so these verdicts come before the target is
            // looked at.
            const QString expected = !exact.ok    ? u"eroor_pairs"_s
                                     : exact.zero ? u"eroor_zero"_s
                                     : exact.value() == Frac{qint64(rules.Target)}
                                         ? u"good_test"_s
                                         : u"eroor_test"_s;
            rules.RunTest();
            ++verdicts;
            right += expected == u"good_test";
            QVERIFY2(rules.message().name == expected,
                     qPrintable(rules.Expression() + u" = "_s + rules.targetText()));
        }
    }
    QVERIFY(right >= problems);
    qInfo("%d verdicts, %d of them right, none wrong", verdicts, right);
}

void TestUTask2Rules::generatedProblemsHaveWholeWays_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("targets"); // at least that many different ones in the sample
    QTest::newRow("3 numbers") << 3 << 100 << 40;
    QTest::newRow("4 numbers") << 4 << 100 << 50;
    QTest::newRow("5 numbers") << 5 << 1000 << 60;
    QTest::newRow("6 numbers") << 6 << 1000 << 60;
}

void TestUTask2Rules::generatedProblemsHaveWholeWays()
{
    QFETCH(int, level);
    QFETCH(int, maximum);
    QFETCH(int, targets);
    ScopedPlatform p;
    TTask2Rules rules;
    rules.setLevel(level);
    const int problems = 300;
    QSet<qint64> seen;
    QHash<QChar, int> signCount;
    for (int n = 0; n < problems; ++n) {
        p.clock.advance(1);
        rules.NewGame();
        const QList<int> row = inReadingOrder(rules, rules.Numbers);
        const QList<int> brackets = inReadingOrder(rules, rules.SolutionBrackets);
        const QString signs = signsOf(rules);
        const Row solution(row, signs, brackets);
        const QString text = rules.TermText(level) + u"…= "_s + rules.targetText();
        // These come first because value() tells nothing about a row that was not read to its end
        // or was divided by zero.
        QVERIFY(solution.ok && !solution.zero);
        QVERIFY2(solution.whole, qPrintable(text));
        QCOMPARE(solution.value(), (Frac{qint64(rules.Target)}));
        QVERIFY2(rules.Target >= 1 && rules.Target <= maximum, qPrintable(text));
        // The key holds no pair that changes nothing, and the row needs brackets.
        QVERIFY(!(Row(row, signs, {}).value() == solution.value()));
        for (int i = 0; i < level; ++i) {
            if (brackets[i] != TTask2Rules::Opening)
                continue;
            QList<int> without = brackets;
            // The generator's pairs enclose two neighbours, so the closing partner is at i + 1.
            // For (4+3)*(2+1) = 21, dropping the first pair gives 4+3*(2+1) = 13 and dropping the
            // second (4+3)*2+1 = 15: both are needed.
            without[i] = without[i + 1] = TTask2Rules::NoBracket;
            QVERIFY2(!(Row(row, signs, without).value() == solution.value()), qPrintable(text));
        }
        seen.insert(solution.value().n);
        for (QChar sign : signs)
            ++signCount[sign];
    }
    QVERIFY2(seen.size() >= targets, qPrintable(QString::number(seen.size())));
    // With three numbers 300 problems hold 600 signs, so each of the four must come up at least 48
    // times.
    const int used = problems * (level - 1);
    for (QChar sign : u"+-*/"_s)
        QVERIFY2(signCount[sign] * 100 >= used * 8,
                 qPrintable(QString(sign) + u' ' + QString::number(signCount[sign])));
    qInfo("%lld targets; + %d, - %d, * %d, / %d of %d signs", qint64(seen.size()), signCount[u'+'],
          signCount[u'-'], signCount[u'*'], signCount[u'/'], used);
}

void TestUTask2Rules::rangesOfTheTeacher_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("lowest"); // what the targets may be
    QTest::addColumn<qint64>("highest");
    QTest::newRow("a narrow range") << 4 << 20LL << 30LL << 20LL << 30LL;
    QTest::newRow("large targets") << 6 << 200LL << 1000LL << 200LL << 1000LL;
    // Three numbers up to 8 make at most (8+8)*8 with a pair they need: the nearest they
    // come, without hanging.
    QTest::newRow("out of reach") << 3 << 500LL << 600LL << 1LL << 128LL;
}

void TestUTask2Rules::rangesOfTheTeacher()
{
    QFETCH(int, level);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);
    ScopedPlatform p;
    TTask2Rules rules;
    TTargetRanges ranges;
    ranges.set(level, {minimum, maximum});
    rules.setRanges(ranges);
    rules.setLevel(level);
    // For the row out of reach the bounds are wide and ask for no more than a target three numbers
    // can give; that the loop ends at all is part of the check.
    for (int n = 0; n < 10; ++n) {
        p.clock.advance(1);
        rules.NewGame();
        QVERIFY2(rules.Target >= lowest && rules.Target <= highest, qPrintable(rules.targetText()));
    }
}

QTEST_GUILESS_MAIN(TestUTask2Rules)
#include "tst_utask2rules.moc"

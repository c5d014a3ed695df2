/*
 * Checks a digit game in which the drawn digits, joined by + - * /, must make whole numbers from 1
 * to 100. The expected answers come from a second, independent calculation: Brute tries
 * arrangements and signs through Value, which works in exact fractions, and CheckMadeBy reads an
 * expression shown by the rules back in and evaluates it the same way. Tests that only need
 * answers put digits in with setDigits, while those that start a game first create a
 * ScopedPlatform, whose scripted random numbers and settings the rules then use. The slots ending
 * in _data supply rows for the slot of the same name.
 */
#include "uTask3Rules.h"

#include "PlatformStubs.h"

#include <QMap>
#include <QTest>
#include <functional>
#include <numeric>
#include <optional>

namespace {

// Sets the digits directly, without a draw: "23" becomes the list "2", "3". The digits go in
// before ComputeAnswers, which works out the answers for whatever digits are set at that moment.
void setDigits(TTask3Rules& rules, const QString& digits)
{
    QStringList list;
    for (const QChar d : digits)
        list.append(QString(d));
    rules.setDigits(list);
    rules.ComputeAnswers();
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The test's own exact arithmetic: a reduced fraction.
struct Exact
{
    qint64 num = 0;
    qint64 den = 1;
};

// Brings a fraction to one normal form, with a positive denominator and no common factor, so that
// "is whole" can be tested as den == 1. 6/-4 becomes -3/2, and 0/5 becomes 0/1 because gcd(0, 5)
// is 5. The denominator must not be 0; Value turns a division by 0 away before it gets here.
Exact Reduced(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 g = std::gcd(num, den);
    // std::gcd works on absolute values, so a negative numerator keeps its sign through the
    // division.
    return g > 1 ? Exact{num / g, den / g} : Exact{num, den};
}

// One step of a child's expression: its value, and whether it is a whole number >= 0.
struct Walk
{
    Exact value;
    bool plain = true; // every step whole and >= 0
};

// digits[0] signs[0] digits[1] ...: products and quotients in a first pass, left to right, then
// sums and differences in a second. Empty for a division by 0.
std::optional<Walk> Value(const QList<int>& digits, const QString& signs)
{
    Walk walk;
    // Each entry is one term of the final sum; products and quotients fold into the last entry,
    // and + or - opens a new one. For 8/8+9+2 the terms end as 1, 9, 2 with additive "++", which
    // gives 12.
    QList<Exact> terms{{digits.at(0), 1}};
    QString additive;
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const qint64 d = digits.at(i + 1);
        // Taken afresh on every turn, because the append below may move the list's storage and
        // leave an older reference dangling.
        Exact& last = terms.last();
        if (signs.at(i) == u'*') {
            last = Reduced(last.num * d, last.den);
        } else if (signs.at(i) == u'/') {
            // One division by 0 leaves the whole expression without a value, even 0/0 or one whose
            // quotient would later be multiplied by 0.
            if (d == 0)
                return std::nullopt;
            last = Reduced(last.num, last.den * d);
            // Needs the reduced fraction, or 8/4 would not count as whole. Once false, plain stays
            // false: 8/7*7-1 ends at 7, but 8/7 on the way is no whole number. Products need no
            // such test, since digits are whole and not negative.
            walk.plain = walk.plain && last.den == 1;
        } else {
            additive += signs.at(i);
            terms.append({d, 1});
        }
    }
    // The first term cannot be negative, because a minus is applied only in the loop below, so
    // checking each partial sum is enough.
    Exact sum = terms.at(0);
    for (qsizetype i = 0; i < additive.size(); ++i) {
        const Exact& t = terms.at(i + 1);
        const qint64 cross = t.num * sum.den;
        // Adds over the common denominator: 1/2 + 1/3 becomes (1*3 + 1*2)/(2*3) = 5/6. For a minus
        // only the cross product changes its sign.
        sum = Reduced(sum.num * t.den + (additive.at(i) == u'+' ? cross : -cross), sum.den * t.den);
        // Tests every partial sum, not just the last: 1-3+4 ends at 2 but passes through -2, so it
        // is not plain. A fraction needs no test here, as the division that made it has already
        // cleared plain.
        walk.plain = walk.plain && sum.num >= 0;
    }
    walk.value = sum;
    return walk;
}

// What the digits make, by brute force: every arrangement of their places (repeats and all)
// with every text of signs; for each whole result 1..100 whether some way to it is plain.
QMap<int, bool> Brute(const QList<int>& digits)
{
    // A key is present when some expression gives that number; its value says whether at least one
    // of those expressions is plain. Both facts are needed, for a number reached only through
    // fractions or negatives is still an answer.
    QMap<int, bool> made;
    // Positions are permuted rather than digits, so equal digits need no special care: their
    // arrangements are simply tried more than once, and the map absorbs the repeats.
    QList<int> places(digits.size());
    std::iota(places.begin(), places.end(), 0);
    // Four signs for each gap between digits: 4 patterns for two digits, 16 for three and 64 for
    // four.
    qsizetype patterns = 1;
    for (qsizetype i = 1; i < digits.size(); ++i)
        patterns *= 4;
    // Fills the places from left to right: each remaining position takes its turn at from, and the
    // recursion arranges the rest. It is a std::function so that the lambda can call itself by
    // name.
    const std::function<void(qsizetype)> arrange = [&](qsizetype from) {
        if (from < places.size()) {
            for (qsizetype i = from; i < places.size(); ++i) {
                places.swapItemsAt(from, i);
                arrange(from + 1);
                // Undoes the swap so that the next turn starts from the same arrangement; without
                // it some orders would be missed.
                places.swapItemsAt(from, i);
            }
            return;
        }
        QList<int> order;
        for (const int p : places)
            order.append(digits.at(p));
        for (qsizetype p = 0; p < patterns; ++p) {
            QString signs;
            // Reads p as a number in base 4, lowest digit first, one digit for each sign. With
            // three digits, p = 6 gives 6 % 4 = 2 for '*' and then 6 / 4 = 1 for '-', so signs is
            // "*-".
            for (qsizetype rest = p, i = 1; i < digits.size(); ++i, rest /= 4)
                signs += QStringLiteral("+-*/").at(rest % 4);
            const std::optional<Walk> walk = Value(order, signs);
            // The empty result must be tested first, since the other conditions look inside it.
            if (!walk || walk->value.den != 1 || walk->value.num < 1 || walk->value.num > 100)
                continue;
            // The index operator inserts false for a new number, which records it as made even if
            // no plain way follows. For 1, 3, 4 the number 2 may first come from 1-3+4, which is
            // not plain, and 1+4-3 then turns the entry true.
            bool& plain = made[int(walk->value.num)];
            plain = plain || walk->plain;
        }
    };
    arrange(0);
    return made;
}

// A shown expression in school signs ("8:8+9+2" as "8 : 8 + 9 + 2" without blanks) read back.
bool Parse(const QString& shown, QList<int>& digits, QString& signs)
{
    // Digits stand at even positions and signs at odd ones, which works because every number in an
    // expression has one digit. The results are appended, so the caller must pass empty
    // containers.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (i % 2 == 0) {
            if (!c.isDigit())
                return false;
            digits.append(c.digitValue());
            continue;
        }
        // Turns the typographic minus (U+2212), the middle dot (U+00B7) and the colon into the
        // ASCII signs that Value reads. An ASCII hyphen, asterisk or slash in the shown text is
        // refused.
        if (c == u'+')
            signs += u'+';
        else if (c == QChar(0x2212))
            signs += u'-';
        else if (c == QChar(0x00B7))
            signs += u'*';
        else if (c == u':')
            signs += u'/';
        else
            return false;
    }
    // Refuses a sign left hanging at the end, such as "2+", and also an empty text, where 0 digits
    // would need to equal 0 + 1.
    return digits.size() == signs.size() + 1;
}

QList<int> DigitsOf(const QString& text)
{
    QList<int> digits;
    for (const QChar c : text)
        digits.append(c.digitValue());
    return digits;
}

// The answers of the brute force as the rules list them: sorted as text.
QStringList TextOrdered(const QMap<int, bool>& made)
{
    // The map runs in numeric order, so the strings must be sorted again: as text "10" comes
    // before "2".
    QStringList answers;
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        answers.append(QString::number(it.key()));
    answers.sort();
    return answers;
}

// madeBy(n) uses each digit once, gives n exactly, and goes in whole steps >= 0 where any way
// to n does. Empty when the check holds, else what is wrong.
QString CheckMadeBy(const TTask3Rules& rules, const QList<int>& given, int n, bool plainExists)
{
    // Returns a message instead of asserting here, so that the calling test fails itself and can
    // add which digits were in play.
    const QString shown = rules.madeBy(n);
    QList<int> digits;
    QString signs;
    if (!Parse(shown, digits, signs))
        return QStringLiteral("unreadable ") + shown;
    // Sorted copies compare the digits with their repeats but without regard to order. The list
    // digits itself must keep its shown order, because Value needs it below.
    QList<int> a = digits, b = given;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b)
        return QStringLiteral("other digits in ") + shown;
    const std::optional<Walk> walk = Value(digits, signs);
    if (!walk || walk->value.den != 1 || walk->value.num != n)
        return shown + QStringLiteral(" is not ") + QString::number(n);
    // A fraction or a negative on the way is accepted only when the brute force found no plain way
    // to this number.
    if (plainExists && !walk->plain)
        return shown + QStringLiteral(" has a step a child cannot do");
    return {};
}

} // namespace

// Qt Test runs the private slots as tests, and one with a _data partner runs once for each row of
// that partner.
class TestUTask3Rules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void permutations_data();
    void permutations();
    void signPatterns_data();
    void signPatterns();
    void computeAnswers_data();
    void computeAnswers();
    void answersOfEveryExpression_data();
    void answersOfEveryExpression();
    void everyDigitSet();
    void madeAsTheScreenAsks_data();
    void madeAsTheScreenAsks();
    void cellClicks_data();
    void cellClicks();
    void helpMarksInNumericOrder();
    void newGameDrawsDigits();
    void clockText_data();
    void clockText();
    void clock();
    void endGameMapsTheMissed();
    void missedNumbersTellHowTheyAreMade_data();
    void missedNumbersTellHowTheyAreMade();
    void records();
};

void TestUTask3Rules::permutations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("orders");
    QTest::newRow("repeated digit")
        << QStringLiteral("353")
        << QStringList{QStringLiteral("335"), QStringLiteral("353"), QStringLiteral("533")};
    QTest::newRow("two") << QStringLiteral("23")
                         << QStringList{QStringLiteral("23"), QStringLiteral("32")};
    QTest::newRow("all equal") << QStringLiteral("11") << QStringList{QStringLiteral("11")};
    QStringList all;
    const QString digits = QStringLiteral("1234");
    for (QChar a : digits)
        for (QChar b : digits)
            for (QChar c : digits)
                for (QChar d : digits) {
                    const QString s = QString(a) + b + c + d;
                    // If the first three characters each occur once, the fourth must differ from
                    // them too. This keeps 24 of the 256 strings.
                    if (s.count(a) == 1 && s.count(b) == 1 && s.count(c) == 1)
                        all.append(s);
                }
    QTest::newRow("four different") << "1234" << all;
}

// The order in which Permutations lists its results is left open, so both sides are sorted before
// they are compared.
void TestUTask3Rules::permutations()
{
    QFETCH(QString, text);
    QFETCH(QStringList, orders);
    QStringList list;
    Permutations(text, list);
    QCOMPARE(list.size(), orders.size()); // no repeats
    QCOMPARE(sorted(list), sorted(orders));
}

void TestUTask3Rules::signPatterns_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("one") << 1 << 4
                         << QStringList{QStringLiteral("+"), QStringLiteral("-"),
                                        QStringLiteral("*"), QStringLiteral("/")}
                         << QStringList{};
    QTest::newRow("two: all pairs")
        << 2 << 16 << QStringList{QStringLiteral("++"), QStringLiteral("-*"), QStringLiteral("//")}
        << QStringList{};
    // Two equal signs and one other count as much as any other triple.
    QTest::newRow("three: all triples")
        << 3 << 64
        << QStringList{QStringLiteral("+++"), QStringLiteral("+-*"), QStringLiteral("/*-"),
                       QStringLiteral("++-"), QStringLiteral("-+-"), QStringLiteral("**/")}
        << QStringList{};
}

void TestUTask3Rules::signPatterns()
{
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QStringList list;
    SignPatterns(QStringLiteral("+-*/"), length, list);
    QCOMPARE(list.size(), count);
    // removeDuplicates returns how many entries it removed, so 0 means that all patterns differ.
    // Together with the count, 4 to the power of length, this leaves no room for a missing
    // pattern.
    QCOMPARE(list.removeDuplicates(), 0);
    for (const QString& p : present)
        QVERIFY2(list.contains(p), qPrintable(p));
    for (const QString& p : absent)
        QVERIFY2(!list.contains(p), qPrintable(p));
}

void TestUTask3Rules::computeAnswers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("answers");
    // 3-2, 2+3 and 2*3 give the three answers; 2-3 is negative, and 2/3 and 3/2 are fractions.
    QTest::newRow("2 and 3") << QStringLiteral("23")
                             << QStringList{QStringLiteral("1"), QStringLiteral("5"),
                                            QStringLiteral("6")};
    // 8 = 4+3+2-1, 12 = 4*2+3+1, 15 = 4*3+2+1, 23 = 4*3*2-1, 25 = 4*3*2+1: each with two
    // equal signs and one other.
    QTest::newRow("1 2 3 4, text order")
        << "1234" << QStringLiteral("1 10 11 12 13 14 15 2 23 24 25 3 4 5 6 7 8 9").split(u' ');
    // 9*9 and 9+9 but no 0 (9-9), no fraction
    QTest::newRow("9 and 9 apart")
        << QStringLiteral("99")
        << QStringList{QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("81")};
    // 9*8*7 and 9+8*7 are above 100, 9*8/7 is a fraction
    QTest::newRow("too large or fractional dropped")
        << QStringLiteral("987")
        << QStringList{QStringLiteral("10"), QStringLiteral("24"), QStringLiteral("47"),
                       QStringLiteral("55"), QStringLiteral("6"),  QStringLiteral("65"),
                       QStringLiteral("71"), QStringLiteral("79"), QStringLiteral("8")};
}

// The lists are compared as they stand, so their text order is checked along with their content.
void TestUTask3Rules::computeAnswers()
{
    QFETCH(QString, digits);
    QFETCH(QStringList, answers);
    TTask3Rules rules;
    setDigits(rules, digits);
    QCOMPARE(rules.Answers(), answers);
    QCOMPARE(rules.allAnswersText(),
             (TConstText{QStringLiteral("all_answer_good"), QString::number(answers.size()), {}}));
}

// Every set of digits against the brute force, with the example shown for each number.
void TestUTask3Rules::everyDigitSet()
{
    int checked = 0;
    // One object serves all the sets, so anything left over from earlier digits would show up as a
    // wrong answer later.
    TTask3Rules rules;
    for (int count = 2; count <= TTask3Rules::MaxLevel; ++count) {
        // Every set of count digits 0..9, repeats allowed, as non-decreasing runs; 0 is never
        // drawn, but it brings the divisions by 0 in.
        QList<int> digits(count, 0);
        for (;;) {
            QString text;
            for (const int d : digits)
                text += QChar(char16_t(u'0' + d));
            setDigits(rules, text);
            const QMap<int, bool> made = Brute(digits);
            QCOMPARE(rules.Answers(), TextOrdered(made));
            QCOMPARE(rules.allAnswersText().arg, QString::number(made.size()));
            for (auto it = made.cbegin(); it != made.cend(); ++it) {
                const QString wrong = CheckMadeBy(rules, digits, it.key(), it.value());
                QVERIFY2(wrong.isEmpty(), qPrintable(text + QStringLiteral(": ") + wrong));
            }
            // 0 lies below the range of answers, so it has no expression even where the digits
            // could make it, as in 1-1.
            QCOMPARE(rules.madeBy(0), QString());
            ++checked;
            // Steps to the next non-decreasing run: the last digit below 9 goes up by one and
            // everything to its right takes the same value. 0 9 becomes 1 1, and 1 9 9 becomes 2 2
            // 2. When all digits are 9, this count is done.
            qsizetype i = count - 1;
            while (i >= 0 && digits.at(i) == 9)
                --i;
            if (i < 0)
                break;
            const int next = digits.at(i) + 1;
            for (qsizetype j = i; j < count; ++j)
                digits[j] = next;
        }
    }
    // Choosing k of ten digits with repeats gives C(k+9, k) sets: C(11,2) = 55, C(12,3) = 220 and
    // C(13,4) = 715, together 990. The sum also ties the test to a MaxLevel of 4; another level
    // needs another term here.
    QCOMPARE(checked, 55 + 220 + 715); // every set of 2, 3 and 4 digits
}

// Numbers the child makes exactly as the screen asks; each was left out once.
void TestUTask3Rules::madeAsTheScreenAsks_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("number");
    QTest::newRow("8 9 8 2: 12 = 8 : 8 + 9 + 2") << "8982"
                                                 << "8/8+9+2" << 12;
    QTest::newRow("1 2 3 4: 8 = 4 + 3 + 2 - 1") << "1234"
                                                << "4+3+2-1" << 8;
    QTest::newRow("a fraction on the way: 7 = 8 : 7 * 7 - 1") << "8771"
                                                              << "8/7*7-1" << 7;
    QTest::newRow("a negative on the way: 2 = 1 - 3 + 4") << "134"
                                                          << "1-3+4" << 2;
}

void TestUTask3Rules::madeAsTheScreenAsks()
{
    QFETCH(QString, digits);
    QFETCH(QString, expression);
    QFETCH(int, number);
    QList<int> order;
    QString signs;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        if (i % 2 == 0)
            order.append(expression.at(i).digitValue());
        else
            signs += expression.at(i);
    }
    // Checks the row itself before the rules are asked, so a mistyped expression fails here and is
    // not blamed on the rules.
    const std::optional<Walk> walk = Value(order, signs);
    QVERIFY(walk && walk->value.num == number && walk->value.den == 1);
    ScopedPlatform p;
    TTask3Rules rules;
    setDigits(rules, digits);
    QVERIFY(rules.Answers().contains(QString::number(number)));
    // CellClick reports the new state of the cell through this variable. It starts at 0, the state
    // of an untouched cell, so FoundCell can only come from the call.
    int state = 0;
    rules.CellClick(number, state);
    QCOMPARE(state, int(TTask3Rules::FoundCell));
    QCOMPARE(rules.Errors(), 0);
}

void TestUTask3Rules::answersOfEveryExpression_data()
{
    QTest::addColumn<QString>("before"); // digits computed first with the same rules
    QTest::addColumn<QString>("digits");
    QTest::newRow("four after two") << QStringLiteral("23") << QStringLiteral("1234");
    QTest::newRow("two after four") << QStringLiteral("1234") << QStringLiteral("23");
    QTest::newRow("three after four") << QStringLiteral("9876") << QStringLiteral("987");
    QTest::newRow("four after three") << QStringLiteral("987") << QStringLiteral("5179");
    QTest::newRow("a digit twice, apart") << QStringLiteral("1234") << QStringLiteral("353");
    QTest::newRow("a digit twice of four") << QStringLiteral("353") << QStringLiteral("2712");
}

// The answers, in text order, and the expression shown for each, whatever the digits asked
// before.
void TestUTask3Rules::answersOfEveryExpression()
{
    QFETCH(QString, before);
    QFETCH(QString, digits);
    TTask3Rules rules;
    // Leaves answers and expressions of other digits in the object, with a different number of
    // digits in most rows; none of them may survive the second call.
    setDigits(rules, before);
    setDigits(rules, digits);
    const QMap<int, bool> made = Brute(DigitsOf(digits));
    QCOMPARE(rules.Answers(), TextOrdered(made));
    // Walks the whole table, so numbers that cannot be made are checked as well: their expression
    // must be empty.
    for (int n = 1; n <= TTask3Rules::CellCount; ++n) {
        if (!made.contains(n)) {
            QCOMPARE(rules.madeBy(n), QString());
            continue;
        }
        const QString wrong = CheckMadeBy(rules, DigitsOf(digits), n, made.value(n));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

// Digits 2 and 3: the answers are 1, 5 and 6.
void TestUTask3Rules::cellClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("errors");
    // 0 is an untouched cell, 1 a found one and 2 a wrong one.
    QTest::addColumn<QList<int>>("states"); // of the cells 1, 4, 5, 6
    QTest::addColumn<int>("congratulations");
    QTest::newRow("right and wrong") << QList<int>{5, 4} << 1 << 1 << QList<int>{0, 2, 1, 0} << 0;
    QTest::newRow("a red number counts once, however often clicked")
        << QList<int>{4, 4, 4} << 0 << 1 << QList<int>{0, 2, 0, 0} << 0;
    QTest::newRow("each red number counts")
        << QList<int>{4, 7, 4, 7} << 0 << 2 << QList<int>{0, 2, 0, 0} << 0;
    QTest::newRow("a green number counts once")
        << QList<int>{6, 6} << 1 << 0 << QList<int>{0, 0, 0, 1} << 0;
    // The click on 6 finds the last answer and ends the game, so the later 4 stays at 0 and adds
    // no error.
    QTest::newRow("all found, then clicks do nothing")
        << QList<int>{1, 5, 6, 4, 1} << 3 << 0 << QList<int>{1, 0, 1, 1} << 1;
    QTest::newRow("outside the table")
        << QList<int>{0, 101} << 0 << 0 << QList<int>{0, 0, 0, 0} << 0;
}

void TestUTask3Rules::cellClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, found);
    QFETCH(int, errors);
    QFETCH(QList<int>, states);
    QFETCH(int, congratulations);
    ScopedPlatform p;
    // Must be set before NewGame, which draws from it; the starting level takes two digits.
    p.random.setSequence({2, 3});
    TTask3Rules rules;
    int told = 0;
    rules.setOnAllFound([&told] { ++told; });
    rules.NewGame();
    QCOMPARE(rules.Digits(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    for (int number : clicks)
        rules.CellClick(number);
    QCOMPARE(rules.Found(), found);
    QCOMPARE(rules.Errors(), errors);
    QCOMPARE((QList<int>{rules.cellState(1), rules.cellState(4), rules.cellState(5),
                         rules.cellState(6)}),
             states);
    QCOMPARE(told, congratulations);
    // The clock and the help stay on until the last answer is found, and finding it switches both
    // off.
    QCOMPARE(rules.timerEnabled(), congratulations == 0);
    QCOMPARE(rules.helpEnabled(), congratulations == 0);
    QCOMPARE(rules.foundText(),
             (TConstText{QStringLiteral("answer_good"), QString::number(found), {}}));
    QCOMPARE(rules.errorsText(),
             (TConstText{QStringLiteral("answer_eroor"), QString::number(errors), {}}));
}

void TestUTask3Rules::helpMarksInNumericOrder()
{
    TTask3Rules rules;
    int told = 0;
    rules.setOnAllFound([&told] { ++told; });
    setDigits(rules, QStringLiteral("1234"));
    rules.CellClick(13); // found by the child before any help
    QStringList marked;
    // Each call must add exactly one number at the end of FoundList. Help is switched off once no
    // answer is left, which ends the loop.
    while (rules.helpEnabled()) {
        const qsizetype before = rules.FoundList().size();
        rules.NeedHelp();
        QCOMPARE(rules.FoundList().size(), before + 1);
        marked.append(rules.FoundList().last());
        QCOMPARE(rules.cellState(marked.last().toInt()), int(TTask3Rules::FoundCell));
    }
    // Up the table, smallest first: not in the text order of the answers (1, 10, 11 …).
    QCOMPARE(marked, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 14 15 23 24 25").split(u' '));
    // 17 numbers marked by help and the 13 clicked by the child. Finishing through help calls the
    // all-found callback too, and only once.
    QCOMPARE(rules.Found(), 18);
    QCOMPARE(told, 1);
    rules.CellClick(2); // marked by help: counts nothing, the game is over anyway
    QCOMPARE(rules.Found(), 18);
    QCOMPARE(rules.Errors(), 0);
}

void TestUTask3Rules::newGameDrawsDigits()
{
    ScopedPlatform p;
    // 0 counts as 1; a digit equal to the one before is drawn again.
    p.random.setSequence({0, 1, 5, 5, 3});
    TTask3Rules rules;
    rules.setLevel(3);
    rules.NewGame();
    // The draws go 0, taken as 1; 1, the same again and dropped; 5; 5, dropped; 3. That leaves 1,
    // 5, 3 from five random numbers.
    QCOMPARE(rules.Digits(),
             (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("3")}));
    QCOMPARE(rules.digitsText(), QStringLiteral("1  5  3  "));
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    QVERIFY(rules.timerEnabled());
    for (int n = 1; n <= TTask3Rules::CellCount; ++n)
        QCOMPARE(rules.cellState(n), 0);
}

void TestUTask3Rules::clockText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << "00:00";
    QTest::newRow("seconds") << 12 << "00:12";
    QTest::newRow("a minute and more") << 65 << "01:05";
    QTest::newRow("just under an hour") << 3599 << "59:59";
    QTest::newRow("an hour") << 3600 << "1:00:00";
    // 90061 = 25 * 3600 + 61, so the hours run on past 24 instead of starting again at 0.
    QTest::newRow("past a day, no failure") << 90061 << "25:01:01";
}

void TestUTask3Rules::clockText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(ClockText(seconds), text);
}

void TestUTask3Rules::clock()
{
    ScopedPlatform p;
    TTask3Rules rules;
    rules.NewGame();
    // Each call of TimerTimer stands for one second, so the test needs no real waiting.
    for (int i = 0; i < 65; ++i)
        rules.TimerTimer();
    QCOMPARE(rules.clockText(), (TConstText{QStringLiteral("time"), QStringLiteral("01:05"), {}}));
    rules.NewGame();
    QCOMPARE(rules.Seconds(), 0);
}

// Digits 2 and 3 (answers 1, 5, 6): 5 found, 4 clicked wrong, then the child gives up.
void TestUTask3Rules::endGameMapsTheMissed()
{
    ScopedPlatform p;
    p.random.setSequence({2, 3});
    TTask3Rules rules;
    rules.NewGame();
    rules.CellClick(5);
    rules.CellClick(4);
    QVERIFY(!rules.over());
    rules.EndGame();
    QVERIFY(rules.over());
    // A game given up is over but not finished; finished is kept for finding the answers.
    QVERIFY(!rules.finished());
    QVERIFY(!rules.timerEnabled());
    QVERIFY(!rules.helpEnabled());
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("missed_map"), {}, QStringLiteral("color_norm")}));
    // The whole table is scanned, so a number that is no answer but was marked as missed would
    // also be noticed.
    QList<int> missed;
    for (int n = 1; n <= TTask3Rules::CellCount; ++n) {
        if (rules.cellState(n) == TTask3Rules::MissedCell)
            missed.append(n);
    }
    QCOMPARE(missed, (QList<int>{1, 6}));
    QCOMPARE(rules.cellState(5), int(TTask3Rules::FoundCell));
    QCOMPARE(rules.cellState(4), int(TTask3Rules::WrongCell));
    // The map is the game's end: clicks and help change nothing on it.
    rules.CellClick(1);
    rules.CellClick(7);
    rules.NeedHelp();
    QCOMPARE(rules.Found(), 1);
    QCOMPARE(rules.Errors(), 1);
    QCOMPARE(rules.cellState(1), int(TTask3Rules::MissedCell));
    QCOMPARE(rules.missedText(6),
             (TConstText{QStringLiteral("missed_how"), QStringLiteral("2·3 = 6"), {}}));
    // Only missed cells have a text: 5 was found and 4 is no answer, so both give an empty
    // TConstText.
    QCOMPARE(rules.missedText(5), TConstText{});
    QCOMPARE(rules.missedText(4), TConstText{});
    rules.NewGame();
    QVERIFY(!rules.over());
    QCOMPARE(rules.cellState(1), 0);
}

void TestUTask3Rules::missedNumbersTellHowTheyAreMade_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("2 3") << QStringLiteral("23");
    QTest::newRow("1 2 3 4") << QStringLiteral("1234");
    QTest::newRow("9 8 7") << QStringLiteral("987");
    QTest::newRow("3 5 3, a digit twice") << QStringLiteral("353");
}

// Every answer's expression uses each digit once, one sign between neighbours, and gives it.
void TestUTask3Rules::missedNumbersTellHowTheyAreMade()
{
    QFETCH(QString, digits);
    TTask3Rules rules;
    setDigits(rules, digits);
    // Ending the game without a click leaves every answer missed, and so each one has a text to
    // check.
    rules.EndGame();
    QString sortedDigits = digits;
    std::sort(sortedDigits.begin(), sortedDigits.end());
    for (const QString& answer : std::as_const(rules.Answers())) {
        const int n = answer.toInt();
        const TConstText how = rules.missedText(n);
        QCOMPARE(how.name, QStringLiteral("missed_how"));
        const QString suffix = QStringLiteral(" = ") + answer;
        QVERIFY2(how.arg.endsWith(suffix), qPrintable(how.arg));
        // Cuts the result off again: "2·3 = 6" without its last four characters is "2·3", the form
        // that madeBy returns and Parse reads.
        const QString shown = how.arg.chopped(suffix.size());
        QCOMPARE(shown, rules.madeBy(n));
        QList<int> used;
        QString signs;
        QVERIFY2(Parse(shown, used, signs), qPrintable(shown));
        QString usedText;
        for (const int d : std::as_const(used))
            usedText += QChar(char16_t(u'0' + d));
        std::sort(usedText.begin(), usedText.end());
        QCOMPARE(usedText, sortedDigits);
        const std::optional<Walk> walk = Value(used, signs);
        QVERIFY2(walk && walk->value.num == n && walk->value.den == 1, qPrintable(shown));
    }
    QCOMPARE(rules.madeBy(100), QString()); // no digits here make 100
}

// The best time of each level, from games where every number was found without help.
void TestUTask3Rules::records()
{
    // Lives through all the games below, so its settings carry the records from one to the next,
    // while each game builds its own rules object.
    ScopedPlatform p;
    bool isNew = false;
    // One game of the digits 2 and 3 (answers 1, 5, 6), or 2, 3, 2 at level 3.
    const auto play = [&p, &isNew](int seconds, int errors, bool help, int level = 2) {
        p.random.setSequence(level == 3 ? QList<int>{2, 3, 2} : QList<int>{2, 3});
        TTask3Rules rules;
        rules.setLevel(level);
        rules.NewGame();
        // 90, 91 and so on are no answers for these digits. They must differ, because a wrong
        // number clicked again adds no second error.
        for (int i = 0; i < errors; ++i)
            rules.CellClick(90 + i);
        // Has to come before the answers are clicked: the last of them ends the game, and the time
        // standing then is the one that counts.
        rules.setSeconds(seconds);
        // Help marks the smallest answer, and the clicks below still complete the game, but a game
        // with help sets no record.
        if (help)
            rules.NeedHelp();
        for (const QString& answer : std::as_const(rules.Answers()))
            rules.CellClick(answer.toInt());
        isNew = rules.newRecord();
        return rules.recordText();
    };
    const TConstText none{QStringLiteral("no_record"), {}, {}};
    const auto record = [](const char* time) {
        return TConstText{QStringLiteral("record"), QString::fromLatin1(time), {}};
    };
    QCOMPARE(TTask3Rules().recordText(), none);
    QCOMPARE(play(40, 2, true), none);
    QVERIFY(!isNew);
    // The first record beats none: it is kept, but it is no new record.
    QCOMPARE(play(40, 2, false), record("00:40"));
    QVERIFY(!isNew);
    QCOMPARE(play(50, 0, false), record("00:40"));
    QVERIFY(!isNew);
    QCOMPARE(play(40, 3, false), record("00:40")); // as fast, more errors
    QVERIFY(!isNew);
    QCOMPARE(play(40, 1, false), record("00:40")); // as fast, fewer errors
    QVERIFY(isNew);
    // Time decides first and errors only break a tie: 39 seconds with 5 errors beats 40 seconds
    // with 1.
    QCOMPARE(play(39, 5, false), record("00:39"));
    QVERIFY(isNew);
    // Seconds, errors, and the mark of every sign pattern counting.
    QCOMPARE(p.settings.value(QStringLiteral("Records\\task3"), QStringLiteral("level2")),
             QVariant(QStringLiteral("39 5 1")));
    // Each level has its own record.
    QCOMPARE(play(70, 0, false, 3), record("01:10"));
    QVERIFY(!isNew);
    // Beats the 39 seconds of level 2, which the slower game at level 3 has left in place.
    QCOMPARE(play(38, 0, false), record("00:38"));
    QVERIFY(isNew);
    // A record kept when fewer numbers counted is shown, and the first game of today's kind
    // takes its place, however slow, without being called a new record.
    p.settings.setValue(QStringLiteral("Records\\task3"), QStringLiteral("level2"),
                        QStringLiteral("30 0"));
    QCOMPARE(TTask3Rules().recordText(), record("00:30"));
    QCOMPARE(play(45, 0, false), record("00:45"));
    QVERIFY(!isNew);
    // The replaced record follows the usual rule again, so 44 seconds against 45 does count as
    // new.
    QCOMPARE(play(44, 0, false), record("00:44"));
    QVERIFY(isNew);
    // A value edited beyond reading is no record, and the next game replaces it.
    p.settings.setValue(QStringLiteral("Records\\task3"), QStringLiteral("level2"),
                        QStringLiteral("soon"));
    QCOMPARE(TTask3Rules().recordText(), none);
    QCOMPARE(play(99, 0, false), record("01:39"));
    QVERIFY(!isNew);
}

// Runs the tests with a QCoreApplication, as nothing here needs a window. The .moc include has to
// stay below the class, since Q_OBJECT is used in a source file and the generated code needs the
// full definition.
QTEST_GUILESS_MAIN(TestUTask3Rules)
#include "tst_utask3rules.moc"

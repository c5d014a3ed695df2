/*
 * Checks the rules of a task in which signs are put between the numbers of a row to reach a
 * target. Scripted random draws pin down which problems the generator turns away, and larger
 * samples check that generated problems keep their limits. SchoolValue works out a row in exact
 * fractions, apart from the rules, so that the verdict on any filling of the boxes can be compared
 * with it. Numbers, signs and boxes are indexed from the right: number Level stands first, and
 * sign K stands between number K and number K-1. Helpers turn that order into reading order for
 * SchoolValue.
 */
#include "uTask1Rules.h"

#include "Convert.h"
#include "PlatformStubs.h"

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
};

// Lowest terms with the minus sign on the numerator: std::gcd is never negative, so a negative d
// makes g negative and flips both parts, as 6/-4 becomes -3/2. Zero comes out as 0/1. Because of
// this form d == 1 is enough to tell a whole number. d must not be 0.
Frac reduced(qint64 n, qint64 d)
{
    const qint64 g = std::gcd(n, d) * (d < 0 ? -1 : 1);
    return {n / g, d / g};
}

// The row in reading order, the school's way: the products and quotients of each term from the
// left, then the terms added and subtracted from the left. whole is cleared by a step that is
// not a whole number of at least 0. False for a division by zero.
bool SchoolValue(const QList<int>& numbers, const QList<int>& signs, Frac& value, bool& whole)
{
    // numbers must hold one entry more than signs. For 8/7*7-1 the first term goes 8, 8/7, 8, the
    // minus opens a second term 1, and the value is 8-1 = 7 with whole cleared at 8/7.
    whole = true;
    QList<Frac> terms{{numbers.first(), 1}};
    QList<int> joins;
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const Frac x{numbers[i + 1], 1};
        // t refers into the list, and an append may move the list's storage, so the default branch
        // goes on to the next sign without touching t again. The check of whole it skips is not
        // needed there: a new term has had no step yet.
        Frac& t = terms.last();
        switch (signs[i]) {
        case 2:
            t = reduced(t.n * x.n, t.d);
            break;
        case 3:
            // A zero divisor ends the reading before reduced could be given a denominator of 0;
            // value is then left as the caller passed it.
            if (x.n == 0)
                return false;
            t = reduced(t.n, t.d * x.n);
            break;
        default:
            terms.append(x);
            joins.append(signs[i]);
            continue;
        }
        whole = whole && t.d == 1 && t.n >= 0;
    }
    value = terms.first();
    for (qsizetype i = 0; i < joins.size(); ++i) {
        const Frac& t = terms[i + 1];
        value =
            reduced(joins[i] == 0 ? value.n * t.d + t.n * value.d : value.n * t.d - t.n * value.d,
                    value.d * t.d);
        whole = whole && value.d == 1 && value.n >= 0;
    }
    return true;
}

// Stops at 2 because number 1 ends the row and has no sign after it. The codes are 0 plus, 1
// minus, 2 times and 3 divided by, as SchoolValue reads them.
QList<int> signsOf(const TTask1Rules& rules)
{
    QList<int> out;
    for (int k = rules.Level; k >= 2; --k)
        out.append(rules.Signs[size_t(k)]);
    return out;
}

QList<int> inReadingOrder(const TTask1Rules& rules)
{
    QList<int> out;
    for (int k = rules.Level; k >= 1; --k)
        out.append(rules.Numbers[size_t(k)]);
    return out;
}

QList<int> numbers(const TTask1Rules& rules)
{
    QList<int> out;
    for (int k = 1; k <= rules.Level; ++k)
        out.append(rules.Numbers[size_t(k)]);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the table for the slot it is named after, which then runs once for each row and reads
// it with QFETCH.
class TestUTask1Rules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generate_data();
    void generate();
    void runTest_data();
    void runTest();
    void fillArgs_data();
    void fillArgs();
    void infoLogsTestedExpression();
    void helpRevealsFromTheLeft_data();
    void helpRevealsFromTheLeft();
    void levelChangeStartsAfresh();
    void everySignJudgedExactly_data();
    void everySignJudgedExactly();
    void generatedProblemsHaveWholeWays_data();
    void generatedProblemsHaveWholeWays();
    void rangesOfTheTeacher_data();
    void rangesOfTheTeacher();
};

// Draws: numbers 1..N (0 .. 8, 0 counting as 1), then signs 2..6.
void TestUTask1Rules::generate_data()
{
    // One attempt takes level + 5 draws, as the signs up to 6 are drawn even for a short row: 8
    // for three numbers, 7 for two. Where two attempts are listed, the first has to be rejected
    // and the second kept, so a change in the number or order of draws shifts the values that
    // follow and fails here.
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("target");
    // 7/2*2 = 7 goes through 3,5: a child of seven cannot take that way.
    QTest::newRow("fractional step 7/2*2 drawn again")
        << 3 << QList<int>{2, 2, 7, 2, 3, 0, 0, 0, 2, 4, 8, 2, 3, 0, 0, 0} << QList<int>{2, 4, 8}
        << 4;
    QTest::newRow("drawn 0 is 1") << 2 << QList<int>{0, 5, 1, 0, 0, 0, 0} << QList<int>{1, 5} << 4;
    QTest::newRow("fraction 7/3 drawn again")
        << 2 << QList<int>{3, 7, 3, 0, 0, 0, 0, 1, 4, 1, 0, 0, 0, 0} << QList<int>{1, 4} << 3;
    QTest::newRow("negative 1-4 drawn again")
        << 2 << QList<int>{4, 1, 1, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0} << QList<int>{2, 3} << 5;
    QTest::newRow("zero 3-3 drawn again")
        << 2 << QList<int>{3, 3, 1, 0, 0, 0, 0, 2, 3, 2, 0, 0, 0, 0} << QList<int>{2, 3} << 6;
    // 2-3+4 = 3 goes below 0 on its way.
    QTest::newRow("negative step 2-3+4 drawn again")
        << 3 << QList<int>{4, 3, 2, 0, 1, 0, 0, 0, 4, 3, 2, 0, 0, 0, 0, 0} << QList<int>{4, 3, 2}
        << 9;
    QTest::newRow("512 above 100 drawn again")
        << 3 << QList<int>{8, 8, 8, 2, 2, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0} << QList<int>{1, 2, 3}
        << 6;
}

void TestUTask1Rules::generate()
{
    QFETCH(int, level);
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, numbers);
    QFETCH(int, target);
    ScopedPlatform p;
    p.random.setSequence(draws);
    TTask1Rules rules;
    rules.setLevel(level);
    QCOMPARE(rules.GenerateProblem(), (long double)target);
    // The local list numbers hides the helper of the same name, so the helper is called with ::.
    QCOMPARE(::numbers(rules), numbers);
    // The run's random source goes on: never seeded again from the clock, which would give two
    // problems of the same millisecond the same numbers.
    QVERIFY(p.random.seeds().isEmpty());
}

// The row 7 _ 2 _ 2 with the target 7, as if made with 7/2*2: a way through a fraction is right.
void TestUTask1Rules::runTest_data()
{
    QTest::addColumn<QString>("box3");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("args"); // what the verdict is filled with
    // 0 when there is nothing to mend. In the rows with a wrong value it is the leftmost box whose
    // sign differs from the stored one: + in box 3 gives 3, but / in both boxes agrees with the
    // stored sign in box 3 and gives 2.
    QTest::addColumn<int>("mend");         // the box the keys go back to
    QTest::addColumn<int>("marked");       // the box marked as holding no sign
    const QString good = QStringLiteral("good_test"), wrong = QStringLiteral("eroor_test"),
                  input = QStringLiteral("input_data");
    QTest::newRow("generated signs") << "/"
                                     << "*" << good << "color_good" << QStringList() << 0 << 0;
    QTest::newRow("the school's signs")
        << ":" << u"\u00B7"_s << good << "color_good" << QStringList() << 0 << 0;
    // 7+2-2 is 7 as well: an answer is judged by its value, not by the signs the problem was made
    // with.
    QTest::newRow("other signs, same value")
        << "+" << u"\u2212"_s << good << "color_good" << QStringList() << 0 << 0;
    QTest::newRow("wrong value: what the signs give")
        << "+"
        << "+" << wrong << "color_error" << QStringList{u"11"_s, u"7"_s} << 3 << 0;
    QTest::newRow("the minus sign typed")
        << "-"
        << "-" << wrong << "color_error" << QStringList{u"3"_s, u"7"_s} << 3 << 0;
    // 7/2/2 = 1.75. The comma is replaced by what DecimalSeparator returns, so the row does not
    // depend on which separator that is.
    QTest::newRow("a fraction") << "/"
                                << "/" << wrong << "color_error"
                                << QStringList{u"1,75"_s.replace(u',', DecimalSeparator()), u"7"_s}
                                << 2 << 0;
    // A box without exactly one sign leaves no value to report, so args stays empty, and the same
    // box is both the one to mend and the one marked.
    QTest::newRow("empty box") << ""
                               << "+" << input << "color_norm" << QStringList() << 3 << 3;
    QTest::newRow("blank counts as empty")
        << "*"
        << " " << input << "color_norm" << QStringList() << 2 << 2;
    QTest::newRow("not a sign") << "x"
                                << "+" << input << "color_norm" << QStringList() << 3 << 3;
    QTest::newRow("two signs in one box")
        << "+-"
        << "+" << input << "color_norm" << QStringList() << 3 << 3;
}

void TestUTask1Rules::runTest()
{
    QFETCH(QString, box3);
    QFETCH(QString, box2);
    QFETCH(QString, shown);
    QFETCH(QString, colour);
    QFETCH(QStringList, args);
    QFETCH(int, mend);
    QFETCH(int, marked);
    TTask1Rules rules;
    // The fields are set by hand, without NewGame, so the row is the same in every run. Slot 0 is
    // a filler: slots 3, 2, 1 read 7, 2, 2, and the stored signs make 7/2*2.
    rules.Level = 3;
    rules.Numbers = {0, 2, 2, 7};
    rules.Signs = {0, 0, 2, 3};
    rules.Target = 7;
    TTask1Rules::TSignBoxes boxes;
    boxes[3] = box3;
    boxes[2] = box2;
    rules.RunTest(boxes);
    QCOMPARE(rules.message(), (TConstText{shown, args.value(0), colour}));
    QCOMPARE(rules.messageArgs(), args);
    QCOMPARE(rules.boxToMend(), mend);
    QCOMPARE(rules.invalidBox(), marked);

    // Any change of the answer takes the verdict and the mark away.
    rules.AnswerChanged();
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    QCOMPARE(rules.invalidBox(), 0);
}

void TestUTask1Rules::fillArgs_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("filled");
    QTest::newRow("two in order") << "got %s, need %d."
                                  << "got 8, need 2.";
    // The doubled percent sign becomes one and uses up no value, so the %s after it still gets the
    // first, 8.
    QTest::newRow("a percent sign stays") << "100%% %s"
                                          << "100% 8";
    QTest::newRow("more places than values") << "%s %s %s"
                                             << "8 2 ";
    QTest::newRow("none") << "Верно!"
                          << "Верно!";
}

void TestUTask1Rules::fillArgs()
{
    QFETCH(QString, format);
    QFETCH(QString, filled);
    QCOMPARE(FillArgs(format, {u"8"_s, u"2"_s}), filled);
    QCOMPARE(ValueText(-4), u"\u22124"_s); // a value is shown with the school's minus
}

void TestUTask1Rules::infoLogsTestedExpression()
{
    TTask1Rules rules;
    rules.Level = 3;
    rules.Numbers = {0, 2, 2, 7};
    rules.Target = 7;
    QStringList log;
    rules.setInfo(true, [&log](const QString& line) { log.append(line); });
    TTask1Rules::TSignBoxes boxes;
    boxes[3] = QStringLiteral("/");
    rules.RunTest(boxes); // box 2 empty: nothing is evaluated, nothing logged
    boxes[2] = QStringLiteral("*");
    rules.RunTest(boxes);
    // With logging switched off the same full boxes add no line, so log ends with one entry
    // although three runs were made.
    rules.setInfo(false);
    rules.RunTest(boxes);
    QCOMPARE(log, QStringList{QStringLiteral("7/2*2")});
}

void TestUTask1Rules::helpRevealsFromTheLeft_data()
{
    QTest::addColumn<int>("level");
    for (int level = TTask1Rules::MinLevel; level <= TTask1Rules::MaxLevel; ++level)
        QTest::addRow("%d numbers", level) << level;
}

void TestUTask1Rules::helpRevealsFromTheLeft()
{
    QFETCH(int, level);
    ScopedPlatform p;
    TTask1Rules rules;
    rules.setLevel(level);
    rules.NewGame();
    QVERIFY(rules.helpEnabled());
    TTask1Rules::TSignBoxes boxes;
    // Each call goes one box to the right, from box level down to 2, and the sign it reveals is
    // copied into boxes. With all of them copied the row is the stored solution, which the final
    // RunTest has to accept.
    for (int expected = level; expected >= 2; --expected) {
        QVERIFY(rules.helpEnabled());
        const int box = rules.NeedHelp();
        QCOMPARE(box, expected);
        boxes[size_t(box)] = rules.solutionSign(box);
    }
    QVERIFY(!rules.helpEnabled());
    QCOMPARE(rules.NeedHelp(), 0);
    QCOMPARE(rules.HelpIndex, 2);
    rules.RunTest(boxes);
    QCOMPARE(rules.message().name, QStringLiteral("good_test"));
}

void TestUTask1Rules::levelChangeStartsAfresh()
{
    ScopedPlatform p;
    TTask1Rules rules;
    rules.setLevel(4);
    rules.NewGame();
    // Uses up the help: at level 4 the calls return 4, 3, 2 and then 0, which ends the loop.
    // Together with the verdict on the empty boxes this gives the change of level something to
    // clear.
    while (rules.NeedHelp() != 0) {
    }
    rules.RunTest({});
    rules.LevelChanged(6);
    QCOMPARE(rules.Level, 6);
    // One past the leftmost box, so that the next help starts at box 6.
    QCOMPARE(rules.HelpIndex, 7);
    QVERIFY(rules.helpEnabled());
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    for (int n : numbers(rules))
        QVERIFY(n >= 1 && n <= 8);
    QVERIFY(rules.Target > 0);
    QCOMPARE(rules.targetText(), QStringLiteral("= ") + QString::number(qint64(rules.Target)));
}

void TestUTask1Rules::everySignJudgedExactly_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("numbers"); // reading order; empty: generated problems
    QTest::addColumn<int>("target");
    for (int level = TTask1Rules::MinLevel; level <= TTask1Rules::MaxLevel; ++level)
        QTest::addRow("generated, %d numbers", level) << level << QList<int>() << 0;
    // Rounded to 15 digits 8/7*7-1 was 6.99999999999998.
    QTest::newRow("8:7\u00B77\u22121") << 4 << QList<int>{8, 7, 7, 1} << 7;
    // 1/3*6/2 goes 1/3, 2, 1, so a right answer passes through a fraction on its way to a whole
    // target.
    QTest::newRow("through fractions") << 4 << QList<int>{1, 3, 6, 2} << 1;
}

// Every way to fill the boxes, against the test's own exact value: right exactly when it is.
void TestUTask1Rules::everySignJudgedExactly()
{
    QFETCH(int, level);
    QFETCH(QList<int>, numbers);
    QFETCH(int, target);
    ScopedPlatform p;
    TTask1Rules rules;
    rules.setLevel(level);
    const int problems = numbers.isEmpty() ? 30 : 1;
    int verdicts = 0;
    int right = 0;
    for (int n = 0; n < problems; ++n) {
        if (numbers.isEmpty()) {
            p.clock.advance(1);
            rules.NewGame();
        } else {
            for (int i = 0; i < level; ++i)
                rules.Numbers[size_t(level - i)] = numbers[i];
            rules.Target = target;
        }
        const QList<int> row = inReadingOrder(rules);
        int assignments = 1;
        for (int k = 2; k <= level; ++k)
            assignments *= 4;
        for (int a = 0; a < assignments; ++a) {
            TTask1Rules::TSignBoxes boxes;
            QList<int> signs;
            // a is read as a number in base 4, the leftmost box taking the lowest digit: with
            // three numbers a = 6 gives sign 2 in box 3 and sign 1 in box 2. Counting a up to
            // 4^(level-1) therefore fills the boxes in every way once, 1024 ways for six numbers.
            for (int k = level, rest = a; k >= 2; --k, rest /= 4) {
                boxes[size_t(k)] = SignText(rest % 4);
                signs.append(rest % 4);
            }
            Frac value;
            bool whole = false;
            QVERIFY(SchoolValue(row, signs, value, whole));
            // The denominator counts too: 7/2 has the numerator 7 but must not pass for a target
            // of 7.
            const bool expected = value.d == 1 && value.n == qint64(rules.Target);
            rules.RunTest(boxes);
            ++verdicts;
            right += expected;
            QVERIFY2((rules.message().name == u"good_test") == expected,
                     qPrintable(rules.Expression(boxes) + u" = "_s + rules.targetText()));
        }
    }
    // A problem has at least its own solution among the fillings. The sum over all problems is
    // checked, so the test cannot pass with no right answer ever expected.
    QVERIFY(right >= problems);
    qInfo("%d verdicts, %d of them right, none wrong", verdicts, right);
}

void TestUTask1Rules::generatedProblemsHaveWholeWays_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("targets"); // at least that many different ones in the sample
    QTest::newRow("2 numbers") << 2 << 100 << 25;
    QTest::newRow("3 numbers") << 3 << 100 << 45;
    QTest::newRow("4 numbers") << 4 << 100 << 60;
    QTest::newRow("5 numbers") << 5 << 1000 << 80;
    QTest::newRow("6 numbers") << 6 << 1000 << 90;
}

void TestUTask1Rules::generatedProblemsHaveWholeWays()
{
    QFETCH(int, level);
    QFETCH(int, maximum);
    QFETCH(int, targets);
    ScopedPlatform p;
    TTask1Rules rules;
    rules.setLevel(level);
    const int problems = 500;
    QSet<qint64> seen;
    std::array<int, 4> signCount{};
    for (int n = 0; n < problems; ++n) {
        p.clock.advance(1);
        rules.NewGame();
        const QList<int> row = inReadingOrder(rules);
        const QList<int> signs = signsOf(rules);
        for (int x : row)
            QVERIFY(x >= 1 && x <= 8);
        Frac value;
        bool whole = false;
        QVERIFY(SchoolValue(row, signs, value, whole));
        const QString text =
            rules.Expression({u""_s, u""_s, rules.solutionSign(2), rules.solutionSign(3),
                              rules.solutionSign(4), rules.solutionSign(5), rules.solutionSign(6)});
        QVERIFY2(whole, qPrintable(text));
        // whole has just been checked and covers the last step, so value.d is 1 here and comparing
        // the numerators is enough.
        QCOMPARE(value.n, qint64(rules.Target));
        QVERIFY2(rules.Target >= 1 && rules.Target <= maximum, qPrintable(text));
        seen.insert(value.n);
        for (int sign : signs)
            ++signCount[size_t(sign)];
    }
    // Varied: many targets, and no sign drowned by the others.
    QVERIFY2(seen.size() >= targets, qPrintable(QString::number(seen.size())));
    // A row has one sign fewer than numbers. Each of the four signs needs a share of 8 percent:
    // with two numbers 500 signs are counted, so at least 40 of each.
    const int used = problems * (level - 1);
    for (int sign = 0; sign < 4; ++sign)
        QVERIFY2(signCount[size_t(sign)] * 100 >= used * 8,
                 qPrintable(SignText(sign) + u' ' + QString::number(signCount[size_t(sign)])));
    qInfo("%lld targets; + %d, - %d, * %d, / %d of %d signs", qint64(seen.size()), signCount[0],
          signCount[1], signCount[2], signCount[3], used);
}

void TestUTask1Rules::rangesOfTheTeacher_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("lowest"); // what the targets may be
    QTest::addColumn<qint64>("highest");
    QTest::newRow("a narrow range") << 4 << 50LL << 60LL << 50LL << 60LL;
    QTest::newRow("large targets") << 6 << 500LL << 1000LL << 500LL << 1000LL;
    // Two numbers make at most 8 * 8: the nearest they can come, without hanging.
    QTest::newRow("out of reach") << 2 << 500LL << 600LL << 64LL << 64LL;
}

void TestUTask1Rules::rangesOfTheTeacher()
{
    QFETCH(int, level);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);
    ScopedPlatform p;
    TTask1Rules rules;
    TTargetRanges ranges;
    ranges.set(level, {minimum, maximum});
    rules.setRanges(ranges);
    rules.setLevel(level);
    // One target in range could be chance, hence twenty games. For the row out of reach both
    // bounds are 64, so every game must come out as 8*8.
    for (int n = 0; n < 20; ++n) {
        p.clock.advance(1);
        rules.NewGame();
        QVERIFY2(rules.Target >= lowest && rules.Target <= highest, qPrintable(rules.targetText()));
    }
}

// Supplies main() with an application object that needs no GUI. The .moc include after it is
// required because the class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(TestUTask1Rules)
#include "tst_utask1rules.moc"

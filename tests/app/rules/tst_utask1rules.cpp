/*
 * Checks the rules of an exercise in which signs are put between numbers to reach a target:
 * drawing a solvable problem, judging the signs, giving help and changing the level. Numbers and
 * boxes are counted from the right, starting at 1, and box k holds the sign to the right of number
 * k, so boxes run from the level down to 2. Drawing is tested with a fixed sequence of random
 * numbers, while judging mostly sets the fields by hand. The later tests go through a whole game,
 * where help reveals the signs and the filled boxes are then judged.
 */
#include "uTask1Rules.h"

#include "Convert.h"
#include "PlatformStubs.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Place 0 of the array is unused, so the list begins with number 1, the rightmost in the row.
QList<int> numbers(const TTask1Rules& rules)
{
    QList<int> out;
    for (int k = 1; k <= rules.Level; ++k)
        out.append(rules.Numbers[size_t(k)]);
    return out;
}

} // namespace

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
};

// Draws: numbers 1..N (0 .. 8, 0 counting as 1), then signs 2..6.
void TestUTask1Rules::generate_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("target");
    // The numbers are 2, 2, 7 from the right, and the signs 2 and 3 mean times and divide, giving
    // 7/2*2. The step 7/2 is no whole number, but the problem is kept because its result is 7.
    QTest::newRow("fractional step, whole result 7/2*2")
        << 3 << QList<int>{2, 2, 7, 2, 3, 0, 0, 0} << QList<int>{2, 2, 7} << 7;
    QTest::newRow("drawn 0 is 1") << 2 << QList<int>{0, 5, 1, 0, 0, 0, 0} << QList<int>{1, 5} << 4;
    // Five signs are drawn at every level, so one attempt at level 2 takes 2 + 5 = 7 draws. The
    // zeros fill up the first attempt, and without them the second would start in the wrong place.
    // It then draws 1, 4 and a minus: 4-1 = 3.
    QTest::newRow("fraction 7/3 drawn again")
        << 2 << QList<int>{3, 7, 3, 0, 0, 0, 0, 1, 4, 1, 0, 0, 0, 0} << QList<int>{1, 4} << 3;
    QTest::newRow("negative 1-4 drawn again")
        << 2 << QList<int>{4, 1, 1, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0} << QList<int>{2, 3} << 5;
    // A target of zero is refused just like a negative one. The second attempt gives 3*2 = 6.
    QTest::newRow("zero 3-3 drawn again")
        << 2 << QList<int>{3, 3, 1, 0, 0, 0, 0, 2, 3, 2, 0, 0, 0, 0} << QList<int>{2, 3} << 6;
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
    // The leading colons reach the function above, since the fetched column of the same name hides
    // it here.
    QCOMPARE(::numbers(rules), numbers);
    // Seeded once from the clock, not again for a redraw.
    QCOMPARE(p.random.seeds(), QList<quint32>{quint32(p.clock.now().toMSecsSinceEpoch())});
}

// The row 7 _ 2 _ 2 with the target 7, generated as 7/2*2.
void TestUTask1Rules::runTest_data()
{
    QTest::addColumn<QString>("box3");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("args"); // what the verdict is filled with
    QTest::addColumn<int>("mend");         // the box the keys go back to
    QTest::addColumn<int>("marked");       // the box marked as holding no sign
    const QString good = QStringLiteral("good_test"), wrong = QStringLiteral("eroor_test"),
                  input = QStringLiteral("input_data");
    QTest::newRow("generated signs") << "/"
                                     << "*" << good << "color_good" << QStringList() << 0 << 0;
    QTest::newRow("the school's signs")
        << ":" << u"\u00B7"_s << good << "color_good" << QStringList() << 0 << 0;
    // The value decides, not the signs that were generated: 7+2-2 is 7 as well.
    QTest::newRow("other signs, same value")
        << "+" << u"\u2212"_s << good << "color_good" << QStringList() << 0 << 0;
    // 7+2+2 gives 11, and the message needs both this and the target. The keys go to box 3, the
    // leftmost one that differs from the generated signs.
    QTest::newRow("wrong value: what the signs give")
        << "+"
        << "+" << wrong << "color_error" << QStringList{u"11"_s, u"7"_s} << 3 << 0;
    QTest::newRow("the minus sign typed")
        << "-"
        << "-" << wrong << "color_error" << QStringList{u"3"_s, u"7"_s} << 3 << 0;
    // 7/2/2 is 1.75, shown with the decimal separator in force, so the expected text is built with
    // it. Box 3 agrees with the generated sign, hence box 2 is the one to mend.
    QTest::newRow("a fraction") << "/"
                                << "/" << wrong << "color_error"
                                << QStringList{u"1,75"_s.replace(u',', DecimalSeparator()), u"7"_s}
                                << 2 << 0;
    QTest::newRow("empty box") << ""
                               << "+" << input << "color_norm" << QStringList() << 3 << 3;
    // Box 3 is filled properly, so the mark goes on to box 2. An answer that is not complete gets
    // the neutral colour and not that of a mistake.
    QTest::newRow("blank counts as empty")
        << "*"
        << " " << input << "color_norm" << QStringList() << 2 << 2;
    QTest::newRow("not a sign") << "x"
                                << "+" << input << "color_norm" << QStringList() << 3 << 3;
    QTest::newRow("two signs in one box")
        << "+-"
        << "+" << input << "color_norm" << QStringList() << 3 << 3;
}

// Sets up the problem by hand, so no random numbers are needed. Places 0 and 1 of the signs are
// unused.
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
    rules.Level = 3;
    rules.Numbers = {0, 2, 2, 7};
    rules.Signs = {0, 0, 2, 3};
    rules.Target = 7;
    TTask1Rules::TSignBoxes boxes;
    boxes[3] = box3;
    boxes[2] = box2;
    rules.RunTest(boxes);
    // Asking for the first argument gives an empty text when there is none, so this one line
    // serves verdicts with and without values.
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
    // Values arrive as text and are put in by order, so %s and %d are treated alike.
    QTest::newRow("two in order") << "got %s, need %d."
                                  << "got 8, need 2.";
    QTest::newRow("a percent sign stays") << "100%% %s"
                                          << "100% 8";
    // A place without a value becomes empty, and the blank before it stays at the end. In the row
    // above it is the other way round: the value left over is ignored.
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

// Three tests of the answer leave one line: the first has an empty box, and the last comes after
// logging was turned off.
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

// At level 4 help gives boxes 4, 3, 2 and then 0. The revealed signs are collected and judged at
// the end, which shows that they really solve the problem.
void TestUTask1Rules::helpRevealsFromTheLeft()
{
    QFETCH(int, level);
    ScopedPlatform p;
    TTask1Rules rules;
    rules.setLevel(level);
    rules.NewGame();
    QVERIFY(rules.helpEnabled());
    TTask1Rules::TSignBoxes boxes;
    for (int expected = level; expected >= 2; --expected) {
        QVERIFY(rules.helpEnabled());
        const int box = rules.NeedHelp();
        QCOMPARE(box, expected);
        boxes[size_t(box)] = rules.solutionSign(box);
    }
    QVERIFY(!rules.helpEnabled());
    QCOMPARE(rules.NeedHelp(), 0);
    // The index stops at the last box with a sign, and asking again does not push it lower.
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
    // Uses up all the help, so that its return after the change of level can be seen.
    while (rules.NeedHelp() != 0) {
    }
    // Judging empty boxes replaces the opening message. Otherwise the check for it below would
    // pass without any reset.
    rules.RunTest({});
    rules.LevelChanged(6);
    QCOMPARE(rules.Level, 6);
    // One past the leftmost box, so the next help would reveal box 6.
    QCOMPARE(rules.HelpIndex, 7);
    QVERIFY(rules.helpEnabled());
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    // The draws are not fixed here, so only the range of the numbers is checked.
    for (int n : numbers(rules))
        QVERIFY(n >= 1 && n <= 8);
    QVERIFY(rules.Target > 0);
    QCOMPARE(rules.targetText(), QStringLiteral("= ") + QString::number(qint64(rules.Target)));
}

QTEST_GUILESS_MAIN(TestUTask1Rules)
#include "tst_utask1rules.moc"

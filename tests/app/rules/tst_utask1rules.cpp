#include "uTask1Rules.h"

#include "PlatformStubs.h"

#include <QTest>

namespace {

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
    QTest::newRow("fractional step, whole result 7/2*2")
        << 3 << QList<int>{2, 2, 7, 2, 3, 0, 0, 0} << QList<int>{2, 2, 7} << 7;
    QTest::newRow("drawn 0 is 1") << 2 << QList<int>{0, 5, 1, 0, 0, 0, 0} << QList<int>{1, 5} << 4;
    QTest::newRow("fraction 7/3 drawn again")
        << 2 << QList<int>{3, 7, 3, 0, 0, 0, 0, 1, 4, 1, 0, 0, 0, 0} << QList<int>{1, 4} << 3;
    QTest::newRow("negative 1-4 drawn again")
        << 2 << QList<int>{4, 1, 1, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0} << QList<int>{2, 3} << 5;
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
    QCOMPARE(::numbers(rules), numbers);
    // Seeded once from the clock, not again for a redraw.
    QCOMPARE(p.random.seeds(), QList<quint32>{quint32(p.clock.now().toMSecsSinceEpoch())});
}

// The row 7 _ 2 _ 2 with the target 7.
void TestUTask1Rules::runTest_data()
{
    QTest::addColumn<QString>("box3");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("colour");
    QTest::newRow("generated signs") << "/"
                                     << "*"
                                     << "good_test"
                                     << "color_good";
    QTest::newRow("other signs, same value") << "+"
                                             << "-"
                                             << "good_test"
                                             << "color_good";
    QTest::newRow("wrong value") << "+"
                                 << "+"
                                 << "eroor_test"
                                 << "color_error";
    QTest::newRow("empty box") << ""
                               << "+"
                               << "input_data"
                               << "color_norm";
    QTest::newRow("blank counts as empty") << "*"
                                           << " "
                                           << "input_data"
                                           << "color_norm";
    QTest::newRow("not a sign") << "x"
                                << "+"
                                << "input_data"
                                << "color_norm";
    QTest::newRow("two signs in one box") << "+-"
                                          << "+"
                                          << "input_data"
                                          << "color_norm";
}

void TestUTask1Rules::runTest()
{
    QFETCH(QString, box3);
    QFETCH(QString, box2);
    QFETCH(QString, shown);
    QFETCH(QString, colour);
    TTask1Rules rules;
    rules.Level = 3;
    rules.Numbers = {0, 2, 2, 7};
    rules.Target = 7;
    TTask1Rules::TSignBoxes boxes;
    boxes[3] = box3;
    boxes[2] = box2;
    rules.RunTest(boxes);
    QCOMPARE(rules.message(), (TConstText{shown, {}, colour}));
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
    while (rules.NeedHelp() != 0) {
    }
    rules.RunTest({});
    rules.LevelChanged(6);
    QCOMPARE(rules.Level, 6);
    QCOMPARE(rules.HelpIndex, 7);
    QVERIFY(rules.helpEnabled());
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    for (int n : numbers(rules))
        QVERIFY(n >= 1 && n <= 8);
    QVERIFY(rules.Target > 0);
    QCOMPARE(rules.targetText(), QStringLiteral("= ") + QString::number(qint64(rules.Target)));
}

QTEST_GUILESS_MAIN(TestUTask1Rules)
#include "tst_utask1rules.moc"

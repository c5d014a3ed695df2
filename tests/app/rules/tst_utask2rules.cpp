#include "uTask2Rules.h"

#include "PlatformStubs.h"

#include "uPostfix.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Numbers and signs in reading order (number N first), brackets as the solution has them.
void setProblem(TTask2Rules& rules, const QList<int>& numbers, const QString& signs,
                const QList<int>& solution, long double target)
{
    rules.Level = int(numbers.size());
    for (int i = 0; i < rules.Level; ++i) {
        const int k = rules.Level - i;
        rules.Numbers[size_t(k)] = numbers[i];
        rules.SolutionBrackets[size_t(k)] = solution.value(i);
        if (k > 1)
            rules.Signs[size_t(k)] = QStringLiteral("+-*/").indexOf(signs[i]);
    }
    rules.Target = target;
    rules.ShowProblem();
}

// (2*3)*4 = 24
void setPairProblem(TTask2Rules& rules)
{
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
};

// Draws: numbers 1..N, then a bracket draw for K = N .. 1, then signs 2..6.
void TestUTask2Rules::generate_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("numbers"); // reading order
    QTest::addColumn<QList<int>>("brackets");
    QTest::addColumn<int>("target");
    QTest::newRow("division by zero 8/(3-3) drawn again")
        << 3 << QList<int>{3, 3, 8, 1, 0, 2, 1, 3, 0, 0, 0, 2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0}
        << QList<int>{4, 3, 2} << QList<int>{1, 2, 0} << 14;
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
    QCOMPARE(p.random.seeds().size(), 1);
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
    setProblem(rules, numbers, signs, {}, target);
    QStringList log;
    rules.setInfo(true, [&log](const QString& line) { log.append(line); });
    for (int i = 0; i < clicks.size(); ++i) {
        for (int c = 0; c < clicks[i]; ++c)
            rules.ToggleBracket(rules.Level - i);
    }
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
    while (rules.helpEnabled()) {
        rules.NeedHelp();
        shown.append(rules.Expression());
    }
    // Help writes its brackets as a click does, with the blank.
    QCOMPARE(shown, (QStringList{QStringLiteral("( 2*3*( 4"), QStringLiteral("( 2*3 )*( 4"),
                                 QStringLiteral("( 2*3 )*4")}));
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
        rules.LevelChanged(3 + round % 4);
        const QList<int> b = inReadingOrder(rules, rules.SolutionBrackets);
        QVERIFY(rules.BracketCount >= 2);
        QCOMPARE(rules.BracketCount, int(b.count(1) + b.count(2)));
        for (int i = 0; i < b.size(); ++i) {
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
        QString plain;
        for (int k = rules.Level; k >= 1; --k)
            plain += QString::number(rules.Numbers[size_t(k)]) + rules.signLabelText(k);
        bool divByZero = false;
        int errorCode = 0;
        const long double value = Evaluate(plain, divByZero, errorCode);
        QVERIFY2(value != rules.Target, qPrintable(plain));
    }
}

QTEST_GUILESS_MAIN(TestUTask2Rules)
#include "tst_utask2rules.moc"

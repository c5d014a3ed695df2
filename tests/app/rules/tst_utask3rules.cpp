#include "uTask3Rules.h"

#include "PlatformStubs.h"

#include <QTest>

namespace {

void setDigits(TTask3Rules& rules, const QString& digits)
{
    rules.Digits.clear();
    for (const QChar d : digits)
        rules.Digits.append(QString(d));
    rules.Level = int(digits.size());
    rules.ComputeAnswers();
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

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
    void cellClicks_data();
    void cellClicks();
    void helpMarksInTextOrder();
    void newGameDrawsDigits();
    void clock();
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
                    if (s.count(a) == 1 && s.count(b) == 1 && s.count(c) == 1)
                        all.append(s);
                }
    QTest::newRow("four different") << "1234" << all;
}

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
    QTest::newRow("three: no triple with exactly two equal signs")
        << 3 << 28
        << QStringList{QStringLiteral("+++"), QStringLiteral("+-*"), QStringLiteral("/*-")}
        << QStringList{QStringLiteral("++-"), QStringLiteral("-+-"), QStringLiteral("**/")};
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
    QTest::newRow("2 and 3") << QStringLiteral("23")
                             << QStringList{QStringLiteral("1"), QStringLiteral("5"),
                                            QStringLiteral("6")};
    QTest::newRow("1 2 3 4, text order, no 8")
        << "1234" << QStringList{QStringLiteral("1"),  QStringLiteral("10"), QStringLiteral("11"),
                                 QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("2"),
                                 QStringLiteral("24"), QStringLiteral("3"),  QStringLiteral("4"),
                                 QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),
                                 QStringLiteral("9")};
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

void TestUTask3Rules::computeAnswers()
{
    QFETCH(QString, digits);
    QFETCH(QStringList, answers);
    TTask3Rules rules;
    setDigits(rules, digits);
    QCOMPARE(rules.Answers, answers);
    QCOMPARE(rules.allAnswersText(),
             (TConstText{QStringLiteral("all_answer_good"), QString::number(answers.size()), {}}));
}

// Digits 2 and 3: the answers are 1, 5 and 6.
void TestUTask3Rules::cellClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QList<int>>("states"); // of the cells 1, 4, 5, 6
    QTest::addColumn<int>("congratulations");
    QTest::newRow("right and wrong") << QList<int>{5, 4} << 1 << 1 << QList<int>{0, 2, 1, 0} << 0;
    QTest::newRow("a red number counts again")
        << QList<int>{4, 4, 4} << 0 << 3 << QList<int>{0, 2, 0, 0} << 0;
    QTest::newRow("a green number counts once")
        << QList<int>{6, 6} << 1 << 0 << QList<int>{0, 0, 0, 1} << 0;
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
    p.random.setSequence({2, 3});
    TTask3Rules rules;
    int told = 0;
    rules.OnAllFound = [&told] { ++told; };
    rules.NewGame();
    QCOMPARE(rules.Digits, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    for (int number : clicks)
        rules.CellClick(number);
    QCOMPARE(rules.Found, found);
    QCOMPARE(rules.Errors, errors);
    QCOMPARE((QList<int>{rules.cellState(1), rules.cellState(4), rules.cellState(5),
                         rules.cellState(6)}),
             states);
    QCOMPARE(told, congratulations);
    QCOMPARE(rules.timerEnabled(), congratulations == 0);
    QCOMPARE(rules.helpEnabled(), congratulations == 0);
    QCOMPARE(rules.foundText(),
             (TConstText{QStringLiteral("answer_good"), QString::number(found), {}}));
    QCOMPARE(rules.errorsText(),
             (TConstText{QStringLiteral("answer_eroor"), QString::number(errors), {}}));
}

void TestUTask3Rules::helpMarksInTextOrder()
{
    TTask3Rules rules;
    int told = 0;
    rules.OnAllFound = [&told] { ++told; };
    setDigits(rules, QStringLiteral("1234"));
    rules.CellClick(13); // found by the child before any help
    QStringList marked;
    while (rules.helpEnabled()) {
        const qsizetype before = rules.FoundList.size();
        rules.NeedHelp();
        QCOMPARE(rules.FoundList.size(), before + 1);
        marked.append(rules.FoundList.last());
        QCOMPARE(rules.cellState(marked.last().toInt()), int(TTask3Rules::FoundCell));
    }
    QCOMPARE(marked, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("11"),
                                  QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("24"),
                                  QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("9")}));
    QCOMPARE(rules.Found, 13);
    QCOMPARE(told, 1);
    rules.CellClick(2); // marked by help: counts nothing, the game is over anyway
    QCOMPARE(rules.Found, 13);
    QCOMPARE(rules.Errors, 0);
}

void TestUTask3Rules::newGameDrawsDigits()
{
    ScopedPlatform p;
    // 0 counts as 1; a digit equal to the one before is drawn again.
    p.random.setSequence({0, 1, 5, 5, 3});
    TTask3Rules rules;
    rules.setLevel(3);
    rules.NewGame();
    QCOMPARE(rules.Digits,
             (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("3")}));
    QCOMPARE(rules.digitsText(), QStringLiteral("1  5  3  "));
    QCOMPARE(rules.message(),
             (TConstText{QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")}));
    QVERIFY(rules.timerEnabled());
    for (int n = 1; n <= TTask3Rules::CellCount; ++n)
        QCOMPARE(rules.cellState(n), 0);
}

void TestUTask3Rules::clock()
{
    ScopedPlatform p;
    TTask3Rules rules;
    rules.NewGame();
    for (int i = 0; i < 65; ++i)
        rules.TimerTimer();
    QCOMPARE(rules.clockText(),
             (TConstText{QStringLiteral("time"), QStringLiteral("00:01:05"), {}}));
    rules.NewGame();
    QCOMPARE(rules.Seconds, 0);
}

QTEST_GUILESS_MAIN(TestUTask3Rules)
#include "tst_utask3rules.moc"

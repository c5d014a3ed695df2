#include "uGame4Model.h"

#include "Errors.h"
#include "PlatformStubs.h"
#include "uPostfix.h"

#include <QRegularExpression>
#include <QTest>

namespace {

QStringList texts(const TGamePoleModel& field)
{
    QStringList out;
    for (int i = 0; i < field.Items.Count(); ++i)
        out.append(field.Items.Get(i).Text);
    return out;
}

} // namespace

class TestUGame4Model : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missedAtTheBottom_data();
    void missedAtTheBottom();
    void period_data();
    void period();
    void emptyFieldGetsAnExampleAtOnce();
    void submitAnswer_data();
    void submitAnswer();
    void columnsNeverRepeat();
    void makeExample_data();
    void makeExample();
    void examplesHaveAnswersBelow50();
};

void TestUGame4Model::missedAtTheBottom_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ticks");
    QTest::newRow("designed 400 pixels") << 400 << 127;
    QTest::newRow("200 pixels") << 200 << 61;
    QTest::newRow("too low to show one") << 20 << 1;
}

void TestUGame4Model::missedAtTheBottom()
{
    QFETCH(int, height);
    QFETCH(int, ticks);
    ScopedPlatform p;
    TGamePoleModel field;
    field.setSize(500, height);
    QList<int> told;
    field.OnMissed = [&told](int count) { told.append(count); };
    field.Start();
    for (int i = 1; i < ticks; ++i)
        field.Tick();
    QCOMPARE(field.Missed, 0);
    field.Tick();
    QCOMPARE(field.Missed, 1);
    QCOMPARE(told, QList<int>{1});
}

void TestUGame4Model::period_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("ticks");
    QTest::newRow("level 1: 5.1 s") << 1 << 51;
    QTest::newRow("level 3: 3.1 s") << 3 << 31;
    QTest::newRow("level 5: 1.1 s") << 5 << 11;
}

void TestUGame4Model::period()
{
    QFETCH(int, level);
    QFETCH(int, ticks);
    ScopedPlatform p;
    TGamePoleModel field;
    field.setSize(500, 100000);
    field.SetLevel(level);
    field.Start();
    QList<int> made; // the tick of every new example
    for (int t = 1; t <= 3 * ticks + 1; ++t) {
        const int before = field.Items.Count();
        field.Tick();
        if (field.Items.Count() > before)
            made.append(t);
    }
    QCOMPARE(made, (QList<int>{1, 1 + ticks, 1 + 2 * ticks, 1 + 3 * ticks}));
}

void TestUGame4Model::emptyFieldGetsAnExampleAtOnce()
{
    ScopedPlatform p;
    TGamePoleModel field;
    int next = 0;
    field.OnNewExample = [&next](QString& text, int& value) {
        value = ++next;
        text = QString::number(value) + QStringLiteral("+0");
    };
    QList<int> solved;
    field.OnSolved = [&solved](int count) { solved.append(count); };
    field.Start();
    QVERIFY(field.clockEnabled());
    field.Tick();
    field.Tick();
    field.SubmitAnswer(QStringLiteral("1"));
    QCOMPARE(field.Items.Count(), 0);
    field.Tick();
    QCOMPARE(texts(field), QStringList{QStringLiteral("2+0")});
    QCOMPARE(solved, QList<int>{1});
    field.Reset();
    QVERIFY(!field.clockEnabled());
    QCOMPARE(field.Items.Count(), 0);
    QCOMPARE(field.Solved, 0);
}

// On the field, oldest first: 3+4, 2*5, 10-3.
void TestUGame4Model::submitAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("throws");
    QTest::newRow("same answer twice: only the older goes")
        << QStringLiteral("7") << QStringList{QStringLiteral("2*5"), QStringLiteral("10-3")}
        << false;
    QTest::newRow("leading blanks")
        << QStringLiteral("  10") << QStringList{QStringLiteral("3+4"), QStringLiteral("10-3")}
        << false;
    QTest::newRow("sign") << QStringLiteral("+7")
                          << QStringList{QStringLiteral("2*5"), QStringLiteral("10-3")} << false;
    QTest::newRow("no such answer")
        << QStringLiteral("8")
        << QStringList{QStringLiteral("3+4"), QStringLiteral("2*5"), QStringLiteral("10-3")}
        << false;
    QTest::newRow("not a number") << QStringLiteral("7a")
                                  << QStringList{QStringLiteral("3+4"), QStringLiteral("2*5"),
                                                 QStringLiteral("10-3")}
                                  << true;
    QTest::newRow("empty") << QStringLiteral("")
                           << QStringList{QStringLiteral("3+4"), QStringLiteral("2*5"),
                                          QStringLiteral("10-3")}
                           << true;
}

void TestUGame4Model::submitAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    QFETCH(bool, throws);
    TGamePoleModel field;
    field.Items.Add({5, 60}, 0, 7, QStringLiteral("3+4"), 0);
    field.Items.Add({88, 30}, 0, 10, QStringLiteral("2*5"), 0);
    field.Items.Add({171, 0}, 0, 7, QStringLiteral("10-3"), 0);
    QList<int> solved;
    field.OnSolved = [&solved](int count) { solved.append(count); };
    if (throws)
        QVERIFY_THROWS_EXCEPTION(TError, field.SubmitAnswer(answer));
    else
        field.SubmitAnswer(answer);
    QCOMPARE(texts(field), left);
    const int gone = 3 - int(left.size());
    QCOMPARE(field.Solved, gone);
    QCOMPARE(solved, gone ? QList<int>{1} : QList<int>{});
}

void TestUGame4Model::columnsNeverRepeat()
{
    ScopedPlatform p;
    // Every tick seeds again and so starts the sequence again: 2, then 2 again, then 4.
    p.random.setSequence({2, 2, 4});
    TGamePoleModel field;
    field.SetLevel(5);
    field.setSize(500, 100000);
    field.Start();
    for (int t = 0; t < 23; ++t)
        field.Tick();
    QList<int> lefts;
    for (int i = 0; i < field.Items.Count(); ++i)
        lefts.append(field.Items.Get(i).Rect.Left);
    const int w = 500 / 6;
    QCOMPARE(lefts, (QList<int>{2 * w + 5, 4 * w + 5, 2 * w + 5}));
}

// Draws: the operation, then a and b until the answer is whole and 1 to 49.
void TestUGame4Model::makeExample_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("product 56 and 0 drawn again") << QList<int>{2, 7, 8, 0, 5, 6, 7} << "6*7" << 42;
    QTest::newRow("negative and 0 drawn again") << QList<int>{1, 3, 5, 5, 5, 9, 4} << "9-4" << 5;
    QTest::newRow("division by 0 and fraction drawn again")
        << QList<int>{3, 5, 0, 7, 2, 8, 2} << "8/2" << 4;
    QTest::newRow("0 and 50 drawn again") << QList<int>{0, 0, 0, 25, 25, 20, 29} << "20+29" << 49;
}

void TestUGame4Model::makeExample()
{
    QFETCH(QList<int>, draws);
    QFETCH(QString, text);
    QFETCH(int, value);
    ScopedPlatform p;
    p.random.setSequence(draws);
    QString made;
    int answer = -1;
    MakeExample(made, answer);
    QCOMPARE(made, text);
    QCOMPARE(answer, value);
}

void TestUGame4Model::examplesHaveAnswersBelow50()
{
    ScopedPlatform p;
    static const QRegularExpression form(QStringLiteral("^\\d{1,2}[-+*/]\\d{1,2}$"));
    for (int i = 0; i < 400; ++i) {
        p.clock.advance(1);
        QString text;
        int value = 0;
        MakeExample(text, value);
        QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(value >= 1 && value <= 49, qPrintable(text));
        bool divByZero = false;
        int errorCode = 0;
        QCOMPARE(Evaluate(text, divByZero, errorCode), (long double)value);
    }
}

QTEST_GUILESS_MAIN(TestUGame4Model)
#include "tst_ugame4model.moc"

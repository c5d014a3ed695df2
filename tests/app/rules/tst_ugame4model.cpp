/*
 * Drives the game of falling examples by hand: the tests call Tick themselves instead of waiting
 * for a timer, so that positions and counts can be checked to the tick. Start begins a run, a tick
 * adds and moves examples, and SubmitAnswer takes a solved one away; callbacks supply new examples
 * and report solved and missed ones. Further tests check MakeExample, with fixed draws and over
 * thousands of free ones, and the record kept for each speed. Where draws, the clock or settings
 * matter, a ScopedPlatform is made before the object under test.
 */
#include "uGame4Model.h"

#include "Errors.h"
#include "PlatformStubs.h"
#include "uPostfix.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace {

// Texts in the order of the list, which is oldest first, so a comparison also checks which example
// was removed.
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
    void higherLevelsFallFaster();
    void emptyFieldGetsAnExampleAtOnce();
    void submitAnswer_data();
    void submitAnswer();
    void columnsNeverRepeat();
    void operationDoesNotFollowTheColumn();
    void sameSourceGivesAnotherExample();
    void makeExample_data();
    void makeExample();
    void examplesHaveAnswersBelow50();
    void noTrivialExamples();
    void records();
};

// Missed on the tick when the example's text reaches the bottom edge: top + text height >= height.
void TestUGame4Model::missedAtTheBottom_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("ticks");
    // The tick that adds an example also moves it, so the count is (height - text height) / step,
    // rounded up. Here 380 / 3 gives 126.7, hence 127 ticks; the next row has 180 / 3 = 60
    // exactly.
    QTest::newRow("400 pixels, a 20-pixel text") << 400 << 20 << 1 << 127;
    QTest::newRow("200 pixels: the edge reached exactly") << 200 << 20 << 1 << 60;
    QTest::newRow("a taller text lands sooner") << 400 << 40 << 1 << 120;
    QTest::newRow("the screen's field and font") << 540 << 26 << 1 << 172;
    // 380 / 7 is 54.3, so the 55th tick lands it.
    QTest::newRow("level 5 falls 7 pixels a tick") << 400 << 20 << 5 << 55;
    // No room at all: the example is added and missed within the first tick.
    QTest::newRow("too low to show one") << 20 << 20 << 1 << 1;
}

void TestUGame4Model::missedAtTheBottom()
{
    QFETCH(int, height);
    QFETCH(int, textHeight);
    QFETCH(int, level);
    QFETCH(int, ticks);
    ScopedPlatform p;
    TGamePoleModel field;
    field.setSize(500, height);
    field.setTextHeight(textHeight);
    field.SetLevel(level);
    QList<int> told;
    field.OnMissed = [&told](int count) { told.append(count); };
    field.Start();
    // Stops one tick short, so that the checks around the next Tick prove the exact moment and not
    // just that a miss happens at some time.
    for (int i = 1; i < ticks; ++i)
        field.Tick();
    QCOMPARE(field.Missed, 0);
    field.Tick();
    QCOMPARE(field.Missed, 1);
    // The callback came once, with the count already raised.
    QCOMPARE(told, QList<int>{1});
}

void TestUGame4Model::period_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("ticks");
    // The time between examples is the period plus one interval of 100 ms: 51 ticks at level 1.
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
    // So high that no example lands during the test. A miss in the same tick as an addition could
    // leave the count unchanged and hide the new example from the comparison below.
    field.setSize(500, 100000);
    field.SetLevel(level);
    field.Start();
    QList<int> made; // the tick of every new example
    // One tick more than three periods, to take in the fourth example: at level 5 they come on
    // ticks 1, 12, 23 and 34.
    for (int t = 1; t <= 3 * ticks + 1; ++t) {
        const int before = field.Items.Count();
        field.Tick();
        if (field.Items.Count() > before)
            made.append(t);
    }
    QCOMPARE(made, (QList<int>{1, 1 + ticks, 1 + 2 * ticks, 1 + 3 * ticks}));
}

// Each level comes more often and falls faster, so that its field holds few examples at a time.
void TestUGame4Model::higherLevelsFallFaster()
{
    TGamePoleModel field;
    // Start values that level 1 is bound to beat, so the loop needs no special case for its first
    // pass.
    int lastStep = 0, lastPeriod = 1 << 30;
    for (int level = 1; level <= 5; ++level) {
        field.SetLevel(level);
        QVERIFY(field.Step > lastStep);
        QVERIFY(field.Period < lastPeriod);
        lastStep = field.Step;
        lastPeriod = field.Period;
        // Examples at a time on the screen's field, 540 pixels high.
        const double life = 540.0 / field.Step;
        // Both figures are in ticks, 100 ms each. At level 5 an example lives 540 / 7 = 77 ticks
        // and a new one comes every 11, about 7 at a time, just under the limit of 8.
        const double between = (field.Period + TGamePoleModel::Interval) / 100.0;
        QVERIFY2(life / between < 8, qPrintable(QString::number(level)));
    }
    QCOMPARE(field.Step, 7);
    // Going back down restores the step of 3: it follows from the level alone and does not build
    // up over calls.
    field.SetLevel(1);
    QCOMPARE(field.Step, 3);
}

void TestUGame4Model::emptyFieldGetsAnExampleAtOnce()
{
    ScopedPlatform p;
    TGamePoleModel field;
    int next = 0;
    // Numbered examples whose answer equals their number, so the text shows how often the source
    // was asked.
    field.OnNewExample = [&next](QString& text, int& value) {
        value = ++next;
        text = QString::number(value) + QStringLiteral("+0");
    };
    QList<int> solved;
    field.OnSolved = [&solved](int count) { solved.append(count); };
    field.Start();
    QVERIFY(field.clockEnabled());
    field.Tick();
    // The second tick adds nothing, as the field holds an example and the period is not over;
    // otherwise "2+0" would still be there after the answer.
    field.Tick();
    field.SubmitAnswer(QStringLiteral("1"));
    QCOMPARE(field.Items.Count(), 0);
    // Only the third tick of the run, far from the end of even the shortest period of 11 ticks:
    // the empty field alone brings the new example.
    field.Tick();
    QCOMPARE(texts(field), QStringList{QStringLiteral("2+0")});
    QCOMPARE(solved, QList<int>{1});
    // Reset stops the clock, empties the field and sets the count of solved examples back to 0.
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
    // 7 answers both 3+4 and 10-3. One answer removes one example, the one added first.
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
    // The whole text must be a number: "7a" throws and is not read as 7, which would have solved
    // 3+4.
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
    // Examples are put straight into the list, without Start or Tick, so nothing moves and no
    // example is drawn. The fourth value of each is its answer.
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
    // Either 0 or 1 in these rows. A wrong number and a refused text both leave the count alone
    // and do not call OnSolved.
    const int gone = 3 - int(left.size());
    QCOMPARE(field.Solved, gone);
    QCOMPARE(solved, gone ? QList<int>{1} : QList<int>{});
}

void TestUGame4Model::columnsNeverRepeat()
{
    ScopedPlatform p;
    // The second example draws 2 again, the column of the first, and then 4.
    p.random.setSequence({2, 2, 4});
    TGamePoleModel field;
    field.SetLevel(5);
    field.setSize(500, 100000);
    field.Start();
    // At level 5 examples come on ticks 1, 12 and 23, so this makes exactly three.
    for (int t = 0; t < 23; ++t)
        field.Tick();
    QList<int> lefts;
    for (int i = 0; i < field.Items.Count(); ++i)
        lefts.append(field.Items.Get(i).Rect.Left);
    const int w = 500 / 6;
    // Columns are 500 / 6 = 83 pixels wide and texts start 5 pixels in: 171, 337, 171. The third
    // is back in column 2, since only the column of the example just before it is barred.
    QCOMPARE(lefts, (QList<int>{2 * w + 5, 4 * w + 5, 2 * w + 5}));
}

// A run as the screen plays it, the clock moving on 100 ms a tick: each example's operation is
// as likely in every column, and no example comes twice in a row.
void TestUGame4Model::operationDoesNotFollowTheColumn()
{
    ScopedPlatform p;
    TGamePoleModel field;
    field.OnNewExample = [](QString& text, int& value) { MakeExample(text, value); };
    field.SetLevel(5);
    field.Start();
    // Static, so the lambda below can use it without a capture. The order also gives each
    // operation its index in the table of counts.
    static const QString signs = QStringLiteral("+-*/");
    const int w = field.width() / TGamePoleModel::Columns;
    constexpr int Examples = 12000;
    int counts[TGamePoleModel::Columns][4] = {};
    QString last;
    int repeats = 0;
    for (int i = 0; i < Examples; ++i) {
        p.clock.setNow(p.clock.now().addMSecs(TGamePoleModel::Interval));
        field.Tick(); // an empty field gets its example at once
        QCOMPARE(field.Items.Count(), 1);
        const TData& item = field.Items.Get(0);
        // Starts at the second character, as the first belongs to the left operand. Without a sign
        // the search ends at size(), which the next check catches.
        const qsizetype at = std::find_if(item.Text.cbegin() + 1, item.Text.cend(),
                                          [](QChar c) { return signs.contains(c); }) -
                             item.Text.cbegin();
        QVERIFY2(at < item.Text.size(), qPrintable(item.Text));
        // Undoes the model's placing: the left edge is column * w + 5, so taking off 5 and
        // dividing gives the column.
        ++counts[(item.Rect.Left - 5) / w][signs.indexOf(item.Text.at(at))];
        repeats += item.Text == last;
        last = item.Text;
        // Emptying the field makes the next tick add an example at once, so one tick gives one
        // sample.
        field.Items.Clear();
    }
    QCOMPARE(repeats, 0);
    // Each operation's share in each column near a quarter, and a chi-square of the table far
    // below what 15 degrees of freedom reach once in a thousand runs (37.7).
    double chiSquare = 0;
    int columnTotals[TGamePoleModel::Columns] = {};
    int signTotals[4] = {};
    for (int c = 0; c < TGamePoleModel::Columns; ++c)
        for (int s = 0; s < 4; ++s) {
            columnTotals[c] += counts[c][s];
            signTotals[s] += counts[c][s];
        }
    for (int c = 0; c < TGamePoleModel::Columns; ++c) {
        for (int s = 0; s < 4; ++s) {
            const double share = double(counts[c][s]) / columnTotals[c];
            QVERIFY2(
                share > 0.2 && share < 0.3,
                qPrintable(QStringLiteral("column %1, %2: %3").arg(c).arg(signs.at(s)).arg(share)));
            // The count to expect if column and operation are independent. With even totals, 2000
            // per column and 3000 per operation, it is 2000 * 3000 / 12000 = 500.
            const double expected = double(columnTotals[c]) * signTotals[s] / Examples;
            chiSquare += (counts[c][s] - expected) * (counts[c][s] - expected) / expected;
        }
        // Guards the columns themselves: each needs more than 1800 of its 2000 expected examples.
        QVERIFY(columnTotals[c] > Examples / TGamePoleModel::Columns * 0.9);
    }
    QVERIFY2(chiSquare < 37.7, qPrintable(QString::number(chiSquare)));
}

// A source that gives the example of the field's last once more is asked again; one that gives
// nothing else is taken as it is rather than asked for ever.
void TestUGame4Model::sameSourceGivesAnotherExample()
{
    ScopedPlatform p;
    TGamePoleModel field;
    // The first example takes one entry; the second skips two more 3+4 and takes 2*5; the third
    // skips the repeated 2*5 and takes the last 3+4.
    const QStringList made{QStringLiteral("3+4"), QStringLiteral("3+4"), QStringLiteral("3+4"),
                           QStringLiteral("2*5"), QStringLiteral("2*5"), QStringLiteral("3+4")};
    qsizetype next = 0;
    field.OnNewExample = [&made, &next](QString& text, int& value) {
        // Past the end the last entry is given for ever, while next goes on counting the calls.
        text = made.at(std::min(next++, made.size() - 1));
        value = 7;
    };
    field.Start();
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        field.Tick();
        shown.append(field.Items.Get(0).Text);
        // The field is emptied each time, so the model has to remember the last text apart from
        // its list for the comparison to work.
        field.Items.Clear();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("3+4"), QStringLiteral("2*5"),
                                 QStringLiteral("3+4"), QStringLiteral("3+4")}));
    QCOMPARE(next, 6 + 100); // the last one asked again and again, then taken
}

// Draws: the operation, then a and b until the answer is whole and 1 to 49.
void TestUGame4Model::makeExample_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Operations are drawn as 0 to 3 for + - * /. This row draws 2, a product, then 7*8 = 56 and
    // 0*5 = 0, both out of range, and then 6*7. The operation is drawn once and kept while the
    // operands are drawn again.
    QTest::newRow("product 56 and 0 drawn again") << QList<int>{2, 7, 8, 0, 5, 6, 7} << "6*7" << 42;
    QTest::newRow("negative and 0 drawn again") << QList<int>{1, 3, 5, 5, 5, 9, 4} << "9-4" << 5;
    // Draws 5/0, 7/2 and 8/2: the first has no answer, the second is not whole.
    QTest::newRow("division by 0 and fraction drawn again")
        << QList<int>{3, 5, 0, 7, 2, 8, 2} << "8/2" << 4;
    QTest::newRow("0 and 50 drawn again") << QList<int>{0, 0, 0, 25, 25, 20, 29} << "20+29" << 49;
    QTest::newRow("factor 1 drawn again") << QList<int>{2, 1, 46, 41, 1, 6, 7} << "6*7" << 42;
    // 20/1 and 12/12 have whole answers within range, but they ask for no calculation.
    QTest::newRow("divisor 1 and quotient 1 drawn again")
        << QList<int>{3, 20, 1, 12, 12, 8, 2} << "8/2" << 4;
    QTest::newRow("0 added drawn again") << QList<int>{0, 5, 0, 0, 5, 20, 29} << "20+29" << 49;
    QTest::newRow("0 subtracted drawn again") << QList<int>{1, 7, 0, 9, 4} << "9-4" << 5;
}

void TestUGame4Model::makeExample()
{
    QFETCH(QList<int>, draws);
    QFETCH(QString, text);
    QFETCH(int, value);
    ScopedPlatform p;
    p.random.setSequence(draws);
    QString made;
    // Outside the range of 1 to 49, so an answer that was not set would show.
    int answer = -1;
    MakeExample(made, answer);
    QCOMPARE(made, text);
    QCOMPARE(answer, value);
}

void TestUGame4Model::examplesHaveAnswersBelow50()
{
    ScopedPlatform p;
    // The minus stands first in the brackets, where it is a plain character and not a range.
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
        // Works the answer out again from the text by separate code, so text and value cannot
        // drift apart. The cast is needed because QCOMPARE wants both sides of one type.
        QCOMPARE(Evaluate(text, divByZero, errorCode), (long double)value);
    }
}

// An example asks for a calculation: no factor or divisor 1, no quotient 1, no 0 added or
// subtracted.
void TestUGame4Model::noTrivialExamples()
{
    ScopedPlatform p;
    static const QRegularExpression form(QStringLiteral("^(\\d+)([-+*/])(\\d+)$"));
    QHash<QChar, int> signs;
    for (int i = 0; i < 10000; ++i) {
        p.clock.advance(1);
        QString text;
        int value = 0;
        MakeExample(text, value);
        const QRegularExpressionMatch m = form.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        const int a = m.captured(1).toInt(), b = m.captured(3).toInt();
        const QChar sign = m.captured(2).at(0);
        ++signs[sign];
        // Zero factors, a zero dividend and 0 minus something need no check here: their answers
        // fall below 1, which MakeExample does not give.
        const bool trivial = (sign == u'*' && (a == 1 || b == 1)) ||
                             (sign == u'/' && (b == 1 || value == 1)) ||
                             (sign == u'+' && (a == 0 || b == 0)) || (sign == u'-' && b == 0);
        QVERIFY2(!trivial, qPrintable(text));
    }
    QCOMPARE(signs.size(), 4); // every operation still comes up
}

// The most examples solved in one game at one speed, per speed.
void TestUGame4Model::records()
{
    ScopedPlatform p;
    // What text() should return for a record of n; the result of solved() tells whether the record
    // was just raised.
    const auto best = [](int n) {
        return TConstText{QStringLiteral("record"), QString::number(n), {}};
    };
    TGame4Record record;
    record.start(1);
    QCOMPARE(record.text(), (TConstText{QStringLiteral("no_record"), {}, {}}));
    QVERIFY(record.solved(1));
    QVERIFY(record.solved(2));
    QCOMPARE(record.text(), best(2));
    record.start(1); // a new game: below the record nothing changes
    // Reaching 2 again only equals the record, and that does not count as a new one.
    QVERIFY(!record.solved(1));
    QVERIFY(!record.solved(2));
    QVERIFY(record.solved(3));
    QCOMPARE(record.text(), best(3));
    // A faster speed in the middle of the game counts from the switch on.
    record.start(4, 3);
    QCOMPARE(record.text(), (TConstText{QStringLiteral("no_record"), {}, {}}));
    QVERIFY(record.solved(4));
    QCOMPARE(record.text(), best(1));
    // Kept for the next run of the program.
    TGame4Record later;
    later.start(1);
    QCOMPARE(later.text(), best(3));
    later.start(4);
    QCOMPARE(later.text(), best(1));
}

QTEST_GUILESS_MAIN(TestUGame4Model)
#include "tst_ugame4model.moc"

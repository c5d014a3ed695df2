/*
 * Checks the worksheet generator by working its answers out again. Holds compares a whole equation
 * exactly, Value reads a bare expression as long double, and both first pass the text through
 * Program, which turns printed signs into those the evaluators read. The data functions name an
 * exercise and a level; the test then makes a sheet under its own ScopedPlatform and looks at the
 * items. What it looks at depends on the exercise: signs or brackets left out for 1 and 2, problem
 * joined with answer for 4, digits with their numbers for 3.
 */
#include "uWorksheet.h"

#include "PlatformStubs.h"
#include "uPostfix.h"
#include "uRational.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What the child reads back into what the evaluator reads.
QString Program(QString text)
{
    // The blanks go too: "3 + 4 · 2 " becomes "3+4*2". The minus replaced here is the typographic
    // one, not the keyboard's hyphen.
    text.replace(u'·', u'*').replace(u':', u'/').replace(u'−', u'-').remove(u' ');
    return text;
}

long double Value(const QString& schoolText)
{
    bool divByZero = false;
    int error = 0;
    const long double v = Evaluate(Program(schoolText), divByZero, error);
    // NAN equals no number, so a failed reading cannot pass in digitSets by way of the evaluator's
    // 0.
    return divByZero || error ? NAN : v;
}

// "3 + 4 · 2 = 11" → both sides, exactly.
bool Holds(const QString& equation)
{
    // No "=" gives one part and a second "=" gives three; neither counts as an equation that
    // holds.
    const QStringList sides = equation.split(u'=');
    if (sides.size() != 2)
        return false;
    const TExact left = ExactValue(Program(sides.at(0)));
    return left.status == TExact::Number && left.value == sides.at(1).trimmed().toLongLong();
}

// Each pair of brackets of a key changes what its row gives.
bool PairsNeeded(const QString& equation)
{
    const QString row = equation.section(u'=', 0, 0);
    // The "=" is put back, so that a changed row and the target join into an equation Holds can
    // split.
    const QString target = u'=' + equation.section(u'=', 1);
    for (qsizetype open = row.indexOf(u'('); open >= 0; open = row.indexOf(u'(', open + 1)) {
        QString without = row;
        // The closing bracket goes first: it stands further right, so the index of the opening one
        // stays valid. "(3 + 4) · 2 = 14" becomes "3 + 4 · 2 = 14", which is false, so that pair
        // is needed. The partner is the next ")", which suits pairs side by side, not nested ones.
        without.remove(row.indexOf(u')', open), 1).remove(open, 1);
        if (Holds(without + target))
            return false;
    }
    return true;
}

// An answer without "=" gives 0, which is below the ranges both callers ask for.
qint64 TargetOf(const TWorksheetItem& item)
{
    return item.answer.section(u'=', 1).trimmed().toLongLong();
}

} // namespace

class TestUWorksheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data();
    void requests();
    void answersAreRight_data();
    void answersAreRight();
    void digitSets();
    void rangesOfTheScreen_data();
    void rangesOfTheScreen();
};

void TestUWorksheet::requests_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sound");
    QTest::newRow("exercise 1, six numbers") << 1 << 6 << 20 << true;
    QTest::newRow("no exercise 5") << 5 << 1 << 10 << false;
    QTest::newRow("no exercise 0") << 0 << 1 << 10 << false;
    QTest::newRow("exercise 1 has no level 1") << 1 << 1 << 10 << false;
    QTest::newRow("exercise 2 starts at 3") << 2 << 2 << 10 << false;
    QTest::newRow("exercise 3 ends at 4") << 3 << 5 << 10 << false;
    QTest::newRow("exercise 4, any speed") << 4 << 5 << 10 << true;
    QTest::newRow("no problems") << 1 << 3 << 0 << false;
    QTest::newRow("too many") << 1 << 3 << 101 << false;
}

void TestUWorksheet::requests()
{
    QFETCH(int, exercise);
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(bool, sound);
    ScopedPlatform p;
    // An empty message means the request is accepted, and Make must agree: a sheet exactly when
    // there is no message.
    QCOMPARE(worksheet::CheckRequest(exercise, level, count).isEmpty(), sound);
    const auto sheet = worksheet::Make(exercise, level, count);
    QCOMPARE(sheet.has_value(), sound);
    if (sheet)
        QCOMPARE(sheet->items.size(), count);
}

void TestUWorksheet::answersAreRight_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("level");
    for (int level = 2; level <= 6; ++level)
        QTest::addRow("signs, %d numbers", level) << 1 << level;
    for (int level = 3; level <= 6; ++level)
        QTest::addRow("brackets, %d numbers", level) << 2 << level;
    // Exercise 3 has no rows here; digitSets checks its items.
    QTest::newRow("examples") << 4 << 1;
}

void TestUWorksheet::answersAreRight()
{
    QFETCH(int, exercise);
    QFETCH(int, level);
    ScopedPlatform p;
    const auto sheet = worksheet::Make(exercise, level, 20);
    QVERIFY(sheet);
    QSet<QString> problems;
    // Prints the sheet for reading by eye; the checks below stay the same.
    if (qEnvironmentVariableIsSet("SHOW_SHEET"))
        for (const TWorksheetItem& item : sheet->items)
            qInfo("%s | %s", qPrintable(item.problem), qPrintable(item.answer));
    for (const TWorksheetItem& item : sheet->items) {
        problems.insert(item.problem);
        switch (exercise) {
        case 1:
            // The boxes stand where the answer has its signs.
            QCOMPARE(item.problem.count(u'□'), level - 1);
            QVERIFY2(Holds(item.answer), qPrintable(item.answer));
            // Up to four numbers the target ends at 100, with five or six at 1000.
            QVERIFY(TargetOf(item) >= 1 && TargetOf(item) <= (level <= 4 ? 100 : 1000));
            break;
        case 2:
            QVERIFY(!item.problem.contains(u'('));
            QVERIFY2(item.answer.contains(u'('), qPrintable(item.answer));
            QVERIFY2(Holds(item.answer), qPrintable(item.answer));
            // Takes the pairs away one at a time, while the check below uses the row with no
            // brackets at all.
            QVERIFY2(PairsNeeded(item.answer), qPrintable(item.answer));
            // Without the brackets the row gives another number: they are needed.
            QVERIFY2(!Holds(item.problem), qPrintable(item.problem));
            break;
        default:
            // Only joined do the two texts make the equation with a single "=" that Holds expects.
            QVERIFY2(Holds(item.problem + item.answer), qPrintable(item.problem + item.answer));
            break;
        }
    }
    // Different problems where the level has enough of them.
    QVERIFY(problems.size() >= 15);
}

void TestUWorksheet::digitSets()
{
    ScopedPlatform p;
    const auto sheet = worksheet::Make(3, 3, 5);
    QVERIFY(sheet);
    QCOMPARE(sheet->items.size(), 5);
    for (const TWorksheetItem& item : sheet->items) {
        const QStringList& digits = item.digits;
        QCOMPARE(digits.size(), 3);
        QVERIFY(!item.numbers.isEmpty());
        for (const auto& [number, expression] : item.numbers) {
            QVERIFY(number >= 1 && number <= 100);
            QCOMPARE(Value(expression), (long double)number);
            // Each digit once.
            QString used = Program(expression);
            // With the signs gone only digits are left: "3*2+1" gives "321", sorted "123", the
            // same as the sorted set. A bracket would stay in the text and fail the comparison.
            used.remove(u'+').remove(u'-').remove(u'*').remove(u'/');
            QString sorted = used;
            std::sort(sorted.begin(), sorted.end());
            QString wanted = digits.join(QString());
            std::sort(wanted.begin(), wanted.end());
            QCOMPARE(sorted, wanted);
        }
    }
}

void TestUWorksheet::rangesOfTheScreen_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("level");
    QTest::newRow("signs") << 1 << 4;
    QTest::newRow("brackets") << 2 << 5;
}

// A sheet takes the ranges the screen has: those of the constants file it is given.
void TestUWorksheet::rangesOfTheScreen()
{
    QFETCH(int, exercise);
    QFETCH(int, level);
    ScopedPlatform p;
    QCOMPARE(worksheet::ConstantsFile(exercise), QStringLiteral("const_task%1.txt").arg(exercise));
    // Level 5 may otherwise reach 1000, so targets within 40-60 show that the given line was used.
    const auto sheet = worksheet::Make(
        exercise, level, 10, TTargetRanges::FromLines({TTargetRanges::Key(level) + u"=40-60"_s}));
    QVERIFY(sheet);
    for (const TWorksheetItem& item : sheet->items)
        QVERIFY2(TargetOf(item) >= 40 && TargetOf(item) <= 60, qPrintable(item.answer));
}

QTEST_GUILESS_MAIN(TestUWorksheet)
#include "tst_uworksheet.moc"

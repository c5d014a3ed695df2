/*
 * Checks three rules by tables: how an expression is rewritten for showing, how a rational number
 * becomes text, and how target ranges are read from lines of settings. Qt Test calls each _data
 * function first and then its partner once per row, so a new case needs only a row whose values
 * match the columns in type and order. The range test also reads the log folder, and therefore
 * sets up a ScopedPlatform before it parses anything.
 */
#include "RulesCommon.h"

#include "Convert.h"
#include "Log.h"
#include "PlatformStubs.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRulesCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schoolSigns_data();
    void schoolSigns();
    void valueText_data();
    void valueText();
    void targetRanges_data();
    void targetRanges();
};

void TestRulesCommon::schoolSigns_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("shown");
    // Minus becomes U+2212, the star a raised dot and the slash a colon; plus, brackets and digits
    // pass unchanged.
    QTest::newRow("every sign") << u"(8-2)*3/9+1"_s << u"(8\u22122)\u00B73:9+1"_s;
    QTest::newRow("negative answer") << u"-5"_s << u"\u22125"_s;
    QTest::newRow("no sign") << u"42"_s << u"42"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestRulesCommon::schoolSigns()
{
    QFETCH(QString, expression);
    QFETCH(QString, shown);
    QCOMPARE(SchoolSigns(expression), shown);
}

void TestRulesCommon::valueText_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("shown"); // "," stands for the decimal separator
    QTest::newRow("whole") << 7LL << 1LL << u"7"_s;
    QTest::newRow("zero") << 0LL << 1LL << u"0"_s;
    QTest::newRow("negative whole") << -5LL << 1LL << u"\u22125"_s;
    QTest::newRow("large whole") << 262144LL << 1LL << u"262144"_s;
    QTest::newRow("one decimal") << 15LL << 2LL << u"7,5"_s;
    QTest::newRow("negative decimal") << -39LL << 5LL << u"\u22127,8"_s;
    QTest::newRow("two decimals") << 7LL << 4LL << u"1,75"_s;
    QTest::newRow("a ninth, rounded") << 1LL << 9LL << u"примерно 0,11"_s;
    QTest::newRow("two thirds, rounded up") << 2LL << 3LL << u"примерно 0,67"_s;
    // 5/43 is 0.1163, shown as 0,12.
    QTest::newRow("rounded to one decimal") << 5LL << 2LL * 3 * 7 + 1 << u"примерно 0,12"_s;
    // 2.999 rounds to 3.00 and drops its zeros, but keeps "примерно" because the value is not
    // exactly 3.
    QTest::newRow("rounded up to a whole") << 2999LL << 1000LL << u"примерно 3"_s;
    QTest::newRow("rounded down to a whole") << 3001LL << 1000LL << u"примерно 3"_s;
    QTest::newRow("negative, rounded") << -7LL << 3LL << u"примерно \u22122,33"_s;
    // 1/32768 is about 0.00003, which two decimals would turn into a plain 0. The words replace
    // the number, and a negative value gets the same text without a sign.
    QTest::newRow("next to nothing") << 1LL << 32768LL << u"почти 0"_s;
    QTest::newRow("next to nothing below 0") << -1LL << 4096LL << u"почти 0"_s;
}

void TestRulesCommon::valueText()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, shown);
    // The replacement works on a copy, as QString::replace changes the string it is called on.
    QCOMPARE(ValueText(TRational::Fraction(numerator, denominator)),
             QString(shown).replace(u',', DecimalSeparator()));
    QCOMPARE(ValueText(TRational::Invalid()), u"очень большое число"_s);
}

void TestRulesCommon::targetRanges_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<bool>("logged");
    const QStringList none;
    // Without a line the upper bound depends on the level: 100 for level 4, 1000 for level 5.
    QTest::newRow("default, four numbers") << none << 4 << 1LL << 100LL << false;
    QTest::newRow("default, five numbers") << none << 5 << 1LL << 1000LL << false;
    QTest::newRow("set by the teacher")
        << QStringList{u"targets_3=10-50"_s} << 3 << 10LL << 50LL << false;
    // The key matches in any case, blanks inside the numbers are dropped, and an en dash serves as
    // the hyphen.
    QTest::newRow("blanks, a dash, any case, CR")
        << QStringList{u"Targets_6 = 1 000 \u2013 2 000\r"_s} << 6 << 1000LL << 2000LL << false;
    QTest::newRow("first line counts")
        << QStringList{u"targets_2=5-9"_s, u"targets_2=1-2"_s} << 2 << 5LL << 9LL << false;
    QTest::newRow("other levels keep theirs")
        << QStringList{u"targets_3=10-50"_s} << 4 << 1LL << 100LL << false;
    // From this row on the line is refused: the level keeps its default and the log names the key.
    QTest::newRow("not a range") << QStringList{u"targets_4=сто"_s} << 4 << 1LL << 100LL << true;
    QTest::newRow("zero is no target")
        << QStringList{u"targets_4=0-10"_s} << 4 << 1LL << 100LL << true;
    QTest::newRow("upside down") << QStringList{u"targets_5=50-10"_s} << 5 << 1LL << 1000LL << true;
    QTest::newRow("beyond a million")
        << QStringList{u"targets_6=1-2000000"_s} << 6 << 1LL << 1000LL << true;
}

void TestRulesCommon::targetRanges()
{
    QFETCH(QStringList, lines);
    QFETCH(int, level);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(bool, logged);
    ScopedPlatform p;
    const TTargetRange range = TTargetRanges::FromLines(lines).of(level);
    QCOMPARE(range, (TTargetRange{minimum, maximum}));
    // The teacher finds a line that is no range in the log.
    QString log;
    // Reading every file spares the test from knowing the log's name; with no file the text stays
    // empty, which fits the rows that expect no entry.
    for (const QFileInfo& file : QDir(LogFolder()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        log += QString::fromUtf8(f.readAll());
    }
    QCOMPARE(log.contains(u"targets_"_s), logged);
}

QTEST_GUILESS_MAIN(TestRulesCommon)
#include "tst_rulescommon.moc"

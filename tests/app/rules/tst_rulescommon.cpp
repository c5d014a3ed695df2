/*
 * Checks, row by row, that SchoolSigns turns the signs of an expression into those of a school
 * book: minus becomes U+2212, the star a middle dot and the slash a colon, while digits, brackets
 * and plus stay.
 */
#include "RulesCommon.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRulesCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schoolSigns_data();
    void schoolSigns();
};

void TestRulesCommon::schoolSigns_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("shown");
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

QTEST_GUILESS_MAIN(TestRulesCommon)
#include "tst_rulescommon.moc"

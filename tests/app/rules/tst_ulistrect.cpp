/*
 * Checks the list of screen areas behind the tables and the game field, and two small helpers: the
 * text with one placeholder and the test for the info option. A TListArea is filled with Add and
 * then asked by index or by point. Its records keep their place in memory when others are deleted,
 * though their indexes move up, and a bad index throws TError and leaves the list as it was.
 */
#include "RulesCommon.h"
#include "uListRect.h"

#include "Errors.h"

#include <QTest>

class TestUListRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitTest_data();
    void hitTest();
    void deleteMovesLaterRecordsUp();
    void badIndexThrows();
    void constText_data();
    void constText();
    void infoOption_data();
    void infoOption();
};

// Two table cells side by side; their frames share the border line x = 35.
void TestUListRect::hitTest_data()
{
    // Left and top edges belong to a cell, right and bottom edges do not: with the right edge at
    // 71, x = 70 still hits and x = 71 misses. Both cells contain x = 35, and the first match
    // wins.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("index");
    QTest::newRow("top-left corner inside") << 0 << 0 << 0;
    QTest::newRow("shared border belongs to the lower index") << 35 << 10 << 0;
    QTest::newRow("inside the second") << 70 << 35 << 1;
    QTest::newRow("right edge outside") << 71 << 10 << -1;
    QTest::newRow("bottom edge outside") << 5 << 36 << -1;
    QTest::newRow("left of everything") << -1 << 0 << -1;
}

void TestUListRect::hitTest()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, index);
    TListArea list;
    // An empty list finds nothing, whatever the point.
    QCOMPARE(list.HitTest(x, y), -1);
    list.Add({0, 0, 36, 36}, 0, 1, QStringLiteral("1"), 0);
    list.Add({35, 0, 71, 36}, 0, 2, QStringLiteral("2"), 0);
    QCOMPARE(list.HitTest(x, y), index);
}

void TestUListRect::deleteMovesLaterRecordsUp()
{
    TListArea list;
    for (int i = 0; i < 3; ++i)
        list.Add({i, 0, i + 1, 1}, 0, i, QString::number(i), 0);
    // Taken before the deletion and compared by address after it, so code may hold a reference to
    // a record while another one goes.
    TData& last = list.Get(2);
    list.Delete(0);
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Get(0).Text, QStringLiteral("1"));
    QCOMPARE(&list.Get(1), &last); // records do not move in memory
    QCOMPARE(list.HitTest(2, 0), 1);
    list.Clear();
    QCOMPARE(list.Count(), 0);
}

void TestUListRect::badIndexThrows()
{
    TListArea list;
    list.Add({}, 0, 0, {}, 0);
    // With one record, 1 is the first index past the end.
    QVERIFY_THROWS_EXCEPTION(TError, list.Get(1));
    QVERIFY_THROWS_EXCEPTION(TError, list.Delete(-1));
    QCOMPARE(list.Count(), 1);
}

void TestUListRect::constText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << "Найдено: %d"
                            << "7"
                            << "Найдено: 7";
    QTest::newRow("text") << "Время %s"
                          << "00:01:05"
                          << "Время 00:01:05";
    QTest::newRow("only the first placeholder") << "%d из %d"
                                                << "3"
                                                << "3 из %d";
    // A doubled percent sign comes out as one, as in printf.
    QTest::newRow("percent sign") << "%d%%"
                                  << "50"
                                  << "50%";
    QTest::newRow("no placeholder") << "Молодец!"
                                    << ""
                                    << "Молодец!";
}

void TestUListRect::constText()
{
    QFETCH(QString, format);
    QFETCH(QString, arg);
    QFETCH(QString, shown);
    // The inner parentheses are needed: the macro would take the commas inside the braces for its
    // own.
    QCOMPARE((TConstText{QStringLiteral("c"), arg, {}}.apply(format)), shown);
}

void TestUListRect::infoOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("info");
    QTest::newRow("none") << QStringList{QStringLiteral("trainer")} << false;
    QTest::newRow("plain") << QStringList{QStringLiteral("trainer"), QStringLiteral("/info")}
                           << true;
    QTest::newRow("case and blanks")
        << QStringList{QStringLiteral("trainer"), QStringLiteral(" /INFO ")} << true;
    QTest::newRow("not first") << QStringList{QStringLiteral("trainer"), QStringLiteral("x"),
                                              QStringLiteral("/info")}
                               << false;
    // The first argument is the program's name and never counts as an option, even when it reads
    // like one.
    QTest::newRow("program name only") << QStringList{QStringLiteral("/info")} << false;
}

void TestUListRect::infoOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, info);
    QCOMPARE(IsInfoOption(arguments), info);
}

QTEST_GUILESS_MAIN(TestUListRect)
#include "tst_ulistrect.moc"

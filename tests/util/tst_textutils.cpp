/*
 * Checks the helpers that split, shorten, search and fill in strings, and those that turn a count
 * of seconds into clock text. In the table-driven tests a _data method declares columns and rows;
 * the method of the plain name then runs once per row, fetches its inputs by column name and
 * compares the outcome with the expected columns. The tests share no state, so their order does
 * not matter. Many rows fix results at the edges, such as positions counted from 1 or a missing
 * separator, which a rewrite of the helpers has to keep.
 */
#include "Errors.h"
#include "TextUtils.h"
#include "TimeUtils.h"

#include <QTest>

// QTest finds the tests through the meta-object: each private slot is a test, and a slot with the
// suffix _data feeds the one without it. Both names of a pair must change together, or QFETCH
// finds no columns.
class TestTextUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitFirst_data();
    void splitFirst();
    void splitFirstRepeated();
    void splitLast_data();
    void splitLast();
    void lastPos_data();
    void lastPos();
    void textBefore();
    void cutChars_data();
    void cutChars();
    void cutText_data();
    void cutText();
    void listNames();
    void findInList_data();
    void findInList();
    void findInListProgress();
    void starPart_data();
    void starPart();
    void insertParam_data();
    void insertParam();
    void secondsToText_data();
    void secondsToText();
    void secondsToTextFails_data();
    void secondsToTextFails();
};

// SplitFirst moves the part before the first separator to head, leaves the part after it in text
// and drops the separator. Without a match the whole text goes to head, so "abc" and "abc*" end
// alike.
void TestTextUtils::splitFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("rest");

    QTest::newRow("found") << "a*b*c"
                           << "*"
                           << "a"
                           << "b*c";
    QTest::newRow("not found: all is head") << "abc"
                                            << "*"
                                            << "abc"
                                            << "";
    QTest::newRow("at the end") << "abc*"
                                << "*"
                                << "abc"
                                << "";
    QTest::newRow("at the start") << "*abc"
                                  << "*"
                                  << ""
                                  << "abc";
    QTest::newRow("long separator dropped") << "img/../a"
                                            << "../"
                                            << "img/"
                                            << "a";
    QTest::newRow("empty text") << ""
                                << "*"
                                << ""
                                << "";
    // An empty separator counts as not found, not as a match at the start, so head takes
    // everything.
    QTest::newRow("empty separator finds nothing") << "abc"
                                                   << ""
                                                   << "abc"
                                                   << "";
}

void TestTextUtils::splitFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    // The preset gives the rows with an empty head their meaning: they pass only if SplitFirst
    // overwrites head.
    QString head = QStringLiteral("junk");
    SplitFirst(text, separator, head);
    QTEST(head, "head");
    QTEST(text, "rest");
}

// Feeds SplitFirst its own remainder to walk through the parts. The third call finds no star,
// moves "c" to head and empties text; the fourth yields an empty head. An empty head alone does
// not mark the end, since "*abc" gives one too.
void TestTextUtils::splitFirstRepeated()
{
    QString text = QStringLiteral("a*b*c");
    QString head;
    QStringList heads;
    for (int i = 0; i < 4; ++i) {
        SplitFirst(text, QStringLiteral("*"), head);
        heads << head;
    }
    QCOMPARE(heads, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("")}));
    QCOMPARE(text, QString());
}

// The counterpart of splitFirst_data, with two differences: the tail keeps the last character of
// the separator, and without a match it is the tail that gets everything while text ends empty.
void TestTextUtils::splitLast_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("tail");

    QTest::newRow("tail keeps the separator") << "a b c"
                                              << " "
                                              << "a b"
                                              << " c";
    // The blank at position 1 is not reported, so the row ends like one without a separator.
    QTest::newRow("occurrence at position 1 missed") << " x"
                                                     << " "
                                                     << ""
                                                     << " x";
    QTest::newRow("not found") << "abc"
                               << "*"
                               << ""
                               << "abc";
    // The last ".." covers positions 5 and 6. The tail starts at 6, giving ".c", and text keeps
    // the four characters before 5.
    QTest::newRow("two characters: tail from the last one") << "a..b..c"
                                                            << ".."
                                                            << "a..b"
                                                            << ".c";
    QTest::newRow("text equals separator") << "**"
                                           << "**"
                                           << ""
                                           << "*";
}

void TestTextUtils::splitLast()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QString tail;
    SplitLast(text, separator, tail);
    QTEST(text, "rest");
    QTEST(tail, "tail");
}

// The result is the position, counted from 1, of the last character of the match, and 0 means not
// found. "abc" in itself therefore gives 3, not 1.
void TestTextUtils::lastPos_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");

    QTest::newRow("blank in the middle") << " "
                                         << "a b" << 2;
    QTest::newRow("last of several") << "b"
                                     << "abcb" << 4;
    // The match starts at 2 and ends before the text does, and 0 is expected. In "xab" below the
    // start is also 2, but there the match ends the text and is found.
    QTest::newRow("start of two-character sub at 2 missed") << ".."
                                                            << "a..b" << 0;
    QTest::newRow("start of a longer text missed") << "ab"
                                                   << "abxy" << 0;
    QTest::newRow("rightmost tried even when low") << "ab"
                                                   << "xab" << 3;
    QTest::newRow("text equals sub") << "abc"
                                     << "abc" << 3;
    QTest::newRow("sub longer than text") << "abcd"
                                          << "abc" << 0;
    QTest::newRow("not there") << "z"
                               << "abc" << 0;
    QTest::newRow("empty sub") << ""
                               << "abc" << 0;
    QTest::newRow("empty text") << "a"
                                << "" << 0;
}

void TestTextUtils::lastPos()
{
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QTEST(LastPos(sub, text), "pos");
}

// A text without the separator comes back whole. ListNames differs here: it yields an empty name
// for an entry without "=".
void TestTextUtils::textBefore()
{
    QCOMPARE(TextBefore(QStringLiteral("name=value=x"), QStringLiteral("=")),
             QStringLiteral("name"));
    QCOMPARE(TextBefore(QStringLiteral("name"), QStringLiteral("=")), QStringLiteral("name"));
    QCOMPARE(TextBefore(QStringLiteral("=v"), QStringLiteral("=")), QString());
}

// CutChars moves characters from the front of text to head, so head plus rest is the original text
// in every row. The count is limited to what exists: 9 on "abcd" takes 4, and -1 takes none.
void TestTextUtils::cutChars_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("rest");

    QTest::newRow("part") << 2 << "abcd"
                          << "ab"
                          << "cd";
    QTest::newRow("all") << 4 << "abcd"
                         << "abcd"
                         << "";
    QTest::newRow("more than there is") << 9 << "abcd"
                                        << "abcd"
                                        << "";
    QTest::newRow("none") << 0 << "abcd"
                          << ""
                          << "abcd";
    QTest::newRow("negative takes none") << -1 << "abcd"
                                         << ""
                                         << "abcd";
}

void TestTextUtils::cutChars()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QString head;
    CutChars(count, text, head);
    QTEST(head, "head");
    QTEST(text, "rest");
}

// A text shorter than maxLength stays as it is. Otherwise its first maxLength - 1 characters are
// kept and cut back to before their last blank, with "..." added; without a blank they are
// returned as they are. For "abc def" and 7 the kept part is "abc de", so the result is "abc...".
void TestTextUtils::cutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("result");

    QTest::newRow("exactly max length is shortened") << "abc def" << 7 << "abc...";
    QTest::newRow("no blank: no dots") << "abcdefgh" << 5 << "abcd";
    QTest::newRow("shorter than max") << "abc" << 5 << "abc";
    // 0 means no limit, although the text is longer than that.
    QTest::newRow("max 0 keeps all") << "abc def" << 0 << "abc def";
    QTest::newRow("last blank of the kept part") << "ab cd ef gh" << 9 << "ab cd...";
    QTest::newRow("blank beyond the kept part") << "abcdef gh" << 7 << "abcdef";
    // The kept part is " abc". Nothing stands before its only blank, so just the dots remain.
    QTest::newRow("blank at position 1") << " abcdef" << 5 << "...";
    QTest::newRow("max 1 keeps nothing") << "abc" << 1 << "";
    QTest::newRow("max length + 1 keeps all") << "abc def" << 8 << "abc def";
}

void TestTextUtils::cutText()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QTEST(CutText(text, maxLength), "result");
}

// Names are appended, so the entry already in the list survives. Each entry adds one name, even an
// empty one, as "=c" and "plain" do, and "d=x=y" is split at its first "=".
void TestTextUtils::listNames()
{
    QStringList names{QStringLiteral("first")};
    ListNames({QStringLiteral("a=1"), QStringLiteral("b="), QStringLiteral("=c"),
               QStringLiteral("plain"), QStringLiteral("d=x=y")},
              names);
    QCOMPARE(names, QStringList({QStringLiteral("first"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral(""), QStringLiteral(""), QStringLiteral("d")}));
}

// The index counts from 0 in the whole list, also when the search starts later, and -1 means no
// match.
void TestTextUtils::findInList_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("prefixOnly");
    QTest::addColumn<int>("index");

    const QStringList list{QStringLiteral("Alpha"), QStringLiteral("beta GAMMA"),
                           QStringLiteral("Gamma ray"), QStringLiteral("delta")};
    QTest::newRow("contains, any case") << list << "gamma" << 0 << false << 1;
    QTest::newRow("prefix only") << list << "GAMMA" << 0 << true << 2;
    QTest::newRow("from start index") << list << "a" << 2 << false << 2;
    // Index 4 is one past the last of the four entries. This start and the larger one below are
    // accepted and simply search nothing.
    QTest::newRow("start at end") << list << "a" << 4 << false << -1;
    QTest::newRow("start past end") << list << "a" << 9 << false << -1;
    QTest::newRow("nothing matches") << list << "omega" << 0 << false << -1;
    QTest::newRow("empty list") << QStringList() << "a" << 0 << false << -1;
    // Ignoring case has to work beyond ASCII too.
    QTest::newRow("Cyrillic any case")
        << QStringList{QStringLiteral("Пример"), QStringLiteral("ЗАДАЧА один")}
        << QStringLiteral("задача") << 0 << true << 1;
}

void TestTextUtils::findInList()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(bool, prefixOnly);
    QTEST(FindInList(list, text, start, {}, prefixOnly), "index");
}

// Progress receives the number of the entry under examination, counted from 1, while the result
// counts from 0. Starting at index 1, the search reports 2 and 3, returns 2 for "c" and does not
// go on to "d".
void TestTextUtils::findInListProgress()
{
    QList<int> positions;
    const auto progress = [&](int p) { positions << p; };
    QCOMPARE(FindInList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                         QStringLiteral("d")},
                        QStringLiteral("c"), 1, progress),
             2);
    QCOMPARE(positions, QList<int>({2, 3}));
    // The lambda appends to the same list in both searches, so the first numbers have to go.
    positions.clear();
    QCOMPARE(
        FindInList({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("z"), 0, progress),
        -1);
    QCOMPARE(positions, QList<int>({1, 2}));
}

// Parts count from 1. A number outside the range gives an empty string, which a caller cannot tell
// from an empty part such as the second of "a**c".
void TestTextUtils::starPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("part");

    QTest::newRow("first") << "a*b*c" << 1 << "a";
    QTest::newRow("last") << "a*b*c" << 3 << "c";
    QTest::newRow("beyond") << "a*b*c" << 4 << "";
    QTest::newRow("zero") << "a*b*c" << 0 << "";
    QTest::newRow("negative") << "a*b*c" << -1 << "";
    QTest::newRow("empty middle") << "a**c" << 2 << "";
    QTest::newRow("no star") << "abc" << 1 << "abc";
}

void TestTextUtils::starPart()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QTEST(StarPart(text, n), "part");
}

// The word "insert" is a placeholder, replaced wherever it occurs in exactly this case. The first
// row sets append as well, yet gets nothing extra at the end: appending applies only when there
// was no placeholder.
void TestTextUtils::insertParam_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("result");

    QTest::newRow("every insert replaced") << "load*insert//show*insert"
                                           << "p.html" << true << "load*p.html//show*p.html";
    QTest::newRow("case as written only") << "load*INSERT"
                                          << "x" << false << "load*INSERT";
    QTest::newRow("appended with star") << "load"
                                        << "x" << true << "load*x";
    // A star is not doubled, which would put an empty part between "load" and "x".
    QTest::newRow("appended after existing star") << "load*"
                                                  << "x" << true << "load*x";
    QTest::newRow("not appended") << "load"
                                  << "x" << false << "load";
    // An empty action stays empty, where plain appending would give "*x".
    QTest::newRow("empty action") << ""
                                  << "x" << true << "";
}

void TestTextUtils::insertParam()
{
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(bool, append);
    QTEST(InsertParam(action, value, append), "result");
}

// Each field has two digits: 3725 is 1 * 3600 + 2 * 60 + 5, hence "01:02:05".
void TestTextUtils::secondsToText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("65") << 65 << "00:01:05";
    QTest::newRow("3725") << 3725 << "01:02:05";
    QTest::newRow("last second of the day") << 86399 << "23:59:59";
}

void TestTextUtils::secondsToText()
{
    QFETCH(int, seconds);
    QTEST(SecondsToText(seconds), "text");
    int h = 0;
    int m = 0;
    int s = 0;
    // The three fields must add up to the input again, so no second may get lost in the split.
    SplitSeconds(seconds, h, m, s);
    QCOMPARE(h * 3600 + m * 60 + s, seconds);
}

// The accepted range is one day, 0 to 86399. Larger values are refused and not wrapped round to a
// time of the next day.
void TestTextUtils::secondsToTextFails_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("24 hours") << 86400;
    QTest::newRow("more") << 100000;
    QTest::newRow("negative") << -1;
}

void TestTextUtils::secondsToTextFails()
{
    QFETCH(int, seconds);
    QVERIFY_THROWS_EXCEPTION(TError, SecondsToText(seconds));
}

// These tests run on a QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"

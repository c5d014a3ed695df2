/*
 * Checks the text side of commands and hot keys without a screen: splitting a command string,
 * turning a shortcut text into a key code, and finding the entry that a key press fires. The three
 * build on each other, as a hot key entry holds a shortcut text and a command string, and the
 * match compares key codes. Commands are separated by // and their name and parameters by *.
 * Except for one short test of rebuilt command text, the cases are table rows.
 */
#include "skCommand.h"
#include "skHotKey.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSkCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void commandText();
    void shortCut_data();
    void shortCut();
    void hotKeyMatch_data();
    void hotKeyMatch();
};

// names, params and rests run in parallel, with one element per command that survives parsing, so
// the three lists of a row must have equal length.
void TestSkCommand::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("params"); // "|"-joined per command
    QTest::addColumn<QStringList>("rests");
    // The rest is the source text behind the separator that ends a command, and it is empty for
    // the last one.
    QTest::newRow("two commands") << u"visible*panel1*0//label*lb1*Готово"_s
                                  << QStringList{u"visible"_s, u"label"_s}
                                  << QStringList{u"panel1|0"_s, u"lb1|Готово"_s}
                                  << QStringList{u"label*lb1*Готово"_s, u""_s};
    QTest::newRow("name lower, params keep case")
        << u"Visible*Panel1"_s << QStringList{u"visible"_s} << QStringList{u"Panel1"_s}
        << QStringList{u""_s};
    // Both the gap between two stars and the one after the last star vanish, so Готово moves up to
    // be the second parameter.
    QTest::newRow("empty params dropped") << u"label*lb1**Готово*"_s << QStringList{u"label"_s}
                                          << QStringList{u"lb1|Готово"_s} << QStringList{u""_s};
    QTest::newRow("empty string") << u""_s << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("only separator") << u"//"_s << QStringList{} << QStringList{} << QStringList{};
    // A command without a name is dropped together with its parameter a, and nil becomes command
    // 0.
    QTest::newRow("empty name skipped")
        << u"*a//nil"_s << QStringList{u"nil"_s} << QStringList{u""_s} << QStringList{u""_s};
    QTest::newRow("rest unparsed")
        << u"a//b*x//c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s}
        << QStringList{u""_s, u"x"_s, u""_s} << QStringList{u"b*x//c"_s, u"c"_s, u""_s};
    // Lowering must cover Cyrillic letters too, not just ASCII.
    QTest::newRow("cyrillic name lowered")
        << u"ЗАДАЧА*1"_s << QStringList{u"задача"_s} << QStringList{u"1"_s} << QStringList{u""_s};
}

void TestSkCommand::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, params);
    QFETCH(QStringList, rests);
    const TSkCommand c(text);
    // QCOMPARE leaves the function on failure, so a wrong count stops here and the loop cannot
    // index past the expected lists.
    QCOMPARE(c.Count(), names.size());
    for (int i = 0; i < c.Count(); ++i) {
        QCOMPARE(c.Commands[size_t(i)].Name, names[i]);
        QCOMPARE(c.Commands[size_t(i)].Params.join(QLatin1Char('|')), params[i]);
        QCOMPARE(c.Commands[size_t(i)].Rest, rests[i]);
    }
}

void TestSkCommand::commandText()
{
    const TSkCommand c(u"Label*lb1**Готово//x"_s);
    // CommandText() puts a command together again from the lowered name and the parameters that
    // were kept, so the doubled star is gone. ParamText keeps the parameters as they were written.
    QCOMPARE(c.CommandText(0), u"label*lb1*Готово"_s);
    QCOMPARE(c.Commands[0].ParamText, u"lb1**Готово"_s);
    // There are two commands, so 2 is just past the end and must give an empty text.
    QCOMPARE(c.CommandText(2), QString());
}

// The expected number is the key joined with its modifier bits in one int. Zero means that the
// text is no shortcut.
void TestSkCommand::shortCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("ctrl letter") << u"Ctrl+S"_s << (Qt::ControlModifier | Qt::Key_S).toCombined();
    QTest::newRow("any case, any order")
        << u"alt+ctrl+q"_s << (Qt::ControlModifier | Qt::AltModifier | Qt::Key_Q).toCombined();
    QTest::newRow("function key") << u"F1"_s << int(Qt::Key_F1);
    QTest::newRow("F12") << u"Shift+F12"_s << (Qt::ShiftModifier | Qt::Key_F12).toCombined();
    QTest::newRow("named key") << u"PgDn"_s << int(Qt::Key_PageDown);
    QTest::newRow("esc") << u"Esc"_s << int(Qt::Key_Escape);
    QTest::newRow("digit") << u"Ctrl+1"_s << (Qt::ControlModifier | Qt::Key_1).toCombined();
    // Function keys are tested up to F12, which is accepted; F13 must be refused.
    QTest::newRow("F13 unknown") << u"F13"_s << 0;
    QTest::newRow("word unknown") << u"Ctrl+Hello"_s << 0;
    // Without a key the result is 0, not the bare modifier bits.
    QTest::newRow("modifier alone") << u"Ctrl+"_s << 0;
    QTest::newRow("empty") << u""_s << 0;
}

void TestSkCommand::shortCut()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TextToShortCut(text), expected);
}

// An entry is the page, a bar and then shortcut*command. Page -1 stands for every page, and an
// empty fired text means that nothing may match.
void TestSkCommand::hotKeyMatch_data()
{
    QTest::addColumn<QStringList>("entries"); // "page|text"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fired");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("ctrl+s fires") << QStringList{u"-1|Ctrl+S*save"_s} << int(Qt::Key_S) << ctrl << 0
                                  << u"save"_s;
    // Modifiers must agree exactly; an entry that asks for more than was pressed stays silent.
    QTest::newRow("ctrl+alt+s does not fire on ctrl+s")
        << QStringList{u"-1|Ctrl+Alt+S*save"_s} << int(Qt::Key_S) << ctrl << 0 << u""_s;
    QTest::newRow("first of two wins")
        << QStringList{u"-1|F2*one"_s, u"-1|F2*two"_s} << int(Qt::Key_F2) << 0 << 0 << u"one"_s;
    QTest::newRow("page 1 silent on page 0")
        << QStringList{u"1|F3*p1"_s} << int(Qt::Key_F3) << 0 << 0 << u""_s;
    // The entry for page 1 is skipped on page 0, but the search goes on and finds the second one.
    QTest::newRow("page match, then every page")
        << QStringList{u"1|F3*p1"_s, u"-1|F3*all"_s} << int(Qt::Key_F3) << 0 << 0 << u"all"_s;
    // Only the first star divides shortcut from command; those after it belong to the command.
    QTest::newRow("command keeps its stars") << QStringList{u"0|Ctrl+M*menu_show*m1*b1"_s}
                                             << int(Qt::Key_M) << ctrl << 0 << u"menu_show*m1*b1"_s;
    // TextToShortCut() gives 0 for text it cannot read, so such an entry must not fire even when
    // the key looked for is 0.
    QTest::newRow("unparsed never fires") << QStringList{u"-1|master"_s} << 0 << 0 << 0 << u""_s;
}

void TestSkCommand::hotKeyMatch()
{
    QFETCH(QStringList, entries);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(QString, fired);
    TSkHotKey keys;
    for (const QString& e : entries)
        keys.Add(e.section(QLatin1Char('|'), 1), e.section(QLatin1Char('|'), 0, 0).toInt());
    const int hit = keys.Match(MakeShortCut(key, modifiers), page);
    // CommandOf() is also called when nothing matched and must then return an empty text.
    QCOMPARE(keys.CommandOf(hit), fired);
    // Count() is one past the last entry, which must be tolerated in the same way.
    QCOMPARE(keys.CommandOf(keys.Count()), QString());
}

// No widgets are needed, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestSkCommand)
#include "tst_skcommand.moc"

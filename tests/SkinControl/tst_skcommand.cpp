#include "skCommand.h"
#include "skHotKey.h"

#include <QTest>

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

void TestSkCommand::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("params"); // "|"-joined per command
    QTest::addColumn<QStringList>("rests");
    QTest::newRow("two commands") << "visible*panel1*0//label*lb1*Готово"
                                  << QStringList{"visible", "label"}
                                  << QStringList{"panel1|0", "lb1|Готово"}
                                  << QStringList{"label*lb1*Готово", ""};
    QTest::newRow("name lower, params keep case")
        << "Visible*Panel1" << QStringList{"visible"} << QStringList{"Panel1"} << QStringList{""};
    QTest::newRow("empty params dropped") << "label*lb1**Готово*" << QStringList{"label"}
                                          << QStringList{"lb1|Готово"} << QStringList{""};
    QTest::newRow("empty string") << "" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("only separator") << "//" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("empty name skipped")
        << "*a//nil" << QStringList{"nil"} << QStringList{""} << QStringList{""};
    QTest::newRow("rest unparsed") << "a//b*x//c" << QStringList{"a", "b", "c"}
                                   << QStringList{"", "x", ""} << QStringList{"b*x//c", "c", ""};
    QTest::newRow("cyrillic name lowered")
        << "ЗАДАЧА*1" << QStringList{"задача"} << QStringList{"1"} << QStringList{""};
}

void TestSkCommand::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, params);
    QFETCH(QStringList, rests);
    const TSkCommand c(text);
    QCOMPARE(c.Count(), names.size());
    for (int i = 0; i < c.Count(); ++i) {
        QCOMPARE(c.Commands[size_t(i)].Name, names[i]);
        QCOMPARE(c.Commands[size_t(i)].Params.join('|'), params[i]);
        QCOMPARE(c.Commands[size_t(i)].Rest, rests[i]);
    }
}

void TestSkCommand::commandText()
{
    const TSkCommand c("Label*lb1**Готово//x");
    QCOMPARE(c.CommandText(0), QString("label*lb1*Готово"));
    QCOMPARE(c.Commands[0].ParamText, QString("lb1**Готово"));
    QCOMPARE(c.CommandText(2), QString());
}

void TestSkCommand::shortCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("ctrl letter") << "Ctrl+S" << (Qt::ControlModifier | Qt::Key_S).toCombined();
    QTest::newRow("any case, any order")
        << "alt+ctrl+q" << (Qt::ControlModifier | Qt::AltModifier | Qt::Key_Q).toCombined();
    QTest::newRow("function key") << "F1" << int(Qt::Key_F1);
    QTest::newRow("F12") << "Shift+F12" << (Qt::ShiftModifier | Qt::Key_F12).toCombined();
    QTest::newRow("named key") << "PgDn" << int(Qt::Key_PageDown);
    QTest::newRow("esc") << "Esc" << int(Qt::Key_Escape);
    QTest::newRow("digit") << "Ctrl+1" << (Qt::ControlModifier | Qt::Key_1).toCombined();
    QTest::newRow("F13 unknown") << "F13" << 0;
    QTest::newRow("word unknown") << "Ctrl+Hello" << 0;
    QTest::newRow("modifier alone") << "Ctrl+" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSkCommand::shortCut()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TextToShortCut(text), expected);
}

void TestSkCommand::hotKeyMatch_data()
{
    QTest::addColumn<QStringList>("entries"); // "page|text"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fired");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("ctrl+s fires") << QStringList{"-1|Ctrl+S*save"} << int(Qt::Key_S) << ctrl << 0
                                  << "save";
    QTest::newRow("ctrl+alt+s does not fire on ctrl+s")
        << QStringList{"-1|Ctrl+Alt+S*save"} << int(Qt::Key_S) << ctrl << 0 << "";
    QTest::newRow("first of two wins")
        << QStringList{"-1|F2*one", "-1|F2*two"} << int(Qt::Key_F2) << 0 << 0 << "one";
    QTest::newRow("page 1 silent on page 0")
        << QStringList{"1|F3*p1"} << int(Qt::Key_F3) << 0 << 0 << "";
    QTest::newRow("page match, then every page")
        << QStringList{"1|F3*p1", "-1|F3*all"} << int(Qt::Key_F3) << 0 << 0 << "all";
    QTest::newRow("command keeps its stars") << QStringList{"0|Ctrl+M*menu_show*m1*b1"}
                                             << int(Qt::Key_M) << ctrl << 0 << "menu_show*m1*b1";
    QTest::newRow("unparsed never fires") << QStringList{"-1|master"} << 0 << 0 << 0 << "";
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
        keys.Add(e.section('|', 1), e.section('|', 0, 0).toInt());
    const int hit = keys.Match(MakeShortCut(key, modifiers), page);
    QCOMPARE(keys.CommandOf(hit), fired);
    QCOMPARE(keys.CommandOf(keys.Count()), QString());
}

QTEST_GUILESS_MAIN(TestSkCommand)
#include "tst_skcommand.moc"

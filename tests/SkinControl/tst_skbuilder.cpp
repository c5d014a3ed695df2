// Building screens: passes, parents, lists, look-ups and the messages of bad structure files.
#include "RunProgram.h"
#include "ScreenFixture.h"
#include "skForm.h"
#include "skObjectTypes.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Builds small screens from structure text held in the test rows and compares the resulting
// widgets, dialogs and error list with what the rows expect. Each test makes a ScopedPlatform,
// which collects the dialogs, then a Screen on it, and then builds the screen or loads its
// structure. In the table-driven tests a slot ending in _data fills the rows, and its partner runs
// once per row, fetching columns by name and type. The tests of authoring mistakes also run the
// skinview program on the same structure file and compare its printed text and exit status.
class TestSkBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the two slots by name: the _data slot must be called exactly like the test
    // plus "_data", or the test would run without its rows and QFETCH would find no column.
    void sectionOrder_data();
    void sectionOrder();
    void badInput_data();
    void badInput();
    void keyValues_data();
    void keyValues();
    void authoringMistakes_data();
    void authoringMistakes();
    void unknownTypeHandler();
    void emptyFile();
    void lookups();
    void pages();
    void splashSteps();
    void splashPictureByContent();
    void themedSizes_data();
    void themedSizes();
};

namespace {

// "name<parent" for every created object, in creation order.
QStringList Tree(const Screen& s)
{
    QStringList out;
    for (const auto& w : s.stract->objects()) {
        // For a child of a scroll box this is the content widget, whose name ends in "_area".
        // Between it and the box lies the viewport, so the code below climbs two more levels to
        // name the box itself.
        QWidget* parent = w->parentWidget();
        // A scroll box's children sit in its content widget.
        if (parent && parent->objectName().endsWith(u"_area"_s))
            parent = parent->parentWidget()->parentWidget();
        // "-" marks an object without a parent widget, while a parent that has no object name
        // leaves nothing after "<". The two cases therefore stay distinct in the expected lists.
        out << w->objectName() + u"<"_s + (parent ? parent->objectName() : u"-"_s);
    }
    return out;
}

// skinview run on file in folder: its exit status, what it printed in output.
int RunSkinview(const QString& folder, const QString& file, const QString& output)
{
    // The path is joined to the macro by the compiler, so TRAINER_BIN_DIR has to be a string
    // literal. The file name is given relative to folder, which is handed over along with it.
    return RunProgram(TRAINER_BIN_DIR "/skinview", {file}, folder, output, 30);
}

} // namespace

void TestSkBuilder::sectionOrder_data()
{
    QTest::addColumn<QString>("text");
    // b2 names its master as P2 and l1 names none at all, so this row also covers a match that
    // ignores case and the default place on the form's page.
    const QString parentFirst = u"[f]\ntype=form\n"
                                "[m1]\ntype=pop_menu\ncaption=A\naction=a\n"
                                "[p1]\ntype=panel\nmaster=f\n"
                                "[b1]\ntype=button\nmaster=p1\n"
                                "[p2]\ntype=panel\nmaster=p1\n"
                                "[b2]\ntype=sp_button\nmaster=P2\nmenu=m1\n"
                                "[b3]\ntype=button\nmaster=p1\n"
                                "[l1]\ntype=label\n"
                                "[n1]\ntype=none\nmaster=p1\n"_s;
    QTest::newRow("parent first") << parentFirst;
    // The same objects with sections shuffled, so that masters and the menu are known only after
    // those who refer to them. The children of p1 keep the relative order b1, p2, b3, because
    // order among siblings follows the file and both rows must give one tree.
    QTest::newRow("children first, menu last") << u"[b2]\ntype=sp_button\nmaster=p2\nmenu=M1\n"
                                                  "[b1]\ntype=button\nmaster=p1\n"
                                                  "[p2]\ntype=panel\nmaster=P1\n"
                                                  "[n1]\ntype=none\nmaster=p1\n"
                                                  "[b3]\ntype=button\nmaster=p1\n"
                                                  "[p1]\ntype=panel\nmaster=F\n"
                                                  "[l1]\ntype=label\nmaster=\n"
                                                  "[f]\ntype=form\n"
                                                  "[m1]\ntype=pop_menu\ncaption=A\naction=a\n"_s;
}

void TestSkBuilder::sectionOrder()
{
    // Children come right after their parent, in file order, each with its own children.
    QFETCH(QString, text);
    ScopedPlatform p;
    Screen s(p, text);
    s.build();
    // The menu comes first though it is last in the second row, so menus are made before the
    // objects that may refer to them. Its parent has no object name, hence "m1<". p0 is the page
    // made for the form section, and b2 follows p2 before b3 because a child's own children come
    // before its next sibling.
    QCOMPARE(Tree(s), u"m1<,p1<p0,b1<p1,p2<p1,b2<p2,b3<p1,l1<p0"_s.split(QLatin1Char(',')));
    QVERIFY(p.dialogs.texts().isEmpty());
    // b1 and b3 are counted; b2 is an sp_button and is kept under its own type.
    QCOMPARE(s.stract->List(u"button"_s).size(), 2);
    // A section of type none gives no widget, although its master p1 exists.
    QVERIFY(!s.w(u"n1"_s));
}

void TestSkBuilder::badInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages"); // each must occur in one dialog, in this order
    QTest::addColumn<QStringList>("created");
    const QString form = u"[f]\ntype=form\n"_s;
    // The child c names an object that could not be made, so it is lost together with x and
    // nothing is expected in the created column.
    QTest::newRow("unknown type")
        << form + u"[x]\ntype=gizmo\n[c]\ntype=button\nmaster=x\n"_s
        << QStringList{u"MakeObject. Объект x имеет неизвестный тип gizmo"_s, u"c"_s}
        << QStringList{};
    // Only the object with the wrong master is dropped: p and its proper child ok are still built
    // after the error.
    QTest::newRow("misspelt master")
        << form + u"[p]\ntype=panel\n[b]\ntype=button\nmaster=pp\n[ok]\ntype=button\nmaster=p\n"_s
        << QStringList{u"Объект b"_s, u"pp"_s} << QStringList{u"p"_s, u"ok"_s};
    // a and b wait for each other, so neither is reached from the form's page and both are
    // reported as strays. c has no master and is built as usual.
    QTest::newRow("cycle of masters")
        << form + u"[a]\ntype=panel\nmaster=b\n[b]\ntype=panel\nmaster=a\n[c]\ntype=button\n"_s
        << QStringList{u"Объект a"_s, u"Объект b"_s} << QStringList{u"c"_s};
    QTest::newRow("master is no container")
        << form + u"[b]\ntype=button\n[c]\ntype=button\nmaster=b\n"_s << QStringList{u"Объект c"_s}
        << QStringList{u"b"_s};
    // A section of type none leaves no widget that could hold c, so naming it as master ends like
    // naming one that is no container.
    QTest::newRow("master of type none") << form + u"[n]\ntype=none\n[c]\ntype=button\nmaster=n\n"_s
                                         << QStringList{u"Объект c"_s} << QStringList{};
    // A value that cannot be read costs the object that one key and not its existence: b is made
    // in spite of width=abc, and the build goes on to c.
    QTest::newRow("geometry not an integer, screen goes on")
        << form + u"[b]\ntype=button\nwidth=abc\nleft=5\n[c]\ntype=button\n"_s
        << QStringList{u"abc"_s} << QStringList{u"b"_s, u"c"_s};
    QTest::newRow("colour that cannot be read")
        << u"[f]\ntype=form\ncolor=blue\n[b]\ntype=button\n"_s << QStringList{u"blue"_s}
        << QStringList{u"b"_s};
    QTest::newRow("font that cannot be read") << form + u"[l]\ntype=label\nfont=Arial*big\n"_s
                                              << QStringList{u"big"_s} << QStringList{u"l"_s};
    QTest::newRow("menu without captions")
        << form + u"[m]\ntype=pop_menu\nkey=F1\n"_s
        << QStringList{u"Для меню m надо указать все параметры:\r\nCaption, Action и можно Key"_s}
        << QStringList{u"m"_s};
    QTest::newRow("menu check not an integer")
        << form + u"[m]\ntype=pop_menu\ncaption=a\naction=b\ncheck=x\n"_s << QStringList{u"x"_s}
        << QStringList{u"m"_s};
    QTest::newRow("anchor with three parts") << form + u"[b]\ntype=button\nanchor=1 2 3\n"_s
                                             << QStringList{u"anchor"_s} << QStringList{u"b"_s};
    // No messages and one created object: a missing form section is not an error as long as the
    // file has some object.
    QTest::newRow("no form section still places objects")
        << u"[b]\ntype=button\n"_s << QStringList{} << QStringList{u"b"_s};
}

void TestSkBuilder::badInput()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, created);
    ScopedPlatform p;
    Screen s(p, text, u"struct_test.txt"_s, false);
    s.build();
    // The dialogs are read after build(), since the errors of a build are gathered and shown at
    // its end.
    const QStringList shown = p.dialogs.texts();
    QVERIFY2(shown.size() >= (messages.isEmpty() ? 0 : 1),
             qPrintable(shown.join(QLatin1Char('\n'))));
    for (const QString& m : messages)
        QVERIFY2(shown.join(QLatin1Char('\n')).contains(m),
                 qPrintable(m + u" not in:\n"_s + shown.join(QLatin1Char('\n'))));
    if (messages.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    for (const QString& name : created)
        QVERIFY2(s.w(name), qPrintable(name));
    // Each stray object is reported once, in the screen's one box.
    if (QTest::currentDataTag() == QByteArray("cycle of masters")) {
        // One dialog but two entries: a and b are separate errors in buildErrors(), joined into a
        // single box for the user.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(s.stract->buildErrors().size(), 2);
    }
}

void TestSkBuilder::keyValues_data()
{
    QTest::addColumn<QString>("section"); // of object "o"
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QString many;
    // Seventy lines, hint=x0 to hint=x69, put the second caption far below the first, so the
    // last-line rule is tested across a long section as well.
    for (int i = 0; i < 70; ++i)
        many += u"hint=x%1\n"_s.arg(i);
    QTest::newRow("repeated key, any case: the last line wins")
        << u"type=label\ncaption=one\nCAPTION=two\n"_s << u"TSkLabel"_s << u"two"_s;
    // The rule of the last line holds for the type too: the object is made as a label, so the type
    // must be settled from the whole section before anything is created.
    QTest::newRow("repeated type")
        << u"type=button\nType=label\ncaption=a\n"_s << u"TSkLabel"_s << u"a"_s;
    QTest::newRow("blanks around the key")
        << u"type=button\n  caption  =  b \n"_s << u"TSkButton"_s << u"b"_s;
    // An empty value is a value: it replaces the earlier caption instead of being skipped.
    QTest::newRow("empty value") << u"type=button\ncaption=c\ncaption=\n"_s << u"TSkButton"_s
                                 << u""_s;
    QTest::newRow("long section") << u"type=label\ncaption=d\n"_s + many + u"Caption=e\n"_s
                                  << u"TSkLabel"_s << u"e"_s;
}

void TestSkBuilder::keyValues()
{
    QFETCH(QString, section);
    QFETCH(QString, className);
    QFETCH(QString, text);
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\n[o]\n"_s + section);
    s.build();
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join(QLatin1Char('\n'))));
    QWidget* o = s.w(u"o"_s);
    QVERIFY(o);
    // The class name shows which type won, as the widget classes TSkLabel and TSkButton differ by
    // type. The text is then read as a property, which works for both without a cast.
    QCOMPARE(o->metaObject()->className(), className.toLatin1());
    QCOMPARE(o->property("text").toString(), text);
}

void TestSkBuilder::authoringMistakes_data()
{
    // The skin of every row: the themes "stickers" of buttons and "header" and "plain" of labels.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // the one error of the build; empty for none
    const QString form = u"[f]\ntype=form\nskin=skins\\test.qss*default\n"_s;
    const QString where = u"файл struct_test.txt, раздел "_s;
    // The common tail of the colour messages. It begins with the closing quote, so a row supplies
    // the text up to and including the bad value.
    const QString colour = u"» не прочитан: нужен знак «#» и шесть шестнадцатеричных цифр 0–9, "
                           "A–F (красный, зелёный, синий), например #1D3557"_s;

    QTest::newRow("section without ]")
        << form + u"[lb]\ntype=label\ncaption=Счёт\n[but_new\ntype=button\ncaption=Новая\n"_s
        << where + u"[lb], строка 7:\r\nСтрока «[but_new» — не раздел: нет закрывающей скобки "
                   "«]»; ключи ниже достаются разделу [lb]"_s;
    QTest::newRow("text after ]")
        << form + u"[lb]\ntype=label\n[b] кнопка\ncaption=Новая\n"_s
        << where + u"[lb], строка 6:\r\nСтрока «[b] кнопка» — не раздел: после «]» ничего не "
                   "должно стоять; ключи ниже достаются разделу [lb]"_s;
    QTest::newRow("line without =")
        << form + u"[b]\ntype=button\ncaption Новая игра\n"_s
        << where + u"[b], строка 6:\r\nСтрока «caption Новая игра» — не раздел, не ключ и не "
                   "комментарий: у ключа нужен знак «=», комментарий начинается с «;»"_s;
    QTest::newRow("key without a name")
        << form + u"[b]\ntype=button\n=Новая\n"_s
        << where + u"[b], строка 6:\r\nСтрока «=Новая» — ключ без имени"_s;
    // The stray key stands above the first heading, so the message gives the line but no section,
    // and the row does not use the prefix with "раздел".
    QTest::newRow("key before the first section")
        << u"caption=Счёт\n"_s + form
        << u"файл struct_test.txt, строка 1:\r\nКлюч «caption=Счёт» стоит до первого раздела "
           "и не относится ни к одному объекту"_s;

    QTest::newRow("unknown key of a button")
        << form + u"[b]\ntype=button\ncaptoin=Новая\n"_s
        << where + u"[b], ключ captoin:\r\nНеизвестный ключ «captoin» у объекта типа button: "
                   "он не действует. Может быть, caption?"_s;
    QTest::newRow("unknown key of the form")
        << form + u"titel=Счёт\n"_s
        << where + u"[f], ключ titel:\r\nНеизвестный ключ «titel» у объекта типа form: он не "
                   "действует. Может быть, title?"_s;
    QTest::newRow("unknown key of a menu")
        << form + u"[m]\ntype=pop_menu\ncaption=a\naction=b\nlenght=5\n"_s
        << where + u"[m], ключ lenght:\r\nНеизвестный ключ «lenght» у объекта типа pop_menu: "
                   "он не действует. Может быть, length?"_s;
    QTest::newRow("unknown key of a scroll box")
        << form + u"[s]\ntype=scroll_box\ncolour=#FFFFFF\n"_s
        << where + u"[s], ключ colour:\r\nНеизвестный ключ «colour» у объекта типа scroll_box: "
                   "он не действует. Может быть, color?"_s;

    // The themes offered as a hint are those the style sheet has for QPushButton, which is
    // "stickers" alone.
    QTest::newRow("theme the skin lacks")
        << form + u"[b]\ntype=button\nskin=stikers\n"_s
        << where + u"[b], ключ skin:\r\nВ скине test.qss нет темы «stikers» для объектов типа "
                   "button: объект рисуется без неё. Темы скина для них: stickers"_s;
    // "header" exists in the sheet, but for TSkLabel; a theme is looked up by object type and name
    // together.
    QTest::newRow("theme of another type")
        << form + u"[b]\ntype=button\nskin=header\n"_s
        << where + u"[b], ключ skin:\r\nВ скине test.qss нет темы «header» для объектов типа "
                   "button: объект рисуется без неё. Темы скина для них: stickers"_s;
    // The sheet has no theme for forms, so the message ends without the list of themes. In the
    // other rows the form asks for "default", which the sheet lacks too, and no message is
    // expected for it.
    QTest::newRow("theme of the form")
        << u"[f]\ntype=form\nskin=skins\\test.qss*nosuch\n"_s
        << where + u"[f], ключ skin:\r\nВ скине test.qss нет темы «nosuch» для объектов типа "
                   "form: объект рисуется без неё"_s;
    // The button uses the form's skin as well, but the missing file is reported once, for the
    // form.
    QTest::newRow("skin file that is not there")
        << u"[f]\ntype=form\nskin=skins\\tset.qss*default\n[b]\ntype=button\n"_s
        << where + u"[f], ключ skin:\r\nНет файла скина skins\\tset.qss: объект рисуется без "
                   "скина"_s;

    QTest::newRow("colour with a letter beyond F")
        << u"[f]\ntype=form\ncolor=#12345G\n"_s
        << where + u"[f], ключ color:\r\nЦвет «#12345G"_s + colour;
    QTest::newRow("colour in words") << form + u"[t]\ntype=tree\ncolor=bluish\n"_s
                                     << where + u"[t], ключ color:\r\nЦвет «bluish"_s + colour;
    QTest::newRow("colour of a font")
        << form + u"[l]\ntype=label\nfont=Arial*12*#1D35G7\n"_s
        << where + u"[l], ключ font:\r\nШрифт «Arial*12*#1D35G7»: цвет «#1D35G7"_s + colour;

    // The message gives the skin colour as #FFFFFF although the sheet has it in small letters, so
    // the text is compared with the normalised form.
    const QString overridden =
        u"[l], ключ font:\r\nЦвет шрифта #1D3557 из «Arial*12*#1D3557» не виден: скин test.qss "
        "задаёт этому объекту свой цвет текста #FFFFFF, и цвет скина главнее. Уберите цвет из "
        "ключа или возьмите тему скина без «color:»"_s;
    QTest::newRow("font colour under a skin colour")
        << form + u"[l]\ntype=label\nwidth=80\nheight=20\nskin=header\nfont=Arial*12*#1D3557\n"_s
        << where + overridden;
    // Without width and height the label takes its size from its text. This row and the next,
    // which swaps the keys skin and font, expect the same message, so the check depends neither on
    // sizing nor on key order.
    QTest::newRow("font colour under a skin colour, sized by its text")
        << form + u"[l]\ntype=label\nskin=header\nfont=Arial*12*#1D3557\n"_s << where + overridden;
    QTest::newRow("font colour, then the skin colour")
        << form + u"[l]\ntype=label\nwidth=80\nheight=20\nfont=Arial*12*#1D3557\nskin=header\n"_s
        << where + overridden;

    // The control row: comment and blank lines pass, and so does a font colour under the theme
    // "plain". That rule in the sheet ends in QWidget, so its colour goes to widgets inside the
    // label and does not override the label's own text.
    QTest::newRow("all well")
        << form + u"; a comment\n\n[b]\ntype=button\ncaption=Новая\nskin=stickers\nleft=4\n"
                  "[l]\ntype=label\nskin=plain\nfont=Arial*12*#1D3557\n"_s
        << QString();
}

void TestSkBuilder::authoringMistakes()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    ScopedPlatform p;
    // The names below are appended without a separator, so programFolder() has to end in a slash.
    const QString folder = p.system.programFolder();
    QDir().mkpath(folder + u"skins"_s);
    // The skin has to be on disk before the build, which looks up the themes in it. The sheet uses
    // both kinds of quotes and a selector list, so the theme search must cope with these, and it
    // holds one theme inside a comment.
    Screen::Write(
        p, u"skins/test.qss"_s,
        u"QPushButton[theme=\"stickers\"] { color: #ffffff; }\n"
        "/* TSkLabel[theme=\"commented\"] */\n"
        "TSkLabel[theme=\"header\"], TSkLabel[theme='plain'] QWidget { color: #ffffff; }\n"_s);
    Screen s(p, text);
    s.build();
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    // The lists are compared whole, so a second message caused by the same mistake fails the row
    // too.
    QCOMPARE(s.stract->buildErrors(), expected);
    // The program shows them as it shows every error of a build: in its one box at the end.
    QCOMPARE(p.dialogs.texts().size(), expected.size());

    // skinview says the same, one line of the message a line, and exits with 3.
    const QString output = folder + u"skinview.out"_s;
    const int status = RunSkinview(folder, u"struct_test.txt"_s, output);
    QFile printed(output);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const QString said = QString::fromUtf8(printed.readAll());
    QCOMPARE(status, message.isEmpty() ? 0 : 3);
    QString lines = message;
    // skinview names the structure file by its full path and ends lines with a bare line feed, so
    // the expected text is changed to match before the search. For the row without a message the
    // search text is empty and found in whatever was printed; there the exit status of 0 decides.
    lines.replace(u"файл struct_test.txt"_s, u"файл "_s + folder + u"struct_test.txt"_s);
    lines.replace(u"\r\n"_s, u"\n"_s);
    QVERIFY2(said.contains(lines), qPrintable(said));
}

void TestSkBuilder::unknownTypeHandler()
{
    ScopedPlatform p;
    Screen s(
        p, u"[f]\ntype=form\n[g]\ntype=Gauge\nmaster=f\nwidth=70\n[c]\ntype=button\nmaster=g\n"_s);
    QStringList seen;
    // The handler must be set before build(), and it does the builder's work for this object: it
    // creates the widget under the given parent, names it, and has SetProperty apply the keys of
    // the section. Without the name findChild would not find it below.
    s.stract->setOnUnknownObject(
        [&](QWidget* parent, const QString& name, const QStringList& lines, const QString& type) {
            auto* b = new QPushButton(parent);
            b->setObjectName(name);
            s.stract->SetProperty(b, name, true, type);
            seen << name + u":"_s + type + u":"_s + lines.join(QLatin1Char(','));
        });
    s.build();
    // The type arrives in small letters, while the lines of the section are passed as they stand
    // in the file, with "type=Gauge".
    QCOMPARE(seen, QStringList{u"g:gauge:type=Gauge,master=f,width=70"_s});
    auto* made = s.form->findChild<QPushButton*>(u"g"_s);
    QVERIFY(made);
    // The width comes from the section by way of SetProperty, called within the handler.
    QCOMPARE(made->width(), 70);
    // The unknown object is no container: its child is reported, not created.
    QCOMPARE(p.dialogs.texts().size(), 1);
    QVERIFY(!s.w(u"c"_s));
}

void TestSkBuilder::emptyFile()
{
    ScopedPlatform p;
    Screen s(p, u"; nothing\n"_s);
    s.build();
    QCOMPARE(p.dialogs.texts(),
             QStringList{u"Нету данных в struct_test.txt. Это безусловно End..."_s});
    // A file without sections stops before the pages are made, so pages() stays null and callers
    // have to test it.
    QVERIFY(!s.form->pages());
}

void TestSkBuilder::lookups()
{
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\n[b1]\ntype=button\n[l1]\ntype=label\n"_s);
    s.build();
    QCOMPARE(s.stract->GetControl(u"b1"_s)->metaObject()->className(), "TSkButton");
    // Look-ups ignore case: B1 finds b1, and L1 below finds l1.
    QCOMPARE(s.stract->GetComponent(u"B1"_s, u"button"_s), s.w(u"b1"_s));
    QVERIFY(s.stract->GetLabel(u"L1"_s));
    QVERIFY(p.dialogs.texts().isEmpty());
    // The Get functions return null and also show a dialog. The second message names GetComponent,
    // so GetButton passes its search on to that function.
    QVERIFY(!s.stract->GetControl(u"nope"_s));
    QVERIFY(!s.stract->GetButton(u"nope"_s));
    QCOMPARE(p.dialogs.texts(),
             (QStringList{u"struct_test.txt\r\nGetControl. Не найден контрол: nope"_s,
                          u"struct_test.txt\r\nGetComponent. Не найден контрол: nope"_s}));
    s.stract->setShowErrors(false);
    // With errors switched off the result is still null, but the number of dialogs stays at two.
    QVERIFY(!s.stract->GetControl(u"nope"_s));
    QCOMPARE(p.dialogs.texts().size(), 2);
    // A destroyed object leaves every list.
    delete s.w(u"b1"_s);
    // The Find functions are used here because they return null without a dialog. Of the two
    // objects only l1 is left in objects(); the form was not counted there.
    QVERIFY(!s.stract->FindComponent(u"b1"_s, u"button"_s));
    QVERIFY(!s.stract->FindControl(u"b1"_s));
    QCOMPARE(s.stract->objects().size(), 1);
}

void TestSkBuilder::pages()
{
    // Each form section adds a page; top-level objects go on the page of the last one before
    // them in the form pass, that is the last page.
    ScopedPlatform p;
    Screen s(p, u"[f1]\ntype=form\n[f2]\ntype=form\nwidth=300\n[b]\ntype=button\nmaster=f2\n"
                "[k]\ntype=hot_key\nmaster=f2\nk=F5*five\n"_s);
    s.build();
    QCOMPARE(s.form->pages()->count(), 2);
    // Pages are named p and their index from 0, so the second form section gives p1, not its
    // section name f2.
    QCOMPARE(s.form->pages()->widget(1)->objectName(), u"p1"_s);
    QCOMPARE(s.w(u"b"_s)->parentWidget(), s.form->pages()->widget(1));
    QCOMPARE(s.stract->pageIndex(), 1);
    QCOMPARE(s.form->hotKeys().Count(), 2); // "master" gives an entry that never fires
    // The lines of the hot_key section after its type are taken in order: "master" is entry 0 and
    // "k" entry 1. The F5 entry belongs to page 1, the page current when it was added.
    QCOMPARE(s.form->hotKeys().PageIndexOf(1), 1);
    QCOMPARE(s.form->width(), 300);
}

void TestSkBuilder::splashSteps()
{
    ScopedPlatform p;
    // The second part of the splash value, 30, is the step of the bar. Closing is switched off so
    // that the bar still exists after loading and can be examined.
    Screen s(p, u"[f]\ntype=form\nsplash=none.bmp*30*0*0*50*10\nsplash_close_auto=false\n"
                "[a]\ntype=button\n[b]\ntype=button\n[c]\ntype=button\n"_s);
    s.stract->LoadStructure();
    QVERIFY(s.stract->splashBar());
    // 30, 60, 90 for a, b, c; then back to 30 at the next object.
    QCOMPARE(s.stract->splashBar()->value(), 100); // not closed: set to its maximum
    // Loading left the bar at 100, so it is put back to 90, its value after c. A further step
    // would give 120, beyond the maximum of 100, and the bar starts again at 30.
    s.stract->splashBar()->setValue(90);
    s.stract->StepSplash();
    QCOMPARE(s.stract->splashBar()->value(), 30);
    s.stract->StepSplash();
    QCOMPARE(s.stract->splashBar()->value(), 60);
}

void TestSkBuilder::splashPictureByContent()
{
    ScopedPlatform p;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"splash.bmp"_s); // a PNG whatever the name says
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format is named explicitly; otherwise QImage would choose it from the suffix and write a
    // real BMP, and the test would show nothing.
    QVERIFY(picture.save(file, "PNG"));
    Screen s(p, u"[f]\ntype=form\nsplash=%1*50*0*0*40*5\nsplash_close_auto=false\n"
                "[a]\ntype=button\n"_s.arg(file));
    s.stract->LoadStructure();
    QVERIFY(s.stract->splashBar());
    auto* window = qobject_cast<QLabel*>(s.stract->splashBar()->parentWidget());
    QVERIFY(window);
    // The bar sits in the label that shows the picture. A size of 40 by 20 shows that the file was
    // decoded by its content in spite of the suffix.
    QCOMPARE(window->pixmap().size(), QSize(40, 20));
}

void TestSkBuilder::themedSizes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QSize>("size"); // invalid: the height show() gave from the unthemed style
    QTest::newRow("width and height") << u"width=80\nheight=20\n"_s << QSize(80, 20);
    QTest::newRow("height first") << u"height=20\nwidth=80\n"_s << QSize(80, 20);
    // A default QSize is invalid, which tells the test to check an upper bound on the height
    // instead of an exact size.
    QTest::newRow("width only") << u"width=80\n"_s << QSize();
    // A height of $14 is handled like a missing one: the row expects the same as "width only".
    QTest::newRow("height not in pixels") << u"width=80\nheight=$14\n"_s << QSize();
}

void TestSkBuilder::themedSizes()
{
    QFETCH(QString, keys);
    QFETCH(QSize, size);
    ScopedPlatform p;
    // Padding of 40 above and 40 below makes the themed size hint at least 80 high, so 80
    // separates heights taken with the theme from those taken without it.
    Screen::Write(p, u"pad.qss"_s, u"QPushButton[theme=\"default\"] { padding: 40px; }"_s);
    Screen s(p, u"[f]\ntype=form\nskin=pad.qss\n[b]\ntype=button\ncaption=Go\n"_s + keys);
    s.build();
    QWidget* button = s.w(u"b"_s);
    QVERIFY(button);
    // The skin key names a file but no theme, so the button gets "default", which is what the
    // selector in the sheet asks for.
    QCOMPARE(button->property("theme").toString(), u"default"_s);
    // The theme's padding is in force whichever way the control was built.
    QVERIFY(button->sizeHint().height() >= 80);
    // Given sizes win over the padding, in either order of the keys: 80 by 20 stays although the
    // hint asks for more. With no usable height, the actual height stays under 80 while the hint
    // is already 80 or more.
    if (size.isValid())
        QCOMPARE(button->size(), size);
    else
        QVERIFY(button->height() < 80);
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header. The included name has to follow the name of this source file.
SK_TEST_MAIN(TestSkBuilder)
#include "tst_skbuilder.moc"

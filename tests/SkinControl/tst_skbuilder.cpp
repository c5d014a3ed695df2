// Building screens: passes, parents, lists, look-ups and the messages of bad structure files.
#include "ScreenFixture.h"
#include "skForm.h"
#include "skObjectTypes.h"

#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

class TestSkBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sectionOrder_data();
    void sectionOrder();
    void badInput_data();
    void badInput();
    void keyValues_data();
    void keyValues();
    void unknownTypeHandler();
    void emptyFile();
    void lookups();
    void pages();
    void splashSteps();
    void themedSizes_data();
    void themedSizes();
};

namespace {

// "name<parent" for every created object, in creation order.
QStringList Tree(const Screen& s)
{
    QStringList out;
    for (const auto& w : s.stract->objects()) {
        QWidget* parent = w->parentWidget();
        // A scroll box's children sit in its content widget.
        if (parent && parent->objectName().endsWith("_area"))
            parent = parent->parentWidget()->parentWidget();
        out << w->objectName() + "<" + (parent ? parent->objectName() : QString("-"));
    }
    return out;
}

} // namespace

void TestSkBuilder::sectionOrder_data()
{
    QTest::addColumn<QString>("text");
    const QString parentFirst = "[f]\ntype=form\n"
                                "[m1]\ntype=pop_menu\ncaption=A\naction=a\n"
                                "[p1]\ntype=panel\nmaster=f\n"
                                "[b1]\ntype=button\nmaster=p1\n"
                                "[p2]\ntype=panel\nmaster=p1\n"
                                "[b2]\ntype=sp_button\nmaster=P2\nmenu=m1\n"
                                "[b3]\ntype=button\nmaster=p1\n"
                                "[l1]\ntype=label\n"
                                "[n1]\ntype=none\nmaster=p1\n";
    QTest::newRow("parent first") << parentFirst;
    QTest::newRow("children first, menu last") << "[b2]\ntype=sp_button\nmaster=p2\nmenu=M1\n"
                                                  "[b1]\ntype=button\nmaster=p1\n"
                                                  "[p2]\ntype=panel\nmaster=P1\n"
                                                  "[n1]\ntype=none\nmaster=p1\n"
                                                  "[b3]\ntype=button\nmaster=p1\n"
                                                  "[p1]\ntype=panel\nmaster=F\n"
                                                  "[l1]\ntype=label\nmaster=\n"
                                                  "[f]\ntype=form\n"
                                                  "[m1]\ntype=pop_menu\ncaption=A\naction=a\n";
}

void TestSkBuilder::sectionOrder()
{
    // Children come right after their parent, in file order, each with its own children.
    QFETCH(QString, text);
    ScopedPlatform p;
    Screen s(p, text);
    s.build();
    QCOMPARE(Tree(s), QString("m1<,p1<p0,b1<p1,p2<p1,b2<p2,b3<p1,l1<p0").split(','));
    QVERIFY(p.dialogs.texts().isEmpty());
    QCOMPARE(s.stract->List("button").size(), 2);
    QVERIFY(!s.w("n1"));
}

void TestSkBuilder::badInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages"); // each must occur in one dialog, in this order
    QTest::addColumn<QStringList>("created");
    const QString form = "[f]\ntype=form\n";
    QTest::newRow("unknown type") << form + "[x]\ntype=gizmo\n[c]\ntype=button\nmaster=x\n"
                                  << QStringList{"MakeObject. Объект x имеет неизвестный тип gizmo",
                                                 "c"}
                                  << QStringList{};
    QTest::newRow("misspelt master")
        << form + "[p]\ntype=panel\n[b]\ntype=button\nmaster=pp\n[ok]\ntype=button\nmaster=p\n"
        << QStringList{"Объект b", "pp"} << QStringList{"p", "ok"};
    QTest::newRow("cycle of masters")
        << form + "[a]\ntype=panel\nmaster=b\n[b]\ntype=panel\nmaster=a\n[c]\ntype=button\n"
        << QStringList{"Объект a", "Объект b"} << QStringList{"c"};
    QTest::newRow("master is no container")
        << form + "[b]\ntype=button\n[c]\ntype=button\nmaster=b\n"
        << QStringList{"Объект c"} << QStringList{"b"};
    QTest::newRow("master of type none") << form + "[n]\ntype=none\n[c]\ntype=button\nmaster=n\n"
                                         << QStringList{"Объект c"} << QStringList{};
    QTest::newRow("geometry not an integer, screen goes on")
        << form + "[b]\ntype=button\nwidth=abc\nleft=5\n[c]\ntype=button\n"
        << QStringList{"abc"} << QStringList{"b", "c"};
    QTest::newRow("colour that cannot be read") << "[f]\ntype=form\ncolor=blue\n[b]\ntype=button\n"
                                                << QStringList{"blue"} << QStringList{"b"};
    QTest::newRow("font that cannot be read") << form + "[l]\ntype=label\nfont=Arial*big\n"
                                              << QStringList{"big"} << QStringList{"l"};
    QTest::newRow("menu without captions")
        << form + "[m]\ntype=pop_menu\nkey=F1\n"
        << QStringList{"Для меню m надо указать все параметры:\r\nCaption, Action и можно Key"}
        << QStringList{"m"};
    QTest::newRow("menu check not an integer")
        << form + "[m]\ntype=pop_menu\ncaption=a\naction=b\ncheck=x\n"
        << QStringList{"x"} << QStringList{"m"};
    QTest::newRow("anchor with three parts") << form + "[b]\ntype=button\nanchor=1 2 3\n"
                                             << QStringList{"anchor"} << QStringList{"b"};
    QTest::newRow("no form section still places objects") << "[b]\ntype=button\n"
                                                          << QStringList{} << QStringList{"b"};
}

void TestSkBuilder::badInput()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, created);
    ScopedPlatform p;
    Screen s(p, text, "struct_test.txt", false);
    s.build();
    const QStringList shown = p.dialogs.texts();
    QVERIFY2(shown.size() >= (messages.isEmpty() ? 0 : 1), qPrintable(shown.join('\n')));
    for (const QString& m : messages)
        QVERIFY2(shown.join('\n').contains(m), qPrintable(m + " not in:\n" + shown.join('\n')));
    if (messages.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    for (const QString& name : created)
        QVERIFY2(s.w(name), qPrintable(name));
    // Each stray object is reported once.
    if (QTest::currentDataTag() == QByteArray("cycle of masters"))
        QCOMPARE(shown.size(), 2);
}

void TestSkBuilder::keyValues_data()
{
    QTest::addColumn<QString>("section"); // of object "o"
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QString many;
    for (int i = 0; i < 70; ++i)
        many += QString("hint%1=x\n").arg(i);
    QTest::newRow("repeated key, any case: the last line wins")
        << "type=label\ncaption=one\nCAPTION=two\n"
        << "TSkLabel"
        << "two";
    QTest::newRow("repeated type") << "type=button\nType=label\ncaption=a\n"
                                   << "TSkLabel"
                                   << "a";
    QTest::newRow("line without = and blanks around the key")
        << "type=button\njust text\n  caption  =  b \n"
        << "TSkButton"
        << "b";
    QTest::newRow("empty value") << "type=button\ncaption=c\ncaption=\n"
                                 << "TSkButton"
                                 << "";
    QTest::newRow("long section") << "type=label\ncaption=d\n" + many + "Caption=e\n"
                                  << "TSkLabel"
                                  << "e";
}

void TestSkBuilder::keyValues()
{
    QFETCH(QString, section);
    QFETCH(QString, className);
    QFETCH(QString, text);
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\n[o]\n" + section);
    s.build();
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join('\n')));
    QWidget* o = s.w("o");
    QVERIFY(o);
    QCOMPARE(o->metaObject()->className(), className.toLatin1());
    QCOMPARE(o->property("text").toString(), text);
}

void TestSkBuilder::unknownTypeHandler()
{
    ScopedPlatform p;
    Screen s(p,
             "[f]\ntype=form\n[g]\ntype=Gauge\nmaster=f\nwidth=70\n[c]\ntype=button\nmaster=g\n");
    QStringList seen;
    s.stract->setOnUnknownObject(
        [&](QWidget* parent, const QString& name, const QStringList& lines, const QString& type) {
            auto* b = new QPushButton(parent);
            b->setObjectName(name);
            s.stract->SetProperty(b, name, true, type);
            seen << name + ":" + type + ":" + lines.join(',');
        });
    s.build();
    QCOMPARE(seen, QStringList{"g:gauge:type=Gauge,master=f,width=70"});
    auto* made = s.form->findChild<QPushButton*>("g");
    QVERIFY(made);
    QCOMPARE(made->width(), 70);
    // The unknown object is no container: its child is reported, not created.
    QCOMPARE(p.dialogs.texts().size(), 1);
    QVERIFY(!s.w("c"));
}

void TestSkBuilder::emptyFile()
{
    ScopedPlatform p;
    Screen s(p, "; nothing\n");
    s.build();
    QCOMPARE(p.dialogs.texts(),
             QStringList{"Нету данных в struct_test.txt. Это безусловно End..."});
    QVERIFY(!s.form->pages());
}

void TestSkBuilder::lookups()
{
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\n[b1]\ntype=button\n[l1]\ntype=label\n");
    s.build();
    QCOMPARE(s.stract->GetControl("b1")->metaObject()->className(), "TSkButton");
    QCOMPARE(s.stract->GetComponent("B1", "button"), s.w("b1"));
    QVERIFY(s.stract->GetLabel("L1"));
    QVERIFY(p.dialogs.texts().isEmpty());
    QVERIFY(!s.stract->GetControl("nope"));
    QVERIFY(!s.stract->GetButton("nope"));
    QCOMPARE(p.dialogs.texts(),
             (QStringList{"struct_test.txt\r\nGetControl. Не найден контрол: nope",
                          "struct_test.txt\r\nGetComponent. Не найден контрол: nope"}));
    s.stract->setShowErrors(false);
    QVERIFY(!s.stract->GetControl("nope"));
    QCOMPARE(p.dialogs.texts().size(), 2);
    // A destroyed object leaves every list.
    delete s.w("b1");
    QVERIFY(!s.stract->FindComponent("b1", "button"));
    QVERIFY(!s.stract->FindControl("b1"));
    QCOMPARE(s.stract->objects().size(), 1);
}

void TestSkBuilder::pages()
{
    // Each form section adds a page; top-level objects go on the page of the last one before
    // them in the form pass, that is the last page.
    ScopedPlatform p;
    Screen s(p, "[f1]\ntype=form\n[f2]\ntype=form\nwidth=300\n[b]\ntype=button\nmaster=f2\n"
                "[k]\ntype=hot_key\nmaster=f2\nk=F5*five\n");
    s.build();
    QCOMPARE(s.form->pages()->count(), 2);
    QCOMPARE(s.form->pages()->widget(1)->objectName(), QString("p1"));
    QCOMPARE(s.w("b")->parentWidget(), s.form->pages()->widget(1));
    QCOMPARE(s.stract->pageIndex(), 1);
    QCOMPARE(s.form->hotKeys().Count(), 2); // "master" gives an entry that never fires
    QCOMPARE(s.form->hotKeys().PageIndexOf(1), 1);
    QCOMPARE(s.form->width(), 300);
}

void TestSkBuilder::splashSteps()
{
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nsplash=none.bmp*30*0*0*50*10\nsplash_close_auto=false\n"
                "[a]\ntype=button\n[b]\ntype=button\n[c]\ntype=button\n");
    s.stract->LoadStructure();
    QVERIFY(s.stract->splashBar());
    // 30, 60, 90 for a, b, c; then back to 30 at the next object.
    QCOMPARE(s.stract->splashBar()->value(), 100); // not closed: set to its maximum
    s.stract->splashBar()->setValue(90);
    s.stract->StepSplash();
    QCOMPARE(s.stract->splashBar()->value(), 30);
    s.stract->StepSplash();
    QCOMPARE(s.stract->splashBar()->value(), 60);
}

void TestSkBuilder::themedSizes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QSize>("size"); // invalid: the height show() gave from the unthemed style
    QTest::newRow("width and height") << "width=80\nheight=20\n" << QSize(80, 20);
    QTest::newRow("height first") << "height=20\nwidth=80\n" << QSize(80, 20);
    QTest::newRow("width only") << "width=80\n" << QSize();
    QTest::newRow("height not in pixels") << "width=80\nheight=$14\n" << QSize();
}

void TestSkBuilder::themedSizes()
{
    QFETCH(QString, keys);
    QFETCH(QSize, size);
    ScopedPlatform p;
    Screen::Write(p, "pad.qss", "QPushButton[theme=\"default\"] { padding: 40px; }");
    Screen s(p, "[f]\ntype=form\nskin=pad.qss\n[b]\ntype=button\ncaption=Go\n" + keys);
    s.build();
    QWidget* button = s.w("b");
    QVERIFY(button);
    QCOMPARE(button->property("theme").toString(), QString("default"));
    // The theme's padding is in force whichever way the control was built.
    QVERIFY(button->sizeHint().height() >= 80);
    if (size.isValid())
        QCOMPARE(button->size(), size);
    else
        QVERIFY(button->height() < 80);
}

SK_TEST_MAIN(TestSkBuilder)
#include "tst_skbuilder.moc"

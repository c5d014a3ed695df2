#include "PlatformStubs.h"
#include "SkTestMain.h"
#include "controls/skControls.h"
#include "skForm.h"
#include "skPopMenu.h"
#include "skRegistry.h"
#include "skUseStract.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

// The type keys of the simple controls, read from structure files by the real builder, and
// the actions the controls raise through it.
class TestSkControlTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void badValuesAreReported_data();
    void badValuesAreReported();
    void speedButtonGroupAndMenu();
    void minLinkNamesAnEarlierBox();
    void actions_data();
    void actions();
    void enableControlOnClick();
    void parentPanelKeepsItsShare();
    void visibleExAndShowOrHideOfAlignedPanels();
    void splitterResizesTheSiblingBefore_data();
    void splitterResizesTheSiblingBefore();
    void laterSubsystemsAddKeys();
    void takeOverClicks();
};

namespace {

// One screen built from a structure file; dialogs and actions are recorded.
struct Screen
{
    explicit Screen(const QString& objects, QSize size = QSize(400, 300),
                    const TSkRegistry* registry = nullptr)
    {
        const QString file = dir.filePath("struct_test.txt");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(("[form]\ntype=form\nwidth=" + QString::number(size.width()) +
                   "\nheight=" + QString::number(size.height()) + "\n" + objects)
                      .toUtf8());
        out.close();
        form.resize(size);
        stract = std::make_unique<TSkStract>(&form, file, registry);
        stract->setOnAction([this](RHelpAction& a) { actions << a.Command; });
        stract->LoadStructure();
        stract->AttachForm();
        form.show();
    }

    template <class T> T* get(const QString& name)
    {
        return qobject_cast<T*>(stract->FindControl(name));
    }
    QStringList errors() const { return platform.dialogs.texts(RecordingDialogs::Kind::Error); }

    ScopedPlatform platform;
    QTemporaryDir dir;
    TSkForm form;
    std::unique_ptr<TSkStract> stract;
    QStringList actions;
};

QString action(QWidget* w)
{
    auto* a = dynamic_cast<TSkActionControl*>(w);
    return a ? a->Action : QStringLiteral("(no action)");
}

// Readers of what a key sets, by a short name used in the table below.
using Reader = std::function<QVariant(QWidget*)>;
const QHash<QString, Reader>& readers()
{
    static const QHash<QString, Reader> table = {
        {"text", [](QWidget* w) { return w->property("text"); }},
        {"hint", [](QWidget* w) { return QVariant(w->toolTip()); }},
        {"action", [](QWidget* w) { return QVariant(action(w)); }},
        {"checked", [](QWidget* w) { return w->property("checked"); }},
        {"value", [](QWidget* w) { return w->property("value"); }},
        {"transparent", [](QWidget* w) { return w->property("transparent"); }},
        {"theme", [](QWidget* w) { return w->property("theme"); }},
        {"visible", [](QWidget* w) { return QVariant(!w->isHidden()); }},
        {"minWidth", [](QWidget* w) { return QVariant(w->minimumWidth()); }},
        {"maxWidth", [](QWidget* w) { return QVariant(w->maximumWidth()); }},
        {"minHeight", [](QWidget* w) { return QVariant(w->minimumHeight()); }},
        {"fontSize", [](QWidget* w) { return QVariant(w->font().pointSize()); }},
        {"bold", [](QWidget* w) { return QVariant(w->font().bold()); }},
        {"buttonTextColor",
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::ButtonText).name()); }},
        {"textColor",
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::WindowText).name()); }},
        {"background",
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::Window).name()); }},
        {"alignment",
         [](QWidget* w) {
             return QVariant(
                 int(w->property("alignment").value<Qt::Alignment>() & Qt::AlignHorizontal_Mask));
         }},
        {"wordWrap", [](QWidget* w) { return w->property("wordWrap"); }},
        {"hintDown",
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->HintDown); }},
        {"hintUp", [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->HintUp); }},
        {"downState",
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->DownState); }},
        {"group", [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->Group()); }},
        {"cutLength", [](QWidget* w) { return QVariant(qobject_cast<TSkLabel*>(w)->CutLength); }},
        {"cursor", [](QWidget* w) { return QVariant(int(w->cursor().shape())); }},
        {"onlyNumber",
         [](QWidget* w) { return QVariant(qobject_cast<TSkEditBox*>(w)->OnlyNumber); }},
        {"minimum", [](QWidget* w) { return QVariant(qobject_cast<TSkSpinEdit*>(w)->Minimum); }},
        {"maximum", [](QWidget* w) { return QVariant(qobject_cast<TSkSpinEdit*>(w)->Maximum); }},
        {"enableControls",
         [](QWidget* w) {
             return QVariant(qobject_cast<TSkCheckBox*>(w)->EnableControls.join(','));
         }},
    };
    return table;
}

} // namespace

void TestSkControlTypes::keys_data()
{
    // One object "x" of a type with some keys; what one reader then gives.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char* name, const char* type, const char* keys, const char* reader,
                  const QVariant& expected) {
        QTest::newRow(name) << QString(type) << QString::fromUtf8(keys) << QString(reader)
                            << expected;
    };
    row("button caption", "Button", "caption=Старт", "text", "Старт");
    row("button hint", "button", "hint=Начать заново", "hint", "Начать заново");
    row("button action", "button", "action=new_game*1", "action", "new_game*1");
    row("button transparent by default", "button", "", "transparent", true);
    row("button not transparent", "button", "transparent=0", "transparent", false);
    row("button theme object", "button", "skin=big", "theme", "big");
    row("button font size and style", "button", "font=*18**b", "fontSize", 18);
    row("button font colour", "button", "font=**#FF0000", "buttonTextColor", "#ff0000");
    row("sp_button caption", "sp_button", "caption=Далее", "text", "Далее");
    row("sp_button hint_down", "sp_button", "hint_down=Скрыть", "hintDown", "Скрыть");
    row("sp_button hint_up", "sp_button", "hint_up=Показать", "hintUp", "Показать");
    row("sp_button down alone", "sp_button", "down=true", "downState", true);
    row("sp_button down no boolean", "sp_button", "down=yes", "checked", false);
    row("sp_button group", "sp_button", "group=2", "group", 2);
    row("sp_button skin file part ignored", "sp_button", "skin=round*none.txt", "theme", "round");
    row("panel min_width", "panel", "min_width=50", "minWidth", 50);
    row("panel max_width 0 is no limit", "panel", "max_width=0", "maxWidth", QWIDGETSIZE_MAX);
    row("panel min_height", "panel", "min_height=20", "minHeight", 20);
    row("panel action", "panel", "action=open", "action", "open");
    row("parent_panel colour", "parent_panel", "color=#00FF00", "background", "#00ff00");
    row("parent_panel not themed", "parent_panel", "", "theme", QVariant());
    row("label caption", "label", "caption=Ответ", "text", "Ответ");
    row("label cut_length", "label", "cut_length=true", "cutLength", true);
    row("label url cursor", "label", "url=1", "cursor", int(Qt::PointingHandCursor));
    row("label text_align", "label", "text_align=Right", "alignment", int(Qt::AlignRight));
    row("label text_align other", "label", "text_align=middle", "alignment", int(Qt::AlignHCenter));
    row("label word_wrap", "label", "word_wrap=true", "wordWrap", true);
    row("label font colour", "label", "font=Arial*12*#0000FF", "textColor", "#0000ff");
    row("split theme", "split", "skin=thin", "theme", "thin");
    row("track_bar starts at 0", "track_bar", "hint=Громкость", "value", 0);
    row("track_bar hint", "track_bar", "hint=Громкость", "hint", "Громкость");
    row("progress_bar hint", "progress_bar", "hint=Готово", "hint", "Готово");
    row("check_box caption is the name", "check_box", "", "text", "x");
    row("check_box caption", "check_box", "caption=Звук", "text", "Звук");
    row("check_box check", "check_box", "check=TRUE", "checked", true);
    row("check_box enable_control", "check_box", "enable_control=A;b", "enableControls", "a,b");
    row("r_button no caption", "r_button", "", "text", "");
    row("r_button check", "r_button", "caption=Да\ncheck=1", "checked", true);
    row("edit_box only_number", "edit_box", "only_number=true", "onlyNumber", true);
    row("edit_box text cleared", "edit_box", "", "text", "");
    row("edit_box action", "edit_box", "action=answer", "action", "answer");
    row("spin_edit min above value", "spin_edit", "min=3", "value", 3.0);
    row("spin_edit max", "spin_edit", "max=50", "maximum", 50.0);
    row("spin_edit min", "spin_edit", "min=3", "minimum", 3.0);
    row("spin_edit action", "spin_edit", "action=size*insert", "action", "size*insert");
}

void TestSkControlTypes::keys()
{
    QFETCH(QString, type);
    QFETCH(QString, keys);
    QFETCH(QString, reader);
    QFETCH(QVariant, expected);
    Screen screen("[x]\ntype=" + type + "\nmaster=form\nwidth=120\nheight=30\n" + keys + "\n");
    QCOMPARE(screen.errors(), QStringList());
    QWidget* x = screen.stract->FindControl("x");
    QVERIFY(x);
    QVERIFY(readers().contains(reader));
    const QVariant actual = readers().value(reader)(x);
    if (expected.isValid())
        QCOMPARE(actual.toString(), expected.toString());
    else
        QVERIFY(!actual.isValid());
}

void TestSkControlTypes::badValuesAreReported_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keys");
    QTest::newRow("group no integer") << "sp_button"
                                      << "group=first";
    QTest::newRow("min_width no integer") << "panel"
                                          << "min_width=wide";
    QTest::newRow("colour no colour") << "parent_panel"
                                      << "color=green";
    QTest::newRow("font size no integer") << "label"
                                          << "font=Arial*big";
    QTest::newRow("max no integer") << "spin_edit"
                                    << "max=1e3";
    QTest::newRow("glyph missing") << "sp_button"
                                   << "bmp=no_such_glyph.bmp";
}

void TestSkControlTypes::badValuesAreReported()
{
    QFETCH(QString, type);
    QFETCH(QString, keys);
    // The faulty key is reported; the object's later keys and the next object still come.
    Screen screen("[x]\ntype=" + type + "\nmaster=form\n" + keys +
                  "\naction=after\n[y]\ntype=button\nmaster=form\ncaption=next\n");
    QCOMPARE(screen.errors().size(), 1);
    QCOMPARE(action(screen.stract->FindControl("x")), QStringLiteral("after"));
    QVERIFY(screen.get<TSkButton>("y"));
}

void TestSkControlTypes::speedButtonGroupAndMenu()
{
    Screen screen("[b1]\ntype=sp_button\nmaster=form\ngroup=1\ndown=true\n"
                  "[b2]\ntype=sp_button\nmaster=form\ngroup=1\ndown=true\nmenu=m1\n"
                  "[b3]\ntype=sp_button\nmaster=form\ngroup=2\ndown=true\n"
                  "[m1]\ntype=pop_menu\ncaption=Один;Два\naction=one;two\n");
    QCOMPARE(screen.errors(), QStringList());
    auto* b1 = screen.get<TSkSpeedButton>("b1");
    auto* b2 = screen.get<TSkSpeedButton>("b2");
    auto* b3 = screen.get<TSkSpeedButton>("b3");
    QVERIFY(b1 && b2 && b3);
    QVERIFY(!b1->isChecked()); // released by b2 of its group
    QVERIFY(b2->isChecked());
    QVERIFY(b3->isChecked());
    QCOMPARE(b2->menu(), screen.stract->GetPopMenu("m1"));
    QCOMPARE(b2->popupMode(), QToolButton::MenuButtonPopup);
}

void TestSkControlTypes::minLinkNamesAnEarlierBox()
{
    Screen screen("[to]\ntype=edit_box\nmaster=form\nonly_number=true\n"
                  "[anytext]\ntype=edit_box\nmaster=form\n"
                  "[from]\ntype=edit_box\nmaster=form\nonly_number=true\nmin_link=TO\n"
                  "[loose]\ntype=edit_box\nmaster=form\nonly_number=true\nmin_link=anytext\n"
                  "[lost]\ntype=edit_box\nmaster=form\nmin_link=nobody\n");
    QCOMPARE(screen.get<TSkEditBox>("from")->MinLink.data(), screen.get<TSkEditBox>("to"));
    QVERIFY(!screen.get<TSkEditBox>("loose")->MinLink);
    QVERIFY(!screen.get<TSkEditBox>("lost")->MinLink);
    QCOMPARE(screen.errors().size(), 1);
    QVERIFY(screen.errors().first().endsWith("GetComponent. Не найден контрол: nobody"));
}

void TestSkControlTypes::actions_data()
{
    // What the user does to object "x", and the command that reaches the screen.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("button click") << "type=button\naction=task1"
                                  << "click" << QStringList{"task1"};
    QTest::newRow("speed button click") << "type=sp_button\naction=go*2"
                                        << "click" << QStringList{"go*2"};
    QTest::newRow("panel double click") << "type=panel\naction=open"
                                        << "double" << QStringList{"open"};
    QTest::newRow("parent panel double click") << "type=parent_panel\naction=open"
                                               << "double" << QStringList{"open"};
    QTest::newRow("label click") << "type=label\naction=hint*1"
                                 << "click" << QStringList{"hint*1"};
    QTest::newRow("check box checked") << "type=check_box\naction=mark"
                                       << "click" << QStringList{"mark*1"};
    QTest::newRow("check box unchecked") << "type=check_box\naction=set*insert*x\ncheck=true"
                                         << "click" << QStringList{"set*0*x"};
    QTest::newRow("edit box Enter") << "type=edit_box\naction=answer"
                                    << "enter" << QStringList{"answer"};
    QTest::newRow("edit box other key") << "type=edit_box\naction=answer"
                                        << "key" << QStringList{};
    QTest::newRow("spin edit change") << "type=spin_edit\naction=n*insert"
                                      << "spin5" << QStringList{"n*5"};
    QTest::newRow("spin edit plain action") << "type=spin_edit\naction=n"
                                            << "spin5" << QStringList{"n"};
    // Limits set by the keys raise nothing while the screen is built.
    QTest::newRow("spin edit keys raise nothing") << "type=spin_edit\naction=n\nmin=3\nmax=2"
                                                  << "none" << QStringList{};
}

void TestSkControlTypes::actions()
{
    QFETCH(QString, section);
    QFETCH(QString, gesture);
    QFETCH(QStringList, expected);
    Screen screen("[x]\nmaster=form\nleft=10\ntop=20\nwidth=80\nheight=30\n" + section + "\n");
    QWidget* x = screen.stract->FindControl("x");
    QVERIFY(x);
    // Left of the middle, where a check box has its box.
    const QPoint centre(6, x->height() / 2);
    if (gesture == "click") {
        QTest::mouseClick(x, Qt::LeftButton, {}, centre);
    } else if (gesture == "double") {
        QTest::mouseDClick(x, Qt::LeftButton, {}, centre);
    } else if (gesture == "enter") {
        QTest::keyClick(x, Qt::Key_Return);
    } else if (gesture == "key") {
        QTest::keyClick(x, Qt::Key_A);
    } else if (gesture == "spin5") {
        qobject_cast<TSkSpinEdit*>(x)->setValue(5);
    }
    QCOMPARE(screen.actions, expected);
}

void TestSkControlTypes::enableControlOnClick()
{
    Screen screen("[sound]\ntype=check_box\nmaster=form\ncheck=true\naction=sound\n"
                  "enable_control=volume;nobody;Level\n"
                  "[volume]\ntype=track_bar\nmaster=form\n"
                  "[level]\ntype=spin_edit\nmaster=form\n");
    auto* box = screen.get<TSkCheckBox>("sound");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!box->isChecked());
    QVERIFY(!screen.stract->FindControl("volume")->isEnabled());
    QVERIFY(!screen.stract->FindControl("level")->isEnabled()); // after the missing name
    QCOMPARE(screen.errors().size(), 1);
    QVERIFY(screen.errors().first().endsWith("Проверте параметр enable_control для чекьокса "
                                             "sound"));
    QCOMPARE(screen.actions, QStringList{"sound*0"});
}

void TestSkControlTypes::parentPanelKeepsItsShare()
{
    Screen screen("[pp]\ntype=parent_panel\nmaster=form\nwidth=30%\nheight=50%\n"
                  "[p]\ntype=panel\nmaster=form\nwidth=30%\n",
                  QSize(400, 300));
    auto* pp = screen.get<TParentPanel>("pp");
    auto* p = screen.get<TSkPanel>("p");
    QCOMPARE(pp->size(), QSize(120, 150));
    QCOMPARE(p->width(), 120);
    screen.form.resize(800, 600);
    QCOMPARE(pp->size(), QSize(240, 300));
    QCOMPARE(p->width(), 120); // a plain panel does not follow
}

void TestSkControlTypes::visibleExAndShowOrHideOfAlignedPanels()
{
    Screen screen("[a]\ntype=panel\nmaster=form\nalign=top\nheight=40\n"
                  "[b]\ntype=panel\nmaster=form\nalign=top\nheight=50\n"
                  "[c]\ntype=panel\nmaster=form\nalign=top\nheight=60\n"
                  "[later]\ntype=panel\nmaster=form\nleft=15\ntop=25\nvisible_ex=true\n");
    auto* a = screen.get<TSkPanel>("a");
    auto* b = screen.get<TSkPanel>("b");
    auto* c = screen.get<TSkPanel>("c");
    auto* later = screen.get<TSkPanel>("later");
    QCOMPARE(c->y(), 90);
    // "visible_ex" hides the panel, keeping the place it comes back to.
    QVERIFY(later->isHidden());
    screen.stract->RunAction("panel_show_or_hide*later");
    QVERIFY(!later->isHidden());
    QCOMPARE(later->pos(), QPoint(15, 25));

    screen.stract->RunAction("panel_show_or_hide*b");
    QVERIFY(b->isHidden());
    QCOMPARE(c->y(), 40);
    screen.stract->RunAction("panel_show_or_hide*a"); // the place b left changes meanwhile
    screen.stract->RunAction("panel_show_or_hide*b");
    QCOMPARE(b->y(), 0);
    QCOMPARE(c->y(), 50);
    screen.stract->RunAction("panel_show_or_hide*a");
    QCOMPARE(a->y(), 0);
    QCOMPARE(b->y(), 40);
    QCOMPARE(c->y(), 90);
}

void TestSkControlTypes::splitterResizesTheSiblingBefore_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<int>("expected"); // the width or height of the panel before the splitter
    QTest::newRow("left, to the right") << "left" << QPoint(40, 0) << 140;
    QTest::newRow("left, to the left") << "left" << QPoint(-30, 0) << 70;
    QTest::newRow("left, below the minimum") << "left" << QPoint(-95, 0) << 30;
    // 400 wide: the other side keeps 30 pixels too.
    QTest::newRow("left, beyond the far side") << "left" << QPoint(500, 0) << 367;
    QTest::newRow("right, to the left") << "right" << QPoint(-40, 0) << 140;
    QTest::newRow("top, down") << "top" << QPoint(0, 25) << 125;
    QTest::newRow("bottom, up") << "bottom" << QPoint(0, -25) << 125;
}

void TestSkControlTypes::splitterResizesTheSiblingBefore()
{
    QFETCH(QString, align);
    QFETCH(QPoint, drag);
    QFETCH(int, expected);
    Screen screen("[side]\ntype=panel\nmaster=form\nalign=" + align +
                      "\nwidth=100\nheight=100\n"
                      "[split]\ntype=split\nmaster=form\nalign=" +
                      align +
                      "\nwidth=3\nheight=3\n"
                      "[rest]\ntype=panel\nmaster=form\nalign=client\n",
                  QSize(400, 300));
    auto* side = screen.get<TSkPanel>("side");
    auto* split = screen.get<TSkSplitter>("split");
    auto* rest = screen.get<TSkPanel>("rest");
    QVERIFY(side && split && rest);
    const bool across = align == "left" || align == "right";
    const QPoint start = split->rect().center();
    QTest::mousePress(split, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + drag),
                     QPointF(split->mapToGlobal(start + drag)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(split, &move);
    QTest::mouseRelease(split, Qt::LeftButton, {}, start + drag);
    QCOMPARE(across ? side->width() : side->height(), expected);
    // The parent is laid out again: the client panel takes what is left.
    QCOMPARE(across ? rest->width() : rest->height(), (across ? 400 : 300) - expected - 3);
}

void TestSkControlTypes::laterSubsystemsAddKeys()
{
    QStringList taken;
    auto title = [&taken](TSkStract&, QWidget* control, const QString& key, const QString& v) {
        if (key != "html_title")
            return false;
        taken << control->objectName() + "=" + v;
        return true;
    };
    TSkRegistry registry;
    RegisterSkinControl(registry);
    registry.types().addKeys("label", title);
    registry.freeze();
    const QString label = "[title]\ntype=label\nmaster=form\nHTML_TITLE=page\ncaption=Заголовок\n";
    Screen screen(label, QSize(400, 300), &registry);
    QCOMPARE(taken, QStringList{"title=page"});
    QCOMPARE(screen.get<TSkLabel>("title")->text(), QStringLiteral("Заголовок"));

    // The added key belongs to that registry only, and a frozen one takes no more.
    Screen plain(label);
    QCOMPARE(taken, QStringList{"title=page"});
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.types().addKeys("label", title));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.commands().add("nil", {}));
}

void TestSkControlTypes::takeOverClicks()
{
    // On a window dragged by its controls, one label is clicked by the screen itself.
    Screen screen("moving=1\n"
                  "[num]\ntype=label\nmaster=form\naction=pick\ncaption=7\nwidth=40\n"
                  "[other]\ntype=label\nmaster=form\naction=other\ncaption=8\ntop=40\nwidth=40\n");
    auto* num = screen.get<TSkLabel>("num");
    auto* other = screen.get<TSkLabel>("other");
    QVERIFY(num && other);
    QVERIFY(TSkForm::dragsWindow(num));

    screen.stract->TakeOverClicks(num);
    int own = 0;
    QObject::connect(num, &TSkLabel::clicked, [&own] { ++own; });
    QTest::mouseClick(num, Qt::LeftButton, {}, num->rect().center());
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    QCOMPARE(own, 1);
    QCOMPARE(screen.actions, QStringList{"other"});
    QVERIFY(!TSkForm::dragsWindow(num));
    QVERIFY(TSkForm::dragsWindow(other));

    // It stays one of the screen's objects, and leaves the lists when it goes.
    QCOMPARE(screen.stract->FindControl("num"), num);
    delete num;
    QVERIFY(!screen.stract->FindControl("num"));
}

SK_TEST_MAIN(TestSkControlTypes)
#include "tst_skcontroltypes.moc"

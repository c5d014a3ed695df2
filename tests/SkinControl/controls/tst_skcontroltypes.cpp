/*
 * Tests the simple controls as a screen uses them: a small structure text goes to a temporary
 * file, TSkStract builds the controls from it on a TSkForm, and the test then looks at the
 * controls, the recorded error dialogs or the collected commands. The local Screen does the whole
 * build in its constructor, so a test starts with a form already shown. The tables of keys and
 * gestures run one object named "x" per row, while other tests put several objects on one form to
 * see how they affect each other. A test may pass a registry of its own in place of the installed
 * one.
 */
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

using namespace Qt::StringLiterals;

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
    // The objects text directly follows the keys of the [form] section, so lines before its first
    // [name] still belong to the form; takeOverClicks sets "moving=1" that way. A null registry is
    // for the tests that rely on the one SK_TEST_MAIN installs.
    explicit Screen(const QString& objects, QSize size = QSize(400, 300),
                    const TSkRegistry* registry = nullptr)
    {
        const QString file = dir.filePath(u"struct_test.txt"_s);
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write((u"[form]\ntype=form\nwidth="_s + QString::number(size.width()) + u"\nheight="_s +
                   QString::number(size.height()) + u"\n"_s + objects)
                      .toUtf8());
        // Closed before the builder reads it, as buffered text might otherwise not have reached
        // the file.
        out.close();
        form.resize(size);
        stract = std::make_unique<TSkStract>(&form, file, registry);
        // Set before the load, so a command raised while the screen is being built is recorded as
        // well. The row "spin edit keys raise nothing" depends on this order.
        stract->setOnAction([this](RHelpAction& a) { actions << a.Command; });
        stract->LoadStructure();
        stract->AttachForm();
        form.show();
    }

    template <class T> T* get(const QString& name)
    {
        // Gives null both for a name that is not found and for a control of another type, so a
        // test that checks the result for null checks the type too.
        return qobject_cast<T*>(stract->FindControl(name));
    }
    QStringList errors() const { return platform.dialogs.texts(RecordingDialogs::Kind::Error); }

    // Members are destroyed in reverse order: the builder goes before the form it points to, and
    // the form before the temporary folder and the platform.
    ScopedPlatform platform;
    QTemporaryDir dir;
    TSkForm form;
    std::unique_ptr<TSkStract> stract;
    QStringList actions;
};

// Works for null as well, since qobject_cast passes null through. A control that was not built
// thus shows up as a failed comparison with "(no action)" rather than as a crash.
QString action(QWidget* w)
{
    auto* a = qobject_cast<TSkActionControl*>(w);
    return a ? a->Action : QStringLiteral("(no action)");
}

// Readers of what a key sets, by a short name used in the table below.
using Reader = std::function<QVariant(QWidget*)>;
// Built once and shared by all rows. The readers that use property() work on any widget and give
// an invalid QVariant where there is no such property. Those that cast to one class use the result
// unchecked, so a row must pair them with a type of that class: "group" needs an sp_button,
// "cutLength" a label.
const QHash<QString, Reader>& readers()
{
    static const QHash<QString, Reader> table = {
        {u"text"_s, [](QWidget* w) { return w->property("text"); }},
        {u"hint"_s, [](QWidget* w) { return QVariant(w->toolTip()); }},
        {u"action"_s, [](QWidget* w) { return QVariant(action(w)); }},
        {u"checked"_s, [](QWidget* w) { return w->property("checked"); }},
        {u"value"_s, [](QWidget* w) { return w->property("value"); }},
        {u"transparent"_s, [](QWidget* w) { return w->property("transparent"); }},
        {u"theme"_s, [](QWidget* w) { return w->property("theme"); }},
        {u"visible"_s, [](QWidget* w) { return QVariant(!w->isHidden()); }},
        {u"minWidth"_s, [](QWidget* w) { return QVariant(w->minimumWidth()); }},
        {u"maxWidth"_s, [](QWidget* w) { return QVariant(w->maximumWidth()); }},
        {u"minHeight"_s, [](QWidget* w) { return QVariant(w->minimumHeight()); }},
        {u"fontSize"_s, [](QWidget* w) { return QVariant(w->font().pointSize()); }},
        {u"bold"_s, [](QWidget* w) { return QVariant(w->font().bold()); }},
        {u"buttonTextColor"_s,
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::ButtonText).name()); }},
        {u"textColor"_s,
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::WindowText).name()); }},
        {u"background"_s,
         [](QWidget* w) { return QVariant(w->palette().color(QPalette::Window).name()); }},
        {u"alignment"_s,
         [](QWidget* w) {
             // Only the horizontal bits are kept, so a vertical flag the label may also carry does
             // not disturb the comparison with Qt::AlignRight or Qt::AlignHCenter.
             return QVariant(
                 int(w->property("alignment").value<Qt::Alignment>() & Qt::AlignHorizontal_Mask));
         }},
        {u"wordWrap"_s, [](QWidget* w) { return w->property("wordWrap"); }},
        {u"hintDown"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->HintDown); }},
        {u"hintUp"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->HintUp); }},
        {u"downState"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->DownState); }},
        {u"group"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkSpeedButton*>(w)->Group()); }},
        {u"cutLength"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkLabel*>(w)->CutLength); }},
        {u"cursor"_s, [](QWidget* w) { return QVariant(int(w->cursor().shape())); }},
        {u"onlyNumber"_s,
         [](QWidget* w) { return QVariant(qobject_cast<TSkEditBox*>(w)->OnlyNumber); }},
        {u"minimum"_s, [](QWidget* w) { return QVariant(qobject_cast<TSkSpinEdit*>(w)->Minimum); }},
        {u"maximum"_s, [](QWidget* w) { return QVariant(qobject_cast<TSkSpinEdit*>(w)->Maximum); }},
        {u"enableControls"_s,
         [](QWidget* w) {
             // Joined with commas although the key separates with semicolons, so an expected text
             // of "a,b" proves that the list was really split.
             return QVariant(qobject_cast<TSkCheckBox*>(w)->EnableControls.join(QLatin1Char(',')));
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
    // A QVariant lets texts, numbers and flags share one column. An invalid one stands for a
    // property the control must not have.
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char* name, const QString& type, const QString& keys, const QString& reader,
                  const QVariant& expected) {
        QTest::newRow(name) << type << keys << reader << expected;
    };
    row("button caption", u"Button"_s, u"caption=Старт"_s, u"text"_s, u"Старт"_s);
    row("button hint", u"button"_s, u"hint=Начать заново"_s, u"hint"_s, u"Начать заново"_s);
    row("button action", u"button"_s, u"action=new_game*1"_s, u"action"_s, u"new_game*1"_s);
    row("button transparent by default", u"button"_s, u""_s, u"transparent"_s, true);
    row("button not transparent", u"button"_s, u"transparent=0"_s, u"transparent"_s, false);
    row("button theme object", u"button"_s, u"skin=big"_s, u"theme"_s, u"big"_s);
    // The parts of a font value are name, size, colour and style, so "*18**b" leaves the name and
    // the colour empty and sets size 18 and bold.
    row("button font size and style", u"button"_s, u"font=*18**b"_s, u"fontSize"_s, 18);
    // Two empty parts come before the colour. ParseColor turns "#FF0000" into "$0000FF", whose low
    // byte is red, so the colour name read back is "#ff0000" again; exchanged red and blue would
    // give "#0000ff".
    row("button font colour", u"button"_s, u"font=**#FF0000"_s, u"buttonTextColor"_s, u"#ff0000"_s);
    row("sp_button caption", u"sp_button"_s, u"caption=Далее"_s, u"text"_s, u"Далее"_s);
    row("sp_button hint_down", u"sp_button"_s, u"hint_down=Скрыть"_s, u"hintDown"_s, u"Скрыть"_s);
    row("sp_button hint_up", u"sp_button"_s, u"hint_up=Показать"_s, u"hintUp"_s, u"Показать"_s);
    row("sp_button down alone", u"sp_button"_s, u"down=true"_s, u"downState"_s, true);
    // "yes" is none of the words for true or false, so it leaves the button up and reports no
    // error either.
    row("sp_button down no boolean", u"sp_button"_s, u"down=yes"_s, u"checked"_s, false);
    row("sp_button group", u"sp_button"_s, u"group=2"_s, u"group"_s, 2);
    row("sp_button skin file part ignored", u"sp_button"_s, u"skin=round*none.txt"_s, u"theme"_s,
        u"round"_s);
    // The object itself is 120 wide, so the limits are read from the widget's own minimum and
    // maximum and not from its size.
    row("panel min_width", u"panel"_s, u"min_width=50"_s, u"minWidth"_s, 50);
    // Taken literally, 0 would squeeze the panel to nothing; QWIDGETSIZE_MAX is Qt's value for a
    // width without a limit.
    row("panel max_width 0 is no limit", u"panel"_s, u"max_width=0"_s, u"maxWidth"_s,
        QWIDGETSIZE_MAX);
    row("panel min_height", u"panel"_s, u"min_height=20"_s, u"minHeight"_s, 20);
    row("panel action", u"panel"_s, u"action=open"_s, u"action"_s, u"open"_s);
    row("parent_panel colour", u"parent_panel"_s, u"color=#00FF00"_s, u"background"_s,
        u"#00ff00"_s);
    // The expected value is an invalid QVariant: keys() then demands that the panel has no "theme"
    // property at all, which is stricter than an empty one.
    row("parent_panel not themed", u"parent_panel"_s, u""_s, u"theme"_s, QVariant());
    row("label caption", u"label"_s, u"caption=Ответ"_s, u"text"_s, u"Ответ"_s);
    row("label cut_length", u"label"_s, u"cut_length=true"_s, u"cutLength"_s, true);
    row("label url cursor", u"label"_s, u"url=1"_s, u"cursor"_s, int(Qt::PointingHandCursor));
    row("label text_align", u"label"_s, u"text_align=Right"_s, u"alignment"_s, int(Qt::AlignRight));
    // An unknown word falls back to the centre, as in ParseTextAlign, without an error.
    row("label text_align other", u"label"_s, u"text_align=middle"_s, u"alignment"_s,
        int(Qt::AlignHCenter));
    row("label word_wrap", u"label"_s, u"word_wrap=true"_s, u"wordWrap"_s, true);
    row("label font colour", u"label"_s, u"font=Arial*12*#0000FF"_s, u"textColor"_s, u"#0000ff"_s);
    row("split theme", u"split"_s, u"skin=thin"_s, u"theme"_s, u"thin"_s);
    row("track_bar starts at 0", u"track_bar"_s, u"hint=Громкость"_s, u"value"_s, 0);
    row("track_bar hint", u"track_bar"_s, u"hint=Громкость"_s, u"hint"_s, u"Громкость"_s);
    row("progress_bar hint", u"progress_bar"_s, u"hint=Готово"_s, u"hint"_s, u"Готово"_s);
    // Without a caption key a check box shows its object's name, here "x"; the r_button row
    // further down expects an empty text in the same case.
    row("check_box caption is the name", u"check_box"_s, u""_s, u"text"_s, u"x"_s);
    row("check_box caption", u"check_box"_s, u"caption=Звук"_s, u"text"_s, u"Звук"_s);
    row("check_box check", u"check_box"_s, u"check=TRUE"_s, u"checked"_s, true);
    // The names are stored in lower case, so "A;b" comes back as "a,b".
    row("check_box enable_control", u"check_box"_s, u"enable_control=A;b"_s, u"enableControls"_s,
        u"a,b"_s);
    row("r_button no caption", u"r_button"_s, u""_s, u"text"_s, u""_s);
    // The line break puts two keys into one row; the text is pasted into the object's section
    // unchanged.
    row("r_button check", u"r_button"_s, u"caption=Да\ncheck=1"_s, u"checked"_s, true);
    row("edit_box only_number", u"edit_box"_s, u"only_number=true"_s, u"onlyNumber"_s, true);
    row("edit_box text cleared", u"edit_box"_s, u""_s, u"text"_s, u""_s);
    row("edit_box action", u"edit_box"_s, u"action=answer"_s, u"action"_s, u"answer"_s);
    // The minimum lies above the starting value and pulls it up to 3.
    row("spin_edit min above value", u"spin_edit"_s, u"min=3"_s, u"value"_s, 3.0);
    row("spin_edit max", u"spin_edit"_s, u"max=50"_s, u"maximum"_s, 50.0);
    row("spin_edit min", u"spin_edit"_s, u"min=3"_s, u"minimum"_s, 3.0);
    row("spin_edit action", u"spin_edit"_s, u"action=size*insert"_s, u"action"_s, u"size*insert"_s);
}

void TestSkControlTypes::keys()
{
    QFETCH(QString, type);
    QFETCH(QString, keys);
    QFETCH(QString, reader);
    QFETCH(QVariant, expected);
    // The row's keys come last, after the type, the parent and the size.
    Screen screen(u"[x]\ntype="_s + type + u"\nmaster=form\nwidth=120\nheight=30\n"_s + keys +
                  u"\n"_s);
    // Checked first, so a key that was reported as faulty fails here and not as a puzzling value
    // further down.
    QCOMPARE(screen.errors(), QStringList());
    QWidget* x = screen.stract->FindControl(u"x"_s);
    QVERIFY(x);
    // Guards against a misspelled reader name in the table: value() would return an empty
    // std::function, and calling that throws.
    QVERIFY(readers().contains(reader));
    const QVariant actual = readers().value(reader)(x);
    // Both sides are compared as text, so a number matches whether it is held as an int or a
    // double: 3 and 3.0 both give "3".
    if (expected.isValid())
        QCOMPARE(actual.toString(), expected.toString());
    else
        QVERIFY(!actual.isValid());
}

void TestSkControlTypes::badValuesAreReported_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keys");
    QTest::newRow("group no integer") << u"sp_button"_s << u"group=first"_s;
    QTest::newRow("min_width no integer") << u"panel"_s << u"min_width=wide"_s;
    // ParseColor takes a text without "#" or "$" as hexadecimal digits, which "green" is not.
    QTest::newRow("colour no colour") << u"parent_panel"_s << u"color=green"_s;
    QTest::newRow("font size no integer") << u"label"_s << u"font=Arial*big"_s;
    // "1e3" would be a valid floating point number, but the limit accepts whole numbers only.
    QTest::newRow("max no integer") << u"spin_edit"_s << u"max=1e3"_s;
    QTest::newRow("glyph missing") << u"sp_button"_s << u"bmp=no_such_glyph.bmp"_s;
}

void TestSkControlTypes::badValuesAreReported()
{
    QFETCH(QString, type);
    QFETCH(QString, keys);
    // The faulty key is reported; the object's later keys and the next object still come.
    Screen screen(u"[x]\ntype="_s + type + u"\nmaster=form\n"_s + keys +
                  u"\naction=after\n[y]\ntype=button\nmaster=form\ncaption=next\n"_s);
    QCOMPARE(screen.errors().size(), 1);
    QCOMPARE(action(screen.stract->FindControl(u"x"_s)), QStringLiteral("after"));
    QVERIFY(screen.get<TSkButton>(u"y"_s));
}

void TestSkControlTypes::speedButtonGroupAndMenu()
{
    // Keys act in file order, so b2 goes down after b1 and releases it. The section of m1 comes
    // after the button that names it, so the menu has to be found although it is defined later.
    Screen screen(u"[b1]\ntype=sp_button\nmaster=form\ngroup=1\ndown=true\n"
                  "[b2]\ntype=sp_button\nmaster=form\ngroup=1\ndown=true\nmenu=m1\n"
                  "[b3]\ntype=sp_button\nmaster=form\ngroup=2\ndown=true\n"
                  "[m1]\ntype=pop_menu\ncaption=Один;Два\naction=one;two\n"_s);
    QCOMPARE(screen.errors(), QStringList());
    auto* b1 = screen.get<TSkSpeedButton>(u"b1"_s);
    auto* b2 = screen.get<TSkSpeedButton>(u"b2"_s);
    auto* b3 = screen.get<TSkSpeedButton>(u"b3"_s);
    QVERIFY(b1 && b2 && b3);
    QVERIFY(!b1->isChecked()); // released by b2 of its group
    QVERIFY(b2->isChecked());
    QVERIFY(b3->isChecked());
    QCOMPARE(b2->menu(), screen.stract->GetPopMenu(u"m1"_s));
    // With MenuButtonPopup only the arrow part opens the menu, so the button keeps its ordinary
    // click.
    QCOMPARE(b2->popupMode(), QToolButton::MenuButtonPopup);
}

void TestSkControlTypes::minLinkNamesAnEarlierBox()
{
    // There are three outcomes. "TO" finds the box "to" regardless of case; "anytext" exists but
    // is not a number box, so no link is made and nothing is reported; "nobody" does not exist and
    // gives the single error.
    Screen screen(u"[to]\ntype=edit_box\nmaster=form\nonly_number=true\n"
                  "[anytext]\ntype=edit_box\nmaster=form\n"
                  "[from]\ntype=edit_box\nmaster=form\nonly_number=true\nmin_link=TO\n"
                  "[loose]\ntype=edit_box\nmaster=form\nonly_number=true\nmin_link=anytext\n"
                  "[lost]\ntype=edit_box\nmaster=form\nmin_link=nobody\n"_s);
    QCOMPARE(screen.get<TSkEditBox>(u"from"_s)->MinLink.data(), screen.get<TSkEditBox>(u"to"_s));
    QVERIFY(!screen.get<TSkEditBox>(u"loose"_s)->MinLink);
    QVERIFY(!screen.get<TSkEditBox>(u"lost"_s)->MinLink);
    QCOMPARE(screen.errors().size(), 1);
    QVERIFY(screen.errors().first().endsWith(u"GetComponent. Не найден контрол: nobody"_s));
}

void TestSkControlTypes::actions_data()
{
    // What the user does to object "x", and the command that reaches the screen.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("button click") << u"type=button\naction=task1"_s << u"click"_s
                                  << QStringList{u"task1"_s};
    QTest::newRow("speed button click")
        << u"type=sp_button\naction=go*2"_s << u"click"_s << QStringList{u"go*2"_s};
    QTest::newRow("panel double click")
        << u"type=panel\naction=open"_s << u"double"_s << QStringList{u"open"_s};
    QTest::newRow("parent panel double click")
        << u"type=parent_panel\naction=open"_s << u"double"_s << QStringList{u"open"_s};
    QTest::newRow("label click") << u"type=label\naction=hint*1"_s << u"click"_s
                                 << QStringList{u"hint*1"_s};
    // A check box appends its new state even to a plain action: "mark" arrives as "mark*1".
    QTest::newRow("check box checked")
        << u"type=check_box\naction=mark"_s << u"click"_s << QStringList{u"mark*1"_s};
    // The word "insert" marks the place of the value, so clearing the box turns "set*insert*x"
    // into "set*0*x" and nothing is added at the end.
    QTest::newRow("check box unchecked") << u"type=check_box\naction=set*insert*x\ncheck=true"_s
                                         << u"click"_s << QStringList{u"set*0*x"_s};
    QTest::newRow("edit box Enter")
        << u"type=edit_box\naction=answer"_s << u"enter"_s << QStringList{u"answer"_s};
    QTest::newRow("edit box other key")
        << u"type=edit_box\naction=answer"_s << u"key"_s << QStringList{};
    QTest::newRow("spin edit change")
        << u"type=spin_edit\naction=n*insert"_s << u"spin5"_s << QStringList{u"n*5"_s};
    // Unlike a check box, a spin edit sends an action without "insert" as it stands, leaving out
    // the value.
    QTest::newRow("spin edit plain action")
        << u"type=spin_edit\naction=n"_s << u"spin5"_s << QStringList{u"n"_s};
    // Limits set by the keys raise nothing while the screen is built.
    QTest::newRow("spin edit keys raise nothing")
        << u"type=spin_edit\naction=n\nmin=3\nmax=2"_s << u"none"_s << QStringList{};
}

void TestSkControlTypes::actions()
{
    QFETCH(QString, section);
    QFETCH(QString, gesture);
    QFETCH(QStringList, expected);
    // The fixed keys come first and the row's section after them, so the order of type and size
    // keys in a section must not matter.
    Screen screen(u"[x]\nmaster=form\nleft=10\ntop=20\nwidth=80\nheight=30\n"_s + section +
                  u"\n"_s);
    QWidget* x = screen.stract->FindControl(u"x"_s);
    QVERIFY(x);
    // Left of the middle, where a check box has its box.
    const QPoint centre(6, x->height() / 2);
    // The gesture "none" matches no branch, so that row sees only what the build itself raised.
    if (gesture == u"click"_s) {
        QTest::mouseClick(x, Qt::LeftButton, {}, centre);
    } else if (gesture == u"double"_s) {
        QTest::mouseDClick(x, Qt::LeftButton, {}, centre);
    } else if (gesture == u"enter"_s) {
        QTest::keyClick(x, Qt::Key_Return);
    } else if (gesture == u"key"_s) {
        QTest::keyClick(x, Qt::Key_A);
    } else if (gesture == u"spin5"_s) {
        // Set through the control and not by typing; 5 differs from the starting value, so a
        // change is raised.
        qobject_cast<TSkSpinEdit*>(x)->setValue(5);
    }
    QCOMPARE(screen.actions, expected);
}

void TestSkControlTypes::enableControlOnClick()
{
    // The box starts checked, so the click clears it and must disable the controls named. "nobody"
    // stands in the middle of the list to show that a missing name does not stop the rest, and
    // "Level" that case is ignored. Both targets are defined after the box.
    Screen screen(u"[sound]\ntype=check_box\nmaster=form\ncheck=true\naction=sound\n"
                  "enable_control=volume;nobody;Level\n"
                  "[volume]\ntype=track_bar\nmaster=form\n"
                  "[level]\ntype=spin_edit\nmaster=form\n"_s);
    auto* box = screen.get<TSkCheckBox>(u"sound"_s);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!box->isChecked());
    QVERIFY(!screen.stract->FindControl(u"volume"_s)->isEnabled());
    QVERIFY(!screen.stract->FindControl(u"level"_s)->isEnabled()); // after the missing name
    QCOMPARE(screen.errors().size(), 1);
    QVERIFY(screen.errors().first().endsWith(u"Проверте параметр enable_control для чекьокса "
                                             "sound"_s));
    QCOMPARE(screen.actions, QStringList{u"sound*0"_s});
}

void TestSkControlTypes::parentPanelKeepsItsShare()
{
    // Both widths are 30% of 400, which is 120, and 50% of 300 is a height of 150. After the
    // resize to 800 by 600 the parent panel takes its share again, 240 by 300, while the plain
    // panel keeps the pixels computed at the build.
    Screen screen(u"[pp]\ntype=parent_panel\nmaster=form\nwidth=30%\nheight=50%\n"
                  "[p]\ntype=panel\nmaster=form\nwidth=30%\n"_s,
                  QSize(400, 300));
    auto* pp = screen.get<TParentPanel>(u"pp"_s);
    auto* p = screen.get<TSkPanel>(u"p"_s);
    QCOMPARE(pp->size(), QSize(120, 150));
    QCOMPARE(p->width(), 120);
    screen.form.resize(800, 600);
    QCOMPARE(pp->size(), QSize(240, 300));
    QCOMPARE(p->width(), 120); // a plain panel does not follow
}

void TestSkControlTypes::visibleExAndShowOrHideOfAlignedPanels()
{
    Screen screen(u"[a]\ntype=panel\nmaster=form\nalign=top\nheight=40\n"
                  "[b]\ntype=panel\nmaster=form\nalign=top\nheight=50\n"
                  "[c]\ntype=panel\nmaster=form\nalign=top\nheight=60\n"
                  "[later]\ntype=panel\nmaster=form\nleft=15\ntop=25\nvisible_ex=true\n"_s);
    auto* a = screen.get<TSkPanel>(u"a"_s);
    auto* b = screen.get<TSkPanel>(u"b"_s);
    auto* c = screen.get<TSkPanel>(u"c"_s);
    auto* later = screen.get<TSkPanel>(u"later"_s);
    // The panels are stacked in the order of the file, so c starts below 40 + 50 pixels.
    QCOMPARE(c->y(), 90);
    // "visible_ex" hides the panel, keeping the place it comes back to.
    QVERIFY(later->isHidden());
    // The same command shows a hidden panel and hides a shown one.
    screen.stract->RunAction(u"panel_show_or_hide*later"_s);
    QVERIFY(!later->isHidden());
    QCOMPARE(later->pos(), QPoint(15, 25));

    screen.stract->RunAction(u"panel_show_or_hide*b"_s);
    QVERIFY(b->isHidden());
    // c moves up into the gap, leaving only the 40 pixels of a above it.
    QCOMPARE(c->y(), 40);
    screen.stract->RunAction(u"panel_show_or_hide*a"_s); // the place b left changes meanwhile
    screen.stract->RunAction(u"panel_show_or_hide*b"_s);
    // With a hidden, b returns to the top edge and not to y = 40, where it was when it was hidden;
    // c follows at 50.
    QCOMPARE(b->y(), 0);
    QCOMPARE(c->y(), 50);
    screen.stract->RunAction(u"panel_show_or_hide*a"_s);
    // a must come back above b although b was shown first: the order of the file is restored, not
    // the order of showing.
    QCOMPARE(a->y(), 0);
    QCOMPARE(b->y(), 40);
    QCOMPARE(c->y(), 90);
}

void TestSkControlTypes::splitterResizesTheSiblingBefore_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<int>("expected"); // the width or height of the panel before the splitter
    QTest::newRow("left, to the right") << u"left"_s << QPoint(40, 0) << 140;
    QTest::newRow("left, to the left") << u"left"_s << QPoint(-30, 0) << 70;
    // 100 - 95 would leave 5 pixels, so the minimum of 30 applies.
    QTest::newRow("left, below the minimum") << u"left"_s << QPoint(-95, 0) << 30;
    // 400 wide: the other side keeps 30 pixels too.
    QTest::newRow("left, beyond the far side") << u"left"_s << QPoint(500, 0) << 367;
    // Against the right or bottom edge the sign turns round: dragging away from that edge makes
    // the panel larger, so -40 gives 140.
    QTest::newRow("right, to the left") << u"right"_s << QPoint(-40, 0) << 140;
    QTest::newRow("top, down") << u"top"_s << QPoint(0, 25) << 125;
    QTest::newRow("bottom, up") << u"bottom"_s << QPoint(0, -25) << 125;
}

void TestSkControlTypes::splitterResizesTheSiblingBefore()
{
    QFETCH(QString, align);
    QFETCH(QPoint, drag);
    QFETCH(int, expected);
    // The side panel is written before the splitter and shares its alignment, which makes it the
    // sibling to be resized. Both are given a width and a height because the alignment decides
    // which of the two counts.
    Screen screen(u"[side]\ntype=panel\nmaster=form\nalign="_s + align +
                      u"\nwidth=100\nheight=100\n"
                      "[split]\ntype=split\nmaster=form\nalign="_s +
                      align +
                      u"\nwidth=3\nheight=3\n"
                      "[rest]\ntype=panel\nmaster=form\nalign=client\n"_s,
                  QSize(400, 300));
    auto* side = screen.get<TSkPanel>(u"side"_s);
    auto* split = screen.get<TSkSplitter>(u"split"_s);
    auto* rest = screen.get<TSkPanel>(u"rest"_s);
    QVERIFY(side && split && rest);
    const bool across = align == u"left"_s || align == u"right"_s;
    const QPoint start = split->rect().center();
    QTest::mousePress(split, Qt::LeftButton, {}, start);
    // The move is built by hand so that it carries the pressed left button and a matching global
    // position, since the splitter itself may shift during the drag.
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
    // Returning true claims the key. Returning false leaves it to the label's own keys, which is
    // why the caption below still arrives.
    auto title = [&taken](TSkStract&, QWidget* control, const QString& key, const QString& v) {
        if (key != u"html_title"_s)
            return false;
        taken << control->objectName() + u"="_s + v;
        return true;
    };
    // A separate registry, because the installed one is already frozen. The keys have to be added
    // after the types are registered and before freeze().
    TSkRegistry registry;
    RegisterSkinControl(registry);
    registry.types().addKeys(u"label"_s, title);
    registry.freeze();
    // The key is written in capitals, while the handler compares with small letters: it is handed
    // the name in lower case.
    const QString label =
        u"[title]\ntype=label\nmaster=form\nHTML_TITLE=page\ncaption=Заголовок\n"_s;
    Screen screen(label, QSize(400, 300), &registry);
    QCOMPARE(taken, QStringList{u"title=page"_s});
    QCOMPARE(screen.get<TSkLabel>(u"title"_s)->text(), QStringLiteral("Заголовок"));

    // The added key belongs to that registry only, and a frozen one takes no more.
    Screen plain(label);
    QCOMPARE(taken, QStringList{u"title=page"_s});
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.types().addKeys(u"label"_s, title));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.commands().add(u"nil"_s, {}));
}

void TestSkControlTypes::takeOverClicks()
{
    // On a window dragged by its controls, one label is clicked by the screen itself.
    Screen screen(
        u"moving=1\n"
        "[num]\ntype=label\nmaster=form\naction=pick\ncaption=7\nwidth=40\n"
        "[other]\ntype=label\nmaster=form\naction=other\ncaption=8\ntop=40\nwidth=40\n"_s);
    auto* num = screen.get<TSkLabel>(u"num"_s);
    auto* other = screen.get<TSkLabel>(u"other"_s);
    QVERIFY(num && other);
    // Confirms the starting state: before the takeover a press on this label would drag the
    // window.
    QVERIFY(TSkForm::dragsWindow(num));

    screen.stract->TakeOverClicks(num);
    int own = 0;
    // Connected by the test itself, so own counts the clicks the label still reports once the
    // builder no longer turns them into its action.
    QObject::connect(num, &TSkLabel::clicked, [&own] { ++own; });
    QTest::mouseClick(num, Qt::LeftButton, {}, num->rect().center());
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    QCOMPARE(own, 1);
    // "pick" is missing and "other" is present: the takeover cuts off the action of that one label
    // only.
    QCOMPARE(screen.actions, QStringList{u"other"_s});
    QVERIFY(!TSkForm::dragsWindow(num));
    QVERIFY(TSkForm::dragsWindow(other));

    // It stays one of the screen's objects, and leaves the lists when it goes.
    QCOMPARE(screen.stract->FindControl(u"num"_s), num);
    // Deleted while the builder is still alive, to prove that a later search finds nothing instead
    // of a pointer to a destroyed label.
    delete num;
    QVERIFY(!screen.stract->FindControl(u"num"_s));
}

// Registers, freezes and installs the builder's types before the test object is created, so a
// Screen without a registry of its own can build them.
SK_TEST_MAIN(TestSkControlTypes)
#include "tst_skcontroltypes.moc"

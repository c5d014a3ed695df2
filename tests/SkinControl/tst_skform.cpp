// The window: its keys, the form section's keys, skins, modal showing.
#include "ScreenFixture.h"
#include "skLayout.h"
#include "skScreenScale.h"
#include "skSkin.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;

// Builds windows from structure texts and drives them with real key and mouse events, then
// compares what the window did with what was expected. Commands run by the window are collected in
// the Screen's actions, started programs in the platform's shell and messages in its dialogs. Each
// test makes its own ScopedPlatform before its Screens, so the platform outlives them. Effects,
// the screen area and the scale are held outside the single window, which is why two small guards
// set them for a test and put them back even when a check leaves the test early.
class TestSkForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void hotKeyPages();
    void hotKeyOnceUnderOtherWindows();
    void formKeys();
    void skins();
    void ownColoursOutlastThemes_data();
    void ownColoursOutlastThemes();
    void helpButton();
    void anchorsKept_data();
    void anchorsKept();
    void modal();
    void showEffects_data();
    void showEffects();
    void effectEndsWithTheWindow();
    void systemMenu_data();
    void systemMenu();
    void movedWithoutWindowManager_data();
    void movedWithoutWindowManager();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void scaleSharedByDialogs();
    void dialogOverItsWindow();
};

namespace {

QMenu* shownMenu()
{
    QCoreApplication::processEvents(); // a right click's menu comes once the press is handled
    // Null when no popup is open or when the popup is not a menu, so callers check the result
    // before using it.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Leaves out hidden actions and separators, so the expected lists hold just the texts a user would
// see.
QStringList visibleTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    return texts;
}

// Activates the first item with this text. The menu must not be null.
void trigger(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            // Closed before the action runs, as a click would do it; the popup is then out of the
            // way of whatever the action opens, closes or moves.
            menu->close();
            action->trigger();
            return;
        }
    // QFAIL returns from this helper alone: the test is marked as failed, but the caller goes on.
    QFAIL(qPrintable(u"no item "_s + text));
}

// Effects decided by the test, given back afterwards.
struct EffectsWanted
{
    explicit EffectsWanted(bool wanted) { TSkForm::setEffectsWanted(wanted); }
    // An empty optional hands the decision back to the form. The setting is static, so without
    // this it would carry over into later tests.
    ~EffectsWanted() { TSkForm::setEffectsWanted(std::nullopt); }
};

// Makes forms fit themselves into a given area instead of the real screen. Declare it before the
// Screen, so that the window is gone when the area is given back.
struct ScreenArea
{
    explicit ScreenArea(const QRect& area) { TSkForm::setScreenArea(area); }
    ~ScreenArea()
    {
        TSkForm::setScreenArea(std::nullopt);
        // The factor belongs to the screen, not to a window, so a test that shrank its window
        // would otherwise leave the next one drawn small.
        sk::scale::setFactor(QGuiApplication::primaryScreen(), 1.0);
    }
};

} // namespace

void TestSkForm::keys_data()
{
    QTest::addColumn<QString>("formKeys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("driveKind");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("shell"); // "start" / "open" / ""
    const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("esc without esc_close")
        << u""_s << int(Qt::Key_Escape) << 0 << 0 << false << u""_s;
    QTest::newRow("esc with esc_close")
        << u"esc_close=true\n"_s << int(Qt::Key_Escape) << 0 << 0 << true << u""_s;
    QTest::newRow("esc in dialog mode")
        << u"dialog=true\n"_s << int(Qt::Key_Escape) << 0 << 0 << true << u""_s;
    QTest::newRow("ctrl+alt+q restarts")
        << u""_s << int(Qt::Key_Q) << ctrlAlt << 0 << false << u"start"_s;
    // The modifiers have to match exactly; one more key held down means that this is not the
    // shortcut.
    QTest::newRow("ctrl+alt+shift+q does not")
        << u""_s << int(Qt::Key_Q) << int(ctrlAlt | Qt::ShiftModifier) << 0 << false << u""_s;
    // The desktop's own application for the file, not an editor from the environment.
    QTest::newRow("ctrl+alt+e opens the structure file")
        << u""_s << int(Qt::Key_E) << ctrlAlt << 0 << false << u"open"_s;
    // The same key as the row above with a different drive kind: the structure file is not opened.
    QTest::newRow("not from a cd") << u""_s << int(Qt::Key_E) << ctrlAlt << 1 << false << u""_s;
}

void TestSkForm::keys()
{
    QFETCH(QString, formKeys);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, driveKind);
    QFETCH(bool, closed);
    QFETCH(QString, shell);
    ScopedPlatform p;
    p.system.setDriveKind(driveKind);
    Screen s(p, u"[f]\ntype=form\n"_s + formKeys + u"[e]\ntype=edit_box\n"_s);
    s.build().show();
    // Focus goes to an edit box, which handles keys itself, to show that the form's shortcuts work
    // from inside a control.
    s.w(u"e"_s)->setFocus();
    // The form sees the key first, whichever control has the focus.
    QTest::keyClick(s.w(u"e"_s), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!s.form->isVisible(), closed);
    QStringList calls;
    for (const auto& c : p.shell.calls())
        calls << (c.kind == RecordingShell::Kind::Start  ? u"start"_s
                  : c.kind == RecordingShell::Kind::Edit ? u"edit"_s
                                                         : u"open"_s);
    // Joining the calls makes an unexpected second one fail the row as well as a missing one.
    QCOMPARE(calls.join(QLatin1Char(',')), shell);
    if (shell == u"start"_s) {
        // The restart left the event loop; run it once so later local loops work again.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    if (shell == u"open"_s)
        QVERIFY(p.shell.calls()[0].target.endsWith(u"struct_test.txt"_s));
}

void TestSkForm::hotKeyPages()
{
    // A hot key of page 1 is silent while page 0 shows; one added before any page fires always.
    ScopedPlatform p;
    Screen s(p, u"[f0]\ntype=form\n[f1]\ntype=form\n"
                "[k1]\ntype=hot_key\na=F3*one\nb=Ctrl+S*save\nc=Ctrl+S*second\n"_s);
    // Added before build, when the form has no page yet, so F4 is tied to none and fires on both.
    s.form->AddHotKey(u"F4*always"_s);
    s.build().show();
    s.form->pages()->setCurrentIndex(0);
    // Page 0 is showing at this moment, and F2 is silent on page 1 further down: a key added later
    // belongs to the page current at the time.
    s.form->AddHotKey(u"F2*zero"_s);
    s.form->pages()->setCurrentIndex(0);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(s.form.get(), k);
    s.form->pages()->setCurrentIndex(1);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(s.form.get(), k);
    QTest::keyClick(s.form.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(s.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    // Page 0 gives "zero" and "always" with F3 silent; page 1 gives "one" and "always" with F2
    // silent. Ctrl+S runs the first of its two entries, "save", and with Alt added it runs
    // nothing.
    QCOMPARE(s.actions, (QStringList{u"zero"_s, u"always"_s, u"one"_s, u"always"_s, u"save"_s}));
}

void TestSkForm::hotKeyOnceUnderOtherWindows()
{
    // A hot key whose action runs another window (its own keys pressed and released there)
    // still fires once while the press travels on from the control to the form.
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\n[k]\ntype=hot_key\na=F5*open\n[pn]\ntype=panel\n"_s);
    s.build().show();
    QWidget other;
    other.show();
    // Stands in for an action that opens a window: the release of Escape reaches another widget
    // while the F5 press is still being handled. A guard against firing twice must not be cleared
    // by that foreign release.
    s.stract->setOnAction([&](RHelpAction& a) {
        s.actions << a.Command;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&other, &release);
    });
    QWidget* panel = s.w(u"pn"_s);
    // A plain panel takes no focus by default. With it the press starts at the panel, is not used
    // there and travels on to the form, so the form meets the same press twice.
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_F5);
    QCOMPARE(s.actions, QStringList{u"open"_s});
}

void TestSkForm::formKeys()
{
    ScopedPlatform p;
    // Written before the build, since the form's const key loads the file then.
    Screen::Write(p, u"consts.txt"_s, u"lb_ok=Верно\r\ncolor_ok=#00FF00\r\n"_s);
    Screen s(
        p,
        u"[f]\ntype=form\ncaption=Окно\nconst=consts.txt\nmessage_font=DejaVu Sans*14*#FF0000*b\n"
        "but_max=max1;max2*norm1\nbut_max=max3*\nvisible=yes\nwidth=320\nheight=200\n"
        "action=started\nhelp_id=intro\nsize=false\n"
        "[max1]\ntype=sp_button\n[norm1]\ntype=sp_button\n"_s);
    s.build();
    QCOMPARE(s.form->windowTitle(), u"Окно"_s);
    // Constants are found whatever their letter case: the file says lb_ok.
    QCOMPARE(s.form->Const(u"LB_OK"_s), u"Верно"_s);
    QCOMPARE(s.form->messageFont().pointSize(), 14);
    QVERIFY(s.form->messageFont().bold());
    QCOMPARE(s.form->messageFontColor(), QColor(255, 0, 0));
    // Names before the star belong to the maximised state, names after it to the normal one, and a
    // second but_max adds to the first. So "max1;max2" and "max3" become "max1;max2;max3;", while
    // "norm1" and an empty part become "norm1;;".
    QCOMPARE(s.form->maxStateButtons(), u"max1;max2;max3;"_s);
    QCOMPARE(s.form->normalStateButtons(), u"norm1;;"_s);
    QCOMPARE(s.form->size(), QSize(320, 200));
    QCOMPARE(s.stract->helpId(), u"intro"_s);
    QVERIFY(!s.form->Sizeable());
    // The form's own action runs once, during the build, without the window having been shown.
    QCOMPARE(s.actions, QStringList{u"started"_s});
    // Not maximised: the normal-state buttons show; unknown names pass silently.
    QVERIFY(s.w(u"max1"_s)->isHidden());
    QVERIFY(!s.w(u"norm1"_s)->isHidden());
    // Swaps the two groups. max2 and max3 have no section in the text, and the missing controls
    // raise no message.
    s.stract->SetMaxState(true);
    QVERIFY(!s.w(u"max1"_s)->isHidden());
    QVERIFY(s.w(u"norm1"_s)->isHidden());
    QVERIFY(p.dialogs.texts().isEmpty());
    QVERIFY(!s.form->isVisible()); // "visible" never shows a window being built
}

void TestSkForm::skins()
{
    ScopedPlatform p;
    Screen::Write(p, u"blue.qss"_s, u"QPushButton[theme=\"big\"] { min-height: 40px; }"_s);
    // For a control the theme comes before the star and the file after it. Button b names the file
    // with another folder and letter case and leaves the theme out.
    Screen s(p, u"[f]\ntype=form\n[a]\ntype=button\nskin=big*blue.qss\n"
                "[b]\ntype=button\nskin=*other/BLUE.qss\n[c]\ntype=button\n"_s);
    s.build();
    // Both buttons share one skin, because files are compared by name without folder or case.
    QCOMPARE(s.stract->skins()->Count(), 1);
    QCOMPARE(s.w(u"a"_s)->styleSheet(), s.w(u"b"_s)->styleSheet());
    QVERIFY(!s.w(u"a"_s)->styleSheet().isEmpty());
    QCOMPARE(s.w(u"a"_s)->property("theme").toString(), u"big"_s);
    // An empty theme part becomes "default"; the rule in the file asks for "big", so the property
    // decides whether it applies.
    QCOMPARE(s.w(u"b"_s)->property("theme").toString(), u"default"_s);
    QVERIFY(s.w(u"c"_s)->styleSheet().isEmpty());
    TSkSkin skin(nullptr);
    // AddSkin answers false for an empty name and for a file already known.
    QVERIFY(!skin.AddSkin(u""_s));
    QVERIFY(skin.AddSkin(u"x/Skin.qss"_s));
    QVERIFY(!skin.AddSkin(u"y/SKIN.QSS"_s));
    // Either kind of slash may separate the folder, and the entry keeps the path under which it
    // was first added.
    QCOMPARE(skin.GetSkin(u"z\\skin.qss"_s)->ThemeFile, u"x/Skin.qss"_s);
    QVERIFY(!skin.GetSkin(u"other.qss"_s));
}

void TestSkForm::ownColoursOutlastThemes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("font, then theme") << u"font=DejaVu Sans*20*#FF0000\nskin=box\n"_s;
    QTest::newRow("theme, then font") << u"skin=box\nfont=DejaVu Sans*20*#FF0000\n"_s;
    // Two themes in a row, so the colour has to survive a change of theme after one has already
    // been applied.
    QTest::newRow("font, theme, theme again")
        << u"font=DejaVu Sans*20*#FF0000\nskin=box\nskin=other\n"_s;
}

void TestSkForm::ownColoursOutlastThemes()
{
    // A rule that paints the background makes the style keep the palette the label had at its
    // first polish; a later theme must not take the structure file's colour away with it.
    QFETCH(QString, keys);
    ScopedPlatform p;
    Screen::Write(p, u"skin.qss"_s,
                  u"TSkLabel[theme=\"box\"], TSkLabel[theme=\"other\"] { background: #ffffff; }"_s);
    // The form names the file first and the theme second, and the label's skin key gives a theme
    // alone, which is looked up in the form's file.
    Screen s(p, u"[f]\ntype=form\nskin=skin.qss*default\n[l]\ntype=label\nleft=0\ntop=0\n"
                "width=80\nheight=30\ncaption=7\n"_s +
                    keys);
    // The palette is read after showing, because a widget gets its style sheet polish at the
    // latest when it is first shown.
    s.build().show();
    QCOMPARE(s.w(u"l"_s)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void TestSkForm::helpButton()
{
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nbut_help=need_help*file.html\n"_s);
    s.build().show();
    auto* button = s.form->HelpButtonWidget();
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(s.actions, QStringList{u"need_help*file.html"_s});
    // With the button switched off, a direct HelpClicked must do nothing either, so the number of
    // actions stays at 1.
    s.form->SetHelpButton(false);
    s.form->HelpClicked();
    QCOMPARE(s.actions.size(), 1);
}

void TestSkForm::anchorsKept_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("geometryOnly");
    QTest::addColumn<uint>("anchors");
    // The test gives the button left and right anchors beforehand. A full pass without an anchor
    // key leaves them alone, whereas a geometry-only pass clears them.
    QTest::newRow("no anchor key keeps the control's")
        << u"left=1\n"_s << false << uint(akLeft | akRight);
    QTest::newRow("geometry only without anchor: none") << u"left=1\n"_s << true << uint(akNone);
    // The four places stand for the sides and a star leaves one out. The key replaces the old set
    // instead of adding to it: the right anchor is gone.
    QTest::newRow("anchor key sets its own")
        << u"anchor=1 2 * *\n"_s << false << uint(akLeft | akTop);
}

void TestSkForm::anchorsKept()
{
    QFETCH(QString, keys);
    QFETCH(bool, geometryOnly);
    QFETCH(uint, anchors);
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\n[x]\ntype=none\n"_s + keys);
    s.build();
    // Lives on the stack but has a parent. It is declared after the Screen, so it is destroyed
    // first and leaves the page's children; in the other order the page would delete it too.
    QPushButton button(s.form->pages()->widget(0));
    sk::layout::setAnchors(&button, akLeft | akRight);
    s.stract->SetProperty(&button, u"x"_s, geometryOnly, u"button"_s);
    QCOMPARE(uint(sk::layout::anchors(&button)), anchors);
}

void TestSkForm::modal()
{
    // A modal form runs its own loop until closed and gives back its result.
    ScopedPlatform p;
    Screen::Write(p, u"dlg.txt"_s,
                  u"[d]\ntype=form\ncaption=Диалог\n[ok]\ntype=button\n"
                  "action=form_close*7\n"_s);
    Screen s(p, u"[f]\ntype=form\n"_s);
    s.build();
    QString seen;
    // Queued before the action, because form_show does not return while the dialog is open. The
    // timer fires inside the dialog's own loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TSkForm*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = dialog->windowTitle();
        // The click runs form_close, which ends that loop and lets RunAction below return.
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
    });
    s.stract->RunAction(u"form_show*dlg.txt"_s);
    // Also proves that the timer ran while the dialog was up, as the text would otherwise still be
    // empty.
    QCOMPARE(seen, u"Диалог"_s);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSkForm::showEffects_data()
{
    QTest::addColumn<QString>("effect");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("reported");
    QTest::newRow("none") << u""_s << true << u""_s << false;
    QTest::newRow("fade") << u"fade"_s << true << u"fade"_s << false;
    // Effect names are accepted in any letter case and reported in lower case.
    QTest::newRow("slide from the left") << u"Slide_Left"_s << true << u"slide_left"_s << false;
    QTest::newRow("slide from the bottom")
        << u"slide_bottom"_s << true << u"slide_bottom"_s << false;
    QTest::newRow("zoom") << u"zoom"_s << true << u"zoom"_s << false;
    QTest::newRow("unknown: a plain show, reported") << u"swirl"_s << true << u""_s << true;
    // A known effect that is not wanted gives a plain show without any message, unlike the unknown
    // name above.
    QTest::newRow("the desktop wants no motion") << u"fade"_s << false << u""_s << false;
}

void TestSkForm::showEffects()
{
    QFETCH(QString, effect);
    QFETCH(bool, wanted);
    QFETCH(QString, running);
    QFETCH(bool, reported);
    ScopedPlatform p;
    EffectsWanted effects(wanted);
    Screen s(p, u"[f]\ntype=form\neffect="_s + effect + u"\n[e]\ntype=edit_box\n"_s);
    s.build();
    // Checked before show: an unknown effect is reported while the form is being built.
    QCOMPARE(p.dialogs.texts().join(QLatin1Char('\n')).contains(u"swirl"_s), reported);
    s.show();
    QCOMPARE(s.form->runningEffect(), running);
    // Fade works through the window's opacity; the other effects have to leave it at 1.
    QCOMPARE(s.form->windowOpacity() < 1.0, running == u"fade"_s);
    // The child types at once, whatever plays over the window.
    auto* edit = qobject_cast<QLineEdit*>(s.w(u"e"_s));
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, u"12"_s);
    QCOMPARE(edit->text(), u"12"_s);
    // Waits for the effect to run out. The opacity must be back at 1 by then, and the widget that
    // carries the picture gets a wait of its own, so it need not vanish at the same instant.
    QTRY_VERIFY(s.form->runningEffect().isEmpty());
    QCOMPARE(s.form->windowOpacity(), 1.0);
    QTRY_VERIFY(!s.form->findChild<QWidget*>(u"_skShowEffect"_s));
}

void TestSkForm::effectEndsWithTheWindow()
{
    // Hidden or resized half way, a window is whole again: a picture taken of it later shows
    // neither a half-transparent window nor an old picture over its controls.
    ScopedPlatform p;
    EffectsWanted effects(true);
    for (const QString& kind : {u"fade"_s, u"zoom"_s}) {
        Screen s(p, u"[f]\ntype=form\neffect="_s + kind + u"\n"_s);
        s.build().show();
        QCOMPARE(s.form->runningEffect(), kind);
        s.form->hide();
        // Tested without waiting: hiding has to end the effect at once, not let it run out unseen.
        QVERIFY(s.form->runningEffect().isEmpty());
        QCOMPARE(s.form->windowOpacity(), 1.0);
        s.show();
        // An effect cut short does not use itself up; the next show plays it from the start.
        QCOMPARE(s.form->runningEffect(), kind);
        // Any change of size will do. A picture taken at the old size would no longer match the
        // window under it.
        s.form->resize(s.form->size() + QSize(10, 10));
        QVERIFY(s.form->runningEffect().isEmpty());
        QVERIFY(!s.form->findChild<QWidget*>(u"_skShowEffect"_s));
    }
    // Where nobody watches, nothing plays.
    TSkForm::setEffectsWanted(std::nullopt);
    QVERIFY(!TSkForm::effectsWanted());
}

void TestSkForm::systemMenu_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QStringList>("items");
    // Begins with "[m]", by which the test tells a whole section from extra form keys.
    const QString own = u"[m]\ntype=pop_menu\nmenu_system=true\ncaption=Один;Два\n"
                        u"action=one;two\n"_s;
    const QStringList defaults{u"Переместить"_s, u"Свернуть"_s, u"Закрыть"_s};
    QTest::newRow("right click on the header") << u""_s << false << defaults;
    QTest::newRow("alt+space") << u""_s << true << defaults;
    QTest::newRow("a dialog is not minimised")
        << u"dialog=true\n"_s << true << QStringList{u"Переместить"_s, u"Закрыть"_s};
    QTest::newRow("menu_system replaces it: right click")
        << own << false << QStringList{u"Один"_s, u"Два"_s};
    QTest::newRow("menu_system replaces it: alt+space")
        << own << true << QStringList{u"Один"_s, u"Два"_s};
}

void TestSkForm::systemMenu()
{
    QFETCH(QString, keys);
    QFETCH(bool, byKeyboard);
    QFETCH(QStringList, items);
    ScopedPlatform p;
    // Keys belong to the section above them, so form keys must follow directly under [f], while a
    // section of its own goes to the end. Put last, "dialog=true" would become a key of the edit
    // box.
    const bool section = keys.startsWith(u"[m]"_s);
    Screen s(p, u"[f]\ntype=form\nmoving=true\n"_s + (section ? QString() : keys) +
                    u"[header]\ntype=panel\nalign=top\nheight=40\n"
                    u"[e]\ntype=edit_box\ntop=60\n"_s +
                    (section ? keys : QString()));
    s.build().show();
    auto* edit = qobject_cast<QLineEdit*>(s.w(u"e"_s));
    edit->setFocus();
    // Sent to the edit box, which has the focus; the form must take the key before the box can
    // type a space.
    if (byKeyboard)
        QTest::keyClick(edit, Qt::Key_Space, Qt::AltModifier);
    else
        QTest::mouseClick(s.w(u"header"_s), Qt::RightButton, {}, QPoint(100, 20));
    QMenu* menu = shownMenu();
    QVERIFY(menu);
    QCOMPARE(visibleTexts(menu), items);
    QVERIFY(edit->text().isEmpty()); // Alt+Space typed nothing
    if (section) {
        // The second caption must run the second action, which shows that captions and actions are
        // paired by place.
        trigger(menu, u"Два"_s);
        QCOMPARE(s.actions, QStringList{u"two"_s});
    } else {
        trigger(menu, u"Закрыть"_s);
        QVERIFY(!s.form->isVisible());
    }
    // A right click on a control that does not drag the window opens nothing.
    s.show();
    QTest::mouseClick(edit, Qt::RightButton);
    // An edit box may bring up a context menu of its own, so a popup is accepted here as long as
    // it is not the window's menu.
    if (QMenu* other = shownMenu()) {
        QVERIFY(other != menu);
        other->close();
    }
}

void TestSkForm::movedWithoutWindowManager_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QStringList>("actions");
    // Derived from the platform's drag distance, so that the rows stay clearly beyond it, or one
    // pixel short of it, whatever its value.
    const int far = QApplication::startDragDistance() + 10;
    QTest::newRow("dragged by the header") << u"header"_s << far << true << QStringList();
    // A tap, a touch or a board's pen: pressed and released where it was.
    QTest::newRow("a tap moves nothing") << u"header"_s << 0 << false << QStringList();
    QTest::newRow("a tremble moves nothing")
        << u"header"_s << QApplication::startDragDistance() - 1 << false << QStringList();
    QTest::newRow("a plain label drags") << u"number"_s << far << true << QStringList();
    // The same movement that drags the window from a plain label counts as a click here, because
    // the label has an action.
    QTest::newRow("a label with an action is clicked")
        << u"link"_s << far << false << QStringList{u"go"_s};
    // A plain QWidget ignores presses, so they go on to the header beneath. The window must still
    // stay put, although the header itself would drag it.
    QTest::newRow("a control that lets presses through is clicked")
        << u"cells"_s << far << false << QStringList();
}

void TestSkForm::movedWithoutWindowManager()
{
    QFETCH(QString, control);
    QFETCH(int, distance);
    QFETCH(bool, moves);
    QFETCH(QStringList, actions);
    // The offscreen platform refuses the system move, as a bare X server does.
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nmoving=true\n[header]\ntype=panel\nalign=top\nheight=80\n"
                u"[number]\ntype=label\nmaster=header\nleft=100\ntop=10\nwidth=40\nheight=30\n"
                u"text=7\n[link]\ntype=label\nmaster=header\nleft=150\ntop=10\nwidth=60\n"
                u"height=30\ntext=Дальше\naction=go\n"_s);
    s.build().show();
    // A number table drawn in one widget: it takes no presses itself.
    auto* cells = new QWidget(s.w(u"header"_s));
    cells->setObjectName(u"cells"_s);
    // Starts at 220, to the right of the link, which ends at 150 + 60 = 210, so the press meets no
    // other control.
    cells->setGeometry(220, 10, 60, 30);
    cells->show();
    // A fixed start from which the positions expected below are counted.
    s.form->move(50, 60);
    QWidget* target = control == u"cells"_s ? cells : s.w(control);
    const QPoint press(10, 10);
    // Worked out once, before anything moves. The target travels with the window, so mapping again
    // later would give a different screen point.
    const QPoint from = target->mapToGlobal(press);
    QTest::mousePress(target, Qt::LeftButton, {}, press);
    QVERIFY(!s.form->InOwnMove()); // a press alone never moves
    // Built by hand in order to set the held button and the global position exactly; the move
    // follows the pointer on the screen.
    QMouseEvent drag(QEvent::MouseMove, QPointF(press + QPoint(distance, 0)),
                     QPointF(from + QPoint(distance, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drag);
    QCOMPARE(s.form->InOwnMove(), moves);
    if (moves) {
        QMouseEvent further(QEvent::MouseMove, QPointF(press + QPoint(30, 20)),
                            QPointF(from + QPoint(30, 20)), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &further);
        // The offset counts from the press, not from where the drag distance was passed: 50 + 30
        // and 60 + 20 give (80, 80).
        QCOMPARE(s.form->pos(), QPoint(80, 80));
    }
    // A release ends the move, or completes the click that runs the link's action.
    QTest::mouseRelease(target, Qt::LeftButton, {}, press + QPoint(distance, 0));
    QVERIFY(!s.form->InOwnMove());
    QCOMPARE(s.form->pos(), moves ? QPoint(80, 80) : QPoint(50, 60));
    // Nothing is left armed: the pointer moving after the release takes no window along.
    QMouseEvent hover(QEvent::MouseMove, QPointF(press + QPoint(40, 0)),
                      QPointF(from + QPoint(40, 0)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &hover);
    QVERIFY(!s.form->InOwnMove());
    QCOMPARE(s.actions, actions);
    // The keyboard part needs one run, and its numbers rely on the window standing at (80, 80), so
    // just the dragged header row goes on.
    if (control != u"header"_s || !moves)
        return;

    // "Move" from the system menu: the arrow keys move the window until Enter.
    s.form->ShowSystemMenu(s.form->pos());
    trigger(shownMenu(), u"Переместить"_s);
    // Waited for, since the move may begin after the menu has closed and events have been handled.
    QTRY_VERIFY(s.form->InOwnMove());
    QTest::keyClick(s.form.get(), Qt::Key_Right);
    QTest::keyClick(s.form.get(), Qt::Key_Down);
    QTest::keyClick(s.form.get(), Qt::Key_Return);
    QVERIFY(!s.form->InOwnMove());
    // One arrow press is a step of 10, so right and down lead from (80, 80) to (90, 90).
    QCOMPARE(s.form->pos(), QPoint(90, 90));
    // Enter ends the move and must not also act on the window. The arrow key after it finds no
    // move in progress and changes nothing.
    QVERIFY(s.form->isVisible());
    QTest::keyClick(s.form.get(), Qt::Key_Right);
    QCOMPARE(s.form->pos(), QPoint(90, 90));
}

void TestSkForm::fitsTheScreen_data()
{
    QTest::addColumn<QSize>("design");
    // The smaller of the two ratios to the 640x450 area. For 870x640 these are 640 / 870 = 0.736
    // and 450 / 640 = 0.703, so the height decides.
    QTest::addColumn<qreal>("scale");
    // 870x640 at QT_SCALE_FACTOR=2 on a 1280x900 screen.
    QTest::newRow("too large: drawn smaller as a whole") << QSize(870, 640) << 0.703;
    // Here the width decides: 640 / 700 = 0.914, while 450 / 300 is above 1.
    QTest::newRow("too wide") << QSize(700, 300) << 0.914;
    // Both ratios are above 1, but showing a window does not enlarge it, so the scale stays at 1.
    QTest::newRow("fits: as made") << QSize(600, 400) << 1.0;
}

void TestSkForm::fitsTheScreen()
{
    QFETCH(QSize, design);
    QFETCH(qreal, scale);
    ScopedPlatform p;
    const QRect area(0, 0, 640, 450);
    ScreenArea screen(area);
    // The button is placed 10 units from the right and bottom edges (100 + 10 and 30 + 10), so it
    // would be the first thing cut off if the window did not fit.
    Screen s(p, u"[f]\ntype=form\nsize=false\nwidth=%1\nheight=%2\n"
                u"[exit]\ntype=button\ncaption=Выход\nwidth=100\nheight=30\nleft=%3\ntop=%4\n"_s
                    .arg(design.width())
                    .arg(design.height())
                    .arg(design.width() - 110)
                    .arg(design.height() - 40));
    s.build();
    // Well outside the 640x450 area, so showing the window has to bring it back as well as shrink
    // it.
    s.form->move(900, 700);
    s.show();
    QVERIFY2(qAbs(s.form->Scale() - scale) < 0.005, qPrintable(QString::number(s.form->Scale())));
    // Everything keeps the size it was made for; the screen's pixels per unit change, so text
    // and frames are drawn anew at the smaller size, never stretched.
    QCOMPARE(s.form->size(), design);
    QCOMPARE(s.form->windowHandle()->devicePixelRatio(), s.form->Scale());
    QWidget* exit = s.w(u"exit"_s);
    QCOMPARE(exit->geometry(), QRect(design.width() - 110, design.height() - 40, 100, 30));
    // In the screen's pixels the whole window, its far corner's button too, is on the screen.
    const auto pixels = [scale = s.form->Scale()](const QRect& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    QVERIFY(QRectF(area).contains(pixels(s.form->frameGeometry())));
    QVERIFY(QRectF(area).contains(pixels(QRect(exit->mapToGlobal(QPoint()), exit->size()))));
    // Two pixels are allowed for rounding between units and pixels.
    QVERIFY(qAbs(pixels(s.form->geometry()).center().x() - area.center().x()) <= 2);
    // Fitting must not be done by scrolling the content.
    QVERIFY(!s.form->findChild<QScrollBar*>());
}

void TestSkForm::scaleSharedByDialogs()
{
    ScopedPlatform p;
    ScreenArea screen(QRect(0, 0, 640, 450));
    Screen big(p, u"[f]\ntype=form\nsize=false\nwidth=870\nheight=640\n"_s);
    big.build().show();
    QVERIFY(qAbs(big.form->Scale() - 0.703) < 0.005);
    // A small dialog over it is drawn at the same scale and leaves the window under it be.
    Screen dialog(p, u"[d]\ntype=form\nsize=false\nwidth=640\nheight=400\n"_s,
                  u"struct_dialog.txt"_s);
    dialog.build().show();
    // On its own the 640x400 dialog would fit the area at 1.0, yet it takes over 0.703 from the
    // window already showing.
    QCOMPARE(dialog.form->Scale(), big.form->Scale());
    QCOMPARE(big.form->size(), QSize(870, 640));
    dialog.form->close();
    // Shown alone, a window that fits is as made again.
    big.form->hide();
    Screen other(p, u"[o]\ntype=form\nsize=false\nwidth=600\nheight=400\n"_s,
                 u"struct_other.txt"_s);
    other.build().show();
    QCOMPARE(other.form->Scale(), 1.0);
    // Out of the way before the first window returns, so that the scale checked next comes from
    // FitInto alone.
    other.form->hide();

    // Filling a screen uses the same scale, upwards, proportions kept.
    big.form->show();
    big.form->FitInto(QRect(0, 0, 1280, 900), true);
    // 1280 / 870 = 1.471 and 900 / 640 = 1.406; the smaller one keeps the whole window inside. The
    // size in units stays 870x640.
    QVERIFY(qAbs(big.form->Scale() - 1.406) < 0.005);
    QCOMPARE(big.form->size(), QSize(870, 640));
}

void TestSkForm::dialogOverItsWindow()
{
    ScopedPlatform p;
    Screen menu(p, u"[f]\ntype=form\nsize=false\nwidth=870\nheight=640\n"_s);
    menu.build();
    // Moved away from where it would open, so that a dialog merely centred on the screen is
    // unlikely to pass.
    menu.form->move(40, 30);
    menu.show();
    menu.form->activateWindow();
    // The two Screens are built separately and nothing in the test links them, so the window has
    // to be the active one before the dialog opens over it.
    QVERIFY(QTest::qWaitForWindowActive(menu.form.get()));
    Screen dialog(p, u"[d]\ntype=form\ndialog=true\nwidth=460\nheight=250\n"_s,
                  u"struct_dialog.txt"_s);
    dialog.build().show();
    // Both centres are read after showing, so the test does not depend on where the first window
    // finally came to stand.
    QCOMPARE(dialog.form->geometry().center(), menu.form->geometry().center());
}

SK_TEST_MAIN(TestSkForm)
#include "tst_skform.moc"

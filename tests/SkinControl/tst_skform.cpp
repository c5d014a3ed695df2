// The window: its keys, the form section's keys, skins, modal showing.
#include "ScreenFixture.h"
#include "skLayout.h"
#include "skSkin.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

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
};

void TestSkForm::keys_data()
{
    QTest::addColumn<QString>("formKeys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("driveKind");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("shell"); // "start" / "edit" / ""
    const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("esc without esc_close") << "" << int(Qt::Key_Escape) << 0 << 0 << false << "";
    QTest::newRow("esc with esc_close") << "esc_close=true\n"
                                        << int(Qt::Key_Escape) << 0 << 0 << true << "";
    QTest::newRow("esc in dialog mode") << "dialog=true\n"
                                        << int(Qt::Key_Escape) << 0 << 0 << true << "";
    QTest::newRow("ctrl+alt+q restarts")
        << "" << int(Qt::Key_Q) << ctrlAlt << 0 << false << "start";
    QTest::newRow("ctrl+alt+shift+q does not")
        << "" << int(Qt::Key_Q) << int(ctrlAlt | Qt::ShiftModifier) << 0 << false << "";
    QTest::newRow("ctrl+alt+e edits") << "" << int(Qt::Key_E) << ctrlAlt << 0 << false << "edit";
    QTest::newRow("not from a cd") << "" << int(Qt::Key_E) << ctrlAlt << 1 << false << "";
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
    Screen s(p, "[f]\ntype=form\n" + formKeys + "[e]\ntype=edit_box\n");
    s.build().show();
    s.w("e")->setFocus();
    // The form sees the key first, whichever control has the focus.
    QTest::keyClick(s.w("e"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!s.form->isVisible(), closed);
    QStringList calls;
    for (const auto& c : p.shell.calls())
        calls << (c.kind == RecordingShell::Kind::Start  ? "start"
                  : c.kind == RecordingShell::Kind::Edit ? "edit"
                                                         : "open");
    QCOMPARE(calls.join(','), shell);
    if (shell == "start") {
        // The restart left the event loop; run it once so later local loops work again.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    if (shell == "edit")
        QVERIFY(p.shell.calls()[0].target.endsWith("struct_test.txt"));
}

void TestSkForm::hotKeyPages()
{
    // A hot key of page 1 is silent while page 0 shows; one added before any page fires always.
    ScopedPlatform p;
    Screen s(p, "[f0]\ntype=form\n[f1]\ntype=form\n"
                "[k1]\ntype=hot_key\na=F3*one\nb=Ctrl+S*save\nc=Ctrl+S*second\n");
    s.form->AddHotKey("F4*always");
    s.build().show();
    s.form->pages()->setCurrentIndex(0);
    s.form->AddHotKey("F2*zero");
    s.form->pages()->setCurrentIndex(0);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(s.form.get(), k);
    s.form->pages()->setCurrentIndex(1);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(s.form.get(), k);
    QTest::keyClick(s.form.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(s.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(s.actions, (QStringList{"zero", "always", "one", "always", "save"}));
}

void TestSkForm::hotKeyOnceUnderOtherWindows()
{
    // A hot key whose action runs another window (its own keys pressed and released there)
    // still fires once while the press travels on from the control to the form.
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\n[k]\ntype=hot_key\na=F5*open\n[pn]\ntype=panel\n");
    s.build().show();
    QWidget other;
    other.show();
    s.stract->setOnAction([&](RHelpAction& a) {
        s.actions << a.Command;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&other, &release);
    });
    QWidget* panel = s.w("pn");
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_F5);
    QCOMPARE(s.actions, QStringList{"open"});
}

void TestSkForm::formKeys()
{
    ScopedPlatform p;
    Screen::Write(p, "consts.txt", "lb_ok=Верно\r\ncolor_ok=#00FF00\r\n");
    Screen s(
        p, "[f]\ntype=form\ncaption=Окно\nconst=consts.txt\nmessage_font=DejaVu Sans*14*#FF0000*b\n"
           "but_max=max1;max2*norm1\nbut_max=max3*\nvisible=yes\nwidth=320\nheight=200\n"
           "action=started\nhelp_id=intro\nsize=false\n"
           "[max1]\ntype=sp_button\n[norm1]\ntype=sp_button\n");
    s.build();
    QCOMPARE(s.form->windowTitle(), QString("Окно"));
    QCOMPARE(s.form->Const("LB_OK"), QString("Верно"));
    QCOMPARE(s.form->messageFont().pointSize(), 14);
    QVERIFY(s.form->messageFont().bold());
    QCOMPARE(s.form->messageFontColor(), QColor(255, 0, 0));
    QCOMPARE(s.form->maxStateButtons(), QString("max1;max2;max3;"));
    QCOMPARE(s.form->normalStateButtons(), QString("norm1;;"));
    QCOMPARE(s.form->size(), QSize(320, 200));
    QCOMPARE(s.stract->helpId(), QString("intro"));
    QVERIFY(!s.form->Sizeable());
    QCOMPARE(s.actions, QStringList{"started"});
    // Not maximised: the normal-state buttons show; unknown names pass silently.
    QVERIFY(s.w("max1")->isHidden());
    QVERIFY(!s.w("norm1")->isHidden());
    s.stract->SetMaxState(true);
    QVERIFY(!s.w("max1")->isHidden());
    QVERIFY(s.w("norm1")->isHidden());
    QVERIFY(p.dialogs.texts().isEmpty());
    QVERIFY(!s.form->isVisible()); // "visible" never shows a window being built
}

void TestSkForm::skins()
{
    ScopedPlatform p;
    Screen::Write(p, "blue.qss", "QPushButton[theme=\"big\"] { min-height: 40px; }");
    Screen s(p, "[f]\ntype=form\n[a]\ntype=button\nskin=big*blue.qss\n"
                "[b]\ntype=button\nskin=*other/BLUE.qss\n[c]\ntype=button\n");
    s.build();
    QCOMPARE(s.stract->skins()->Count(), 1);
    QCOMPARE(s.w("a")->styleSheet(), s.w("b")->styleSheet());
    QVERIFY(!s.w("a")->styleSheet().isEmpty());
    QCOMPARE(s.w("a")->property("theme").toString(), QString("big"));
    QCOMPARE(s.w("b")->property("theme").toString(), QString("default"));
    QVERIFY(s.w("c")->styleSheet().isEmpty());
    TSkSkin skin(nullptr);
    QVERIFY(!skin.AddSkin(""));
    QVERIFY(skin.AddSkin("x/Skin.qss"));
    QVERIFY(!skin.AddSkin("y/SKIN.QSS"));
    QCOMPARE(skin.GetSkin("z\\skin.qss")->ThemeFile, QString("x/Skin.qss"));
    QVERIFY(!skin.GetSkin("other.qss"));
}

void TestSkForm::ownColoursOutlastThemes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("font, then theme") << "font=DejaVu Sans*20*#FF0000\nskin=box\n";
    QTest::newRow("theme, then font") << "skin=box\nfont=DejaVu Sans*20*#FF0000\n";
    QTest::newRow("font, theme, theme again")
        << "font=DejaVu Sans*20*#FF0000\nskin=box\nskin=other\n";
}

void TestSkForm::ownColoursOutlastThemes()
{
    // A rule that paints the background makes the style keep the palette the label had at its
    // first polish; a later theme must not take the structure file's colour away with it.
    QFETCH(QString, keys);
    ScopedPlatform p;
    Screen::Write(p, "skin.qss",
                  "TSkLabel[theme=\"box\"], TSkLabel[theme=\"other\"] { background: #ffffff; }");
    Screen s(p, "[f]\ntype=form\nskin=skin.qss*default\n[l]\ntype=label\nleft=0\ntop=0\n"
                "width=80\nheight=30\ncaption=7\n" +
                    keys);
    s.build().show();
    QCOMPARE(s.w("l")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void TestSkForm::helpButton()
{
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nbut_help=need_help*file.html\n");
    s.build().show();
    auto* button = s.form->HelpButtonWidget();
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(s.actions, QStringList{"need_help*file.html"});
    s.form->SetHelpButton(false);
    s.form->HelpClicked();
    QCOMPARE(s.actions.size(), 1);
}

void TestSkForm::anchorsKept_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("geometryOnly");
    QTest::addColumn<uint>("anchors");
    QTest::newRow("no anchor key keeps the control's") << "left=1\n"
                                                       << false << uint(akLeft | akRight);
    QTest::newRow("geometry only without anchor: none") << "left=1\n" << true << uint(akNone);
    QTest::newRow("anchor key sets its own") << "anchor=1 2 * *\n" << false << uint(akLeft | akTop);
}

void TestSkForm::anchorsKept()
{
    QFETCH(QString, keys);
    QFETCH(bool, geometryOnly);
    QFETCH(uint, anchors);
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\n[x]\ntype=none\n" + keys);
    s.build();
    QPushButton button(s.form->pages()->widget(0));
    sk::layout::setAnchors(&button, akLeft | akRight);
    s.stract->SetProperty(&button, "x", geometryOnly, "button");
    QCOMPARE(uint(sk::layout::anchors(&button)), anchors);
}

void TestSkForm::modal()
{
    // A modal form runs its own loop until closed and gives back its result.
    ScopedPlatform p;
    Screen::Write(p, "dlg.txt",
                  "[d]\ntype=form\ncaption=Диалог\n[ok]\ntype=button\n"
                  "action=form_close*7\n");
    Screen s(p, "[f]\ntype=form\n");
    s.build();
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TSkForm*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = dialog->windowTitle();
        QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    s.stract->RunAction("form_show*dlg.txt");
    QCOMPARE(seen, QString("Диалог"));
    QVERIFY(!QApplication::activeModalWidget());
}

SK_TEST_MAIN(TestSkForm)
#include "tst_skform.moc"

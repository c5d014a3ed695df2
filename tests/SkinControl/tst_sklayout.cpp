// Placement: alignment, anchors, percentages and centring after the window is resized.
#include "ScreenFixture.h"
#include "skLayout.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

// Builds small screens from text descriptions, shows them and checks where their controls end up.
// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows its
// partner fetches by column name. Each test makes its own ScopedPlatform and Screen, adds sections
// after a 400x300 form, and looks controls up by section name. Geometry is read after the form is
// shown and, where a size changed, after pending events are processed.
class TestSkLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void hiddenPanelComesBack();
    void splitterSibling();
    void shownWithAHiddenParent();
    void scrollBox_data();
    void scrollBox();
};

namespace {
// The position is relative to the parent widget, so a control with a master is measured inside
// that master and not inside the form.
QString Rect(const QWidget* w)
{
    const QRect r = w->geometry();
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

void TestSkLayout::placement_data()
{
    QTest::addColumn<QString>("objects"); // sections after the form
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before"); // at 400x300
    QTest::addColumn<QString>("after");  // at 600x500
    // The width key comes after align, yet it must not shrink a control that already fills its
    // parent.
    QTest::newRow("align before width fills the parent")
        << u"[c]\ntype=button\nalign=client\nwidth=50\n"_s << u"c"_s << u"0,0 400x300"_s
        << u"0,0 600x500"_s;
    // The client gets what the four edges leave: 400-50-40=310 wide and 300-30-20=250 high,
    // starting at 50,30. At 600x500 the same sums give 510x450.
    QTest::newRow("top, bottom, left, right, client in creation order")
        << u"[t]\ntype=panel\nalign=top\nheight=30\n[b]\ntype=panel\nalign=bottom\nheight=20\n"
           "[r]\ntype=panel\nalign=right\nwidth=40\n[l]\ntype=panel\nalign=left\nwidth=50\n"
           "[c]\ntype=panel\nalign=client\n"_s
        << u"c"_s << u"50,30 310x250"_s << u"50,30 510x450"_s;
    QTest::newRow("second top panel below the first")
        << u"[t1]\ntype=panel\nalign=top\nheight=30\n[t2]\ntype=panel\nalign=top\nheight=25\n"_s
        << u"t2"_s << u"0,30 400x25"_s << u"0,30 600x25"_s;
    // Anchor values run left, top, right, bottom, and a star leaves that side free. Here x is
    // 400-10-80=310 and y is 300-10-20=270.
    QTest::newRow("anchored right and bottom moves")
        << u"[b]\ntype=button\nwidth=80\nheight=20\nanchor=* * 10 10\n"_s << u"b"_s
        << u"310,270 80x20"_s << u"510,470 80x20"_s;
    // With left and right both held, the width comes from the margins: 400-10-10=380, then
    // 600-10-10=580. The section needs no width key.
    QTest::newRow("anchored both sides stretches")
        << u"[b]\ntype=button\nheight=20\nanchor=10 5 10 *\n"_s << u"b"_s << u"10,5 380x20"_s
        << u"10,5 580x20"_s;
    QTest::newRow("left and top stay")
        << u"[b]\ntype=button\nleft=7\ntop=9\nwidth=20\nheight=20\nanchor=7 9 * *\n"_s << u"b"_s
        << u"7,9 20x20"_s << u"7,9 20x20"_s;
    QTest::newRow("no anchor key keeps left and top")
        << u"[b]\ntype=button\nleft=7\ntop=9\nwidth=20\nheight=20\n"_s << u"b"_s << u"7,9 20x20"_s
        << u"7,9 20x20"_s;
    // Half the free space goes on either side: (400-100)/2=150 and (300-50)/2=125, then 250 and
    // 225 in the larger form.
    QTest::newRow("four stars centre a panel")
        << u"[p]\ntype=panel\nwidth=100\nheight=50\nanchor=* * * *\n"_s << u"p"_s
        << u"150,125 100x50"_s << u"250,225 100x50"_s;
    // 30% is taken again from the new width, 120 of 400 and 180 of 600, while the plain height
    // stays 50.
    QTest::newRow("percent parent panel follows the window")
        << u"[p]\ntype=parent_panel\nwidth=30%\nheight=50\n"_s << u"p"_s << u"0,0 120x50"_s
        << u"0,0 180x50"_s;
    // For this type the percentage is resolved against the first width, 400, and the resulting 120
    // pixels stay fixed.
    QTest::newRow("percent panel does not follow") << u"[p]\ntype=panel\nwidth=30%\nheight=50\n"_s
                                                   << u"p"_s << u"0,0 120x50"_s << u"0,0 120x50"_s;
    // The form is resized, not the panel, so the change has to pass through the client panel to
    // its child: 600-50=550 and 500-10=490.
    QTest::newRow("child of a client panel follows its anchors")
        << u"[c]\ntype=panel\nalign=client\n[b]\ntype=button\nmaster=c\nwidth=50\nheight=10\n"
           "anchor=* * 0 0\n"_s
        << u"b"_s << u"350,290 50x10"_s << u"550,490 50x10"_s;
}

void TestSkLayout::placement()
{
    QFETCH(QString, objects);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ScopedPlatform p;
    // The form section comes first and the row's text is appended to it, so each row must begin
    // with a section header of its own.
    Screen s(p, u"[f]\ntype=form\nwidth=400\nheight=300\n"_s + objects);
    s.build().show();
    // Messages raised while building are recorded instead of shown; printing them here explains a
    // failure better than a wrong rectangle would.
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join(QLatin1Char('\n'))));
    QCOMPARE(Rect(s.w(name)), before);
    s.form->resize(600, 500);
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w(name)), after);
    // Resizes while hidden are caught up when shown again.
    s.form->hide();
    // Qt holds back the resize event of a hidden widget until it is shown. Returning to the first
    // size also proves that the placement does not drift after a round trip.
    s.form->resize(400, 300);
    s.form->show();
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w(name)), before);
}

void TestSkLayout::hiddenPanelComesBack()
{
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nwidth=400\nheight=300\n"
                "[a]\ntype=panel\nalign=top\nheight=30\n[b]\ntype=panel\nalign=top\nheight=40\n"
                "[c]\ntype=panel\nalign=top\nheight=50\n"_s);
    s.build().show();
    s.stract->RunAction(u"panel_show_or_hide*b"_s);
    QVERIFY(s.w(u"b"_s)->isHidden());
    // With b hidden, c moves up to the bottom edge of a, which is 30 high.
    QCOMPARE(s.w(u"c"_s)->y(), 30);
    // The same action toggles, so the second run shows b again. It must return to its old place
    // between a and c, not to the end: b at 30, c at 30+40=70.
    s.stract->RunAction(u"panel_show_or_hide*b"_s);
    QCOMPARE(Rect(s.w(u"b"_s)), u"0,30 400x40"_s);
    QCOMPARE(s.w(u"c"_s)->y(), 70);
}

void TestSkLayout::splitterSibling()
{
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nwidth=400\nheight=300\n"
                "[l]\ntype=panel\nalign=left\nwidth=100\n[s]\ntype=split\nalign=left\nwidth=5\n"
                "[c]\ntype=panel\nalign=client\n"_s);
    s.build().show();
    QCOMPARE(sk::layout::siblingBefore(s.w(u"s"_s)), s.w(u"l"_s));
    // Just the left panel is resized. The splitter must follow to x=150 and the client must start
    // at 150+5=155 with 400-155=245 left.
    s.w(u"l"_s)->resize(150, s.w(u"l"_s)->height());
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w(u"s"_s)), u"150,0 5x300"_s);
    QCOMPARE(Rect(s.w(u"c"_s)), u"155,0 245x300"_s);
}

// A control of a screen not shown yet is shown with its screen and polished then, not at once;
// a hidden one stays hidden, and on a shown screen showing works at once.
void TestSkLayout::shownWithAHiddenParent()
{
    ScopedPlatform p;
    Screen s(p, u"[f]\ntype=form\nwidth=400\nheight=300\n"
                "[a]\ntype=button\nleft=0\ntop=0\nwidth=80\nheight=20\n"
                "[b]\ntype=button\nleft=0\ntop=30\nwidth=80\nheight=20\n"
                "[c]\ntype=button\nleft=0\ntop=60\nwidth=80\nheight=20\n"_s);
    // The form is built but not shown yet, so its children have a hidden parent during the first
    // checks.
    s.build();
    QWidget* a = s.w(u"a"_s);
    QWidget* b = s.w(u"b"_s);
    QWidget* c = s.w(u"c"_s);
    sk::layout::setShown(a, true);
    sk::layout::setShown(b, false);
    // isHidden() reports the control's own hidden state, whereas isVisible() also needs visible
    // ancestors; before the screen is shown the two differ.
    QVERIFY(!a->isHidden());
    QVERIFY(!a->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(b->isHidden());
    s.show();
    QVERIFY(a->isVisible());
    QVERIFY(a->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(!b->isVisible());
    QCOMPARE(Rect(a), u"0,0 80x20"_s);
    // The form is visible by now, so the checks follow without processing events in between.
    sk::layout::setShown(b, true);
    sk::layout::setShown(c, false);
    QVERIFY(b->isVisible());
    QCOMPARE(Rect(b), u"0,30 80x20"_s);
    QVERIFY(!c->isVisible());
}

SK_TEST_MAIN(TestSkLayout)
#include "tst_sklayout.moc"

void TestSkLayout::scrollBox_data()
{
    QTest::addColumn<QString>("child"); // keys of panel "a" in the 200x100 scroll box
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("fits: no scrolling")
        << u"left=10\ntop=10\nwidth=100\nheight=50\n"_s << false << false;
    // The right edge is 10+500=510, beyond the 200 wide box, while the bottom edge at 10+50=60
    // stays within its height.
    QTest::newRow("too wide") << u"left=10\ntop=10\nwidth=500\nheight=50\n"_s << true << false;
    QTest::newRow("too low") << u"left=10\ntop=60\nwidth=100\nheight=300\n"_s << false << true;
    // The child is tiny, so its position alone causes the scrolling: it ends at 310 across and 210
    // down.
    QTest::newRow("both") << u"left=300\ntop=200\nwidth=10\nheight=10\n"_s << true << true;
    QTest::newRow("aligned child fills the box")
        << u"align=client\nwidth=500\nheight=500\n"_s << false << false;
    QTest::newRow("hidden child takes no room")
        << u"left=10\ntop=10\nwidth=500\nheight=500\nvisible=false\n"_s << false << false;
}

void TestSkLayout::scrollBox()
{
    QFETCH(QString, child);
    QFETCH(bool, across);
    QFETCH(bool, down);
    ScopedPlatform p;
    // Panel a is the last section, so the keys in the row's text become part of it.
    Screen s(p, u"[f]\ntype=form\nwidth=400\nheight=300\n"
                "[sb]\ntype=scroll_box\nleft=0\ntop=0\nwidth=200\nheight=100\n"
                "[a]\ntype=panel\nmaster=sb\n"_s +
                    child);
    s.build().show();
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join(QLatin1Char('\n'))));
    QScrollArea* box = s.stract->GetScrollBox(u"sb"_s);
    QWidget* a = s.w(u"a"_s);
    QVERIFY(box && a);
    // A scroll bar whose maximum is 0 has nothing to scroll, so the maximum tells whether the
    // content exceeds the viewport.
    QCOMPARE(box->horizontalScrollBar()->maximum() > 0, across);
    QCOMPARE(box->verticalScrollBar()->maximum() > 0, down);
    // Scrolling to the end brings the child's far corner into view.
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    // Rows without scrolling are left out because the hidden child keeps a far corner outside the
    // box, which would fail the check.
    if (across || down) {
        const QPoint corner = a->mapTo(box->viewport(), a->rect().bottomRight());
        QVERIFY2(box->viewport()->rect().contains(corner), qPrintable(Rect(a)));
        // Scrolling moves the content as a whole: the child keeps its own position, and its place
        // in the viewport is that position minus the scroll values.
        QCOMPARE(a->mapTo(box->viewport(), QPoint()),
                 a->pos() - QPoint(box->horizontalScrollBar()->value(),
                                   box->verticalScrollBar()->value()));
    }
    // A box grown around its children scrolls no more.
    box->resize(800, 600);
    QCoreApplication::processEvents();
    // 800x600 exceeds the farthest edge in the rows, 510, so both ranges must shrink back to zero.
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
}

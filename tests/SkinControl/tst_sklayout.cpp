// Placement: alignment, anchors, percentages and centring after the window is resized.
#include "ScreenFixture.h"
#include "skLayout.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

class TestSkLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void hiddenPanelComesBack();
    void splitterSibling();
    void scrollBox_data();
    void scrollBox();
};

namespace {
QString Rect(const QWidget* w)
{
    const QRect r = w->geometry();
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

void TestSkLayout::placement_data()
{
    QTest::addColumn<QString>("objects"); // sections after the form
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before"); // at 400x300
    QTest::addColumn<QString>("after");  // at 600x500
    QTest::newRow("align before width fills the parent")
        << "[c]\ntype=button\nalign=client\nwidth=50\n"
        << "c"
        << "0,0 400x300"
        << "0,0 600x500";
    QTest::newRow("top, bottom, left, right, client in creation order")
        << "[t]\ntype=panel\nalign=top\nheight=30\n[b]\ntype=panel\nalign=bottom\nheight=20\n"
           "[r]\ntype=panel\nalign=right\nwidth=40\n[l]\ntype=panel\nalign=left\nwidth=50\n"
           "[c]\ntype=panel\nalign=client\n"
        << "c"
        << "50,30 310x250"
        << "50,30 510x450";
    QTest::newRow("second top panel below the first")
        << "[t1]\ntype=panel\nalign=top\nheight=30\n[t2]\ntype=panel\nalign=top\nheight=25\n"
        << "t2"
        << "0,30 400x25"
        << "0,30 600x25";
    QTest::newRow("anchored right and bottom moves")
        << "[b]\ntype=button\nwidth=80\nheight=20\nanchor=* * 10 10\n"
        << "b"
        << "310,270 80x20"
        << "510,470 80x20";
    QTest::newRow("anchored both sides stretches")
        << "[b]\ntype=button\nheight=20\nanchor=10 5 10 *\n"
        << "b"
        << "10,5 380x20"
        << "10,5 580x20";
    QTest::newRow("left and top stay")
        << "[b]\ntype=button\nleft=7\ntop=9\nwidth=20\nheight=20\nanchor=7 9 * *\n"
        << "b"
        << "7,9 20x20"
        << "7,9 20x20";
    QTest::newRow("no anchor key keeps left and top")
        << "[b]\ntype=button\nleft=7\ntop=9\nwidth=20\nheight=20\n"
        << "b"
        << "7,9 20x20"
        << "7,9 20x20";
    QTest::newRow("four stars centre a panel")
        << "[p]\ntype=panel\nwidth=100\nheight=50\nanchor=* * * *\n"
        << "p"
        << "150,125 100x50"
        << "250,225 100x50";
    QTest::newRow("percent parent panel follows the window")
        << "[p]\ntype=parent_panel\nwidth=30%\nheight=50\n"
        << "p"
        << "0,0 120x50"
        << "0,0 180x50";
    QTest::newRow("percent panel does not follow") << "[p]\ntype=panel\nwidth=30%\nheight=50\n"
                                                   << "p"
                                                   << "0,0 120x50"
                                                   << "0,0 120x50";
    QTest::newRow("child of a client panel follows its anchors")
        << "[c]\ntype=panel\nalign=client\n[b]\ntype=button\nmaster=c\nwidth=50\nheight=10\n"
           "anchor=* * 0 0\n"
        << "b"
        << "350,290 50x10"
        << "550,490 50x10";
}

void TestSkLayout::placement()
{
    QFETCH(QString, objects);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nwidth=400\nheight=300\n" + objects);
    s.build().show();
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join('\n')));
    QCOMPARE(Rect(s.w(name)), before);
    s.form->resize(600, 500);
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w(name)), after);
    // Resizes while hidden are caught up when shown again.
    s.form->hide();
    s.form->resize(400, 300);
    s.form->show();
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w(name)), before);
}

void TestSkLayout::hiddenPanelComesBack()
{
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nwidth=400\nheight=300\n"
                "[a]\ntype=panel\nalign=top\nheight=30\n[b]\ntype=panel\nalign=top\nheight=40\n"
                "[c]\ntype=panel\nalign=top\nheight=50\n");
    s.build().show();
    s.stract->RunAction("panel_show_or_hide*b");
    QVERIFY(s.w("b")->isHidden());
    QCOMPARE(s.w("c")->y(), 30);
    s.stract->RunAction("panel_show_or_hide*b");
    QCOMPARE(Rect(s.w("b")), QString("0,30 400x40"));
    QCOMPARE(s.w("c")->y(), 70);
}

void TestSkLayout::splitterSibling()
{
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nwidth=400\nheight=300\n"
                "[l]\ntype=panel\nalign=left\nwidth=100\n[s]\ntype=split\nalign=left\nwidth=5\n"
                "[c]\ntype=panel\nalign=client\n");
    s.build().show();
    QCOMPARE(sk::layout::siblingBefore(s.w("s")), s.w("l"));
    s.w("l")->resize(150, s.w("l")->height());
    QCoreApplication::processEvents();
    QCOMPARE(Rect(s.w("s")), QString("150,0 5x300"));
    QCOMPARE(Rect(s.w("c")), QString("155,0 245x300"));
}

SK_TEST_MAIN(TestSkLayout)
#include "tst_sklayout.moc"

void TestSkLayout::scrollBox_data()
{
    QTest::addColumn<QString>("child"); // keys of panel "a" in the 200x100 scroll box
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("fits: no scrolling") << "left=10\ntop=10\nwidth=100\nheight=50\n"
                                        << false << false;
    QTest::newRow("too wide") << "left=10\ntop=10\nwidth=500\nheight=50\n" << true << false;
    QTest::newRow("too low") << "left=10\ntop=60\nwidth=100\nheight=300\n" << false << true;
    QTest::newRow("both") << "left=300\ntop=200\nwidth=10\nheight=10\n" << true << true;
    QTest::newRow("aligned child fills the box") << "align=client\nwidth=500\nheight=500\n"
                                                 << false << false;
    QTest::newRow("hidden child takes no room")
        << "left=10\ntop=10\nwidth=500\nheight=500\nvisible=false\n"
        << false << false;
}

void TestSkLayout::scrollBox()
{
    QFETCH(QString, child);
    QFETCH(bool, across);
    QFETCH(bool, down);
    ScopedPlatform p;
    Screen s(p, "[f]\ntype=form\nwidth=400\nheight=300\n"
                "[sb]\ntype=scroll_box\nleft=0\ntop=0\nwidth=200\nheight=100\n"
                "[a]\ntype=panel\nmaster=sb\n" +
                    child);
    s.build().show();
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join('\n')));
    QScrollArea* box = s.stract->GetScrollBox("sb");
    QWidget* a = s.w("a");
    QVERIFY(box && a);
    QCOMPARE(box->horizontalScrollBar()->maximum() > 0, across);
    QCOMPARE(box->verticalScrollBar()->maximum() > 0, down);
    // Scrolling to the end brings the child's far corner into view.
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    if (across || down) {
        const QPoint corner = a->mapTo(box->viewport(), a->rect().bottomRight());
        QVERIFY2(box->viewport()->rect().contains(corner), qPrintable(Rect(a)));
        QCOMPARE(a->mapTo(box->viewport(), QPoint()),
                 a->pos() - QPoint(box->horizontalScrollBar()->value(),
                                   box->verticalScrollBar()->value()));
    }
    // A box grown around its children scrolls no more.
    box->resize(800, 600);
    QCoreApplication::processEvents();
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
}

/*
 * Checks how the two kinds of skin panel size themselves in percent of their parent, centre
 * themselves, and hide and come back. The panels are built straight on plain parent widgets,
 * without a skin or its builder, so the tests call ApplyCenter and ApplyPercent themselves after
 * they resize a parent. Methods ending in _data fill a table, and the test of the same name runs
 * once for each row. Where a test gives both kinds the same input they must agree; the difference
 * checked is FollowsWindow, which decides whether a percentage is worked out again.
 */
#include "Errors.h"
#include "SkTestMain.h"
#include "controls/TParentPanel.h"
#include "controls/TSkPanel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Percentage sizes, centring and hiding with the position kept, for both panel kinds.
class TestSkPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentSizes_data();
    void percentSizes();
    void badSizeTextThrows_data();
    void badSizeTextThrows();
    void percentUsesClientCentreUsesOuter();
    void centring_data();
    void centring();
    void parentPanelFollowsParent();
    void showOrHideKeepsPosition();
};

// 199 / 100 is 1, so 50% gives 50 and not 99; 250 / 100 is 2, so 55% gives 110. A parent of width
// 0 leaves the panel at the 40 it had. In the overflow row 300 * 16777216 does not fit in 32 bits.
void TestSkPanels::percentSizes_data()
{
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The division by 100 comes first.
    QTest::newRow("50% of 199") << 199 << u"50%"_s << 50;
    QTest::newRow("55% of 250") << 250 << u"55%"_s << 110;
    QTest::newRow("parent of width 0") << 0 << u"50%"_s << 40;
    QTest::newRow("digits after the %") << 300 << u"20%5"_s << 60;
    QTest::newRow("pixels") << 300 << u"120"_s << 120;
    // Past what a widget can be, the largest size; below nothing, none.
    QTest::newRow("a percent that overflows") << 30000 << u"16777216%"_s << QWIDGETSIZE_MAX;
    QTest::newRow("a negative percent") << 300 << u"-20%"_s << 0;
}

// One panel takes the text as its width, the other as its height, so a row covers both directions.
// The parent is square to give both the same base, and the side not set must stay 40.
void TestSkPanels::percentSizes()
{
    QFETCH(int, parentWidth);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QWidget parent;
    parent.resize(parentWidth, parentWidth);
    TSkPanel panel(&parent);
    TParentPanel parentPanel(&parent);
    for (QWidget* w : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&parentPanel)})
        w->resize(40, 40);
    panel.SetWidthText(text);
    parentPanel.SetHeightText(text);
    QCOMPARE(panel.size(), QSize(expected, 40));
    QCOMPARE(parentPanel.size(), QSize(40, expected));
}

// Digits have to come before the percent sign: "half%" is refused here, while "20%5" above is read
// as 20%.
void TestSkPanels::badSizeTextThrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << u"wide"_s;
    QTest::newRow("word before %") << u"half%"_s;
    QTest::newRow("empty") << u""_s;
}

void TestSkPanels::badSizeTextThrows()
{
    QFETCH(QString, text);
    QWidget parent;
    parent.resize(200, 200);
    TSkPanel panel(&parent);
    panel.resize(40, 30);
    QVERIFY_THROWS_EXCEPTION(TError, panel.SetWidthText(text));
    QVERIFY_THROWS_EXCEPTION(TError, panel.SetHeightText(text));
    // Both calls threw, and neither may have changed a side before throwing.
    QCOMPARE(panel.size(), QSize(40, 30));
}

void TestSkPanels::percentUsesClientCentreUsesOuter()
{
    // A framed parent: 220 outside, 200 inside.
    QFrame parent;
    parent.setFrameStyle(QFrame::Box | QFrame::Plain);
    parent.setLineWidth(10);
    parent.resize(220, 220);
    TSkPanel panel(&parent);
    panel.SetWidthText(u"50%"_s);
    // Half of the inner 200. Centring then takes the outer width: (220 - 100) / 2 is 60, where the
    // inner one would give 50.
    QCOMPARE(panel.width(), 100);
    panel.SetCenterH(true);
    QCOMPARE(panel.x(), 60);
}

// (301 - 100) / 2 is 100 and (201 - 50) / 2 is 75. A direction that is switched off keeps the 5 or
// 7 that centring() starts from.
void TestSkPanels::centring_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<QSize>("ownSize");
    QTest::addColumn<bool>("centerH");
    QTest::addColumn<bool>("centerV");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("both ways, odd remainder")
        << QSize(301, 201) << QSize(100, 50) << true << true << QPoint(100, 75);
    QTest::newRow("only across") << QSize(300, 200) << QSize(100, 50) << true << false
                                 << QPoint(100, 7);
    QTest::newRow("only down") << QSize(300, 200) << QSize(100, 50) << false << true
                               << QPoint(5, 75);
    // Truncated toward zero: (100 - 151) / 2 is -25.
    QTest::newRow("wider than the parent")
        << QSize(100, 100) << QSize(151, 10) << true << false << QPoint(-25, 7);
}

void TestSkPanels::centring()
{
    QFETCH(QSize, parentSize);
    QFETCH(QSize, ownSize);
    QFETCH(bool, centerH);
    QFETCH(bool, centerV);
    QFETCH(QPoint, expected);
    QWidget parent;
    parent.resize(parentSize);
    TSkPanel panel(&parent);
    TParentPanel parentPanel(&parent);
    for (QWidget* w : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&parentPanel)})
        w->setGeometry(QRect(QPoint(5, 7), ownSize));
    panel.SetCenterH(centerH);
    panel.SetCenterV(centerV);
    parentPanel.SetCenterH(centerH);
    parentPanel.SetCenterV(centerV);
    QCOMPARE(panel.pos(), expected);
    QCOMPARE(parentPanel.pos(), expected);

    // Centring follows the parent when asked again after a resize.
    parent.resize(parentSize + QSize(40, 40));
    panel.ApplyCenter();
    QCOMPARE(panel.pos(), expected + QPoint(centerH ? 20 : 0, centerV ? 20 : 0));
}

void TestSkPanels::parentPanelFollowsParent()
{
    QWidget parent;
    parent.resize(400, 300);
    TSkPanel panel(&parent);
    TParentPanel parentPanel(&parent);
    panel.SetWidthText(u"30%"_s);
    parentPanel.SetWidthText(u"30%"_s);
    parentPanel.SetHeightText(u"50%"_s);
    QCOMPARE(parentPanel.size(), QSize(120, 150));

    parent.resize(800, 100);
    // What the builder does for each kind on a size change of the window.
    for (TSkPercentControl* c :
         {static_cast<TSkPercentControl*>(&panel), static_cast<TSkPercentControl*>(&parentPanel)}) {
        c->ApplyCenter();
        if (c->FollowsWindow())
            c->ApplyPercent();
    }
    // 30% of 800 is 240 and 50% of 100 is 50. The other panel does not follow the window, so it
    // keeps 30% of the old 400.
    QCOMPARE(parentPanel.size(), QSize(240, 50));
    QCOMPARE(panel.width(), 120);
}

void TestSkPanels::showOrHideKeepsPosition()
{
    QWidget parent;
    parent.resize(400, 300);
    TSkPanel panel(&parent);
    panel.move(30, 40);
    panel.ShowOrHide();
    // The parent is not shown in this test, so isVisible() would be false in both states;
    // isHidden() tells them apart.
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.SavedLeft(), 30);
    QCOMPARE(panel.SavedTop(), 40);
    panel.move(0, 0); // moved while hidden, e.g. by its siblings' layout
    panel.ShowOrHide();
    QVERIFY(!panel.isHidden());
    QCOMPARE(panel.pos(), QPoint(30, 40));

    // Hidden from the start, it has no old place: shown where it stands.
    TParentPanel hidden(&parent);
    hidden.move(70, 80);
    hidden.hide();
    hidden.ShowOrHide();
    QVERIFY(!hidden.isHidden());
    QCOMPARE(hidden.pos(), QPoint(70, 80));
}

SK_TEST_MAIN(TestSkPanels)
#include "tst_skpanels.moc"

/*
 * Tests the buttons directly as widgets, without a structure file or a form. The down state is
 * checked both through Qt's isChecked() and through DownState, since the two have to agree after
 * toggles and refused releases. The glyph test writes a small picture to a temporary folder and
 * reads the icon back pixel by pixel.
 */
#include "SkTestMain.h"
#include "controls/TSkButton.h"
#include "controls/TSkSpeedButton.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Speed buttons: the down state, its hints, groups; glyphs; showing and hiding.
class TestSkButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toggleDownHints_data();
    void toggleDownHints();
    void groupReleasesOthers();
    void clickLatchesOnlyInAGroup_data();
    void clickLatchesOnlyInAGroup();
    void glyphStripAndTransparency();
    void showOrHide();
};

void TestSkButtons::toggleDownHints_data()
{
    QTest::addColumn<QString>("hintDown");
    QTest::addColumn<QString>("hintUp");
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("hint");
    // One toggle presses the button and two press and release it, so an odd count ends down.
    QTest::newRow("pressed shows the down hint")
        << u"Скрыть"_s << u"Показать"_s << 1 << true << u"Скрыть"_s;
    QTest::newRow("released shows the up hint")
        << u"Скрыть"_s << u"Показать"_s << 2 << false << u"Показать"_s;
    // Without an up hint the down hint stays after the release.
    QTest::newRow("no up hint") << u"Скрыть"_s << u""_s << 2 << false << u"Скрыть"_s;
    // The tooltip set before the toggles survives when both hints are empty.
    QTest::newRow("no hints") << u""_s << u""_s << 1 << true << u"start"_s;
}

void TestSkButtons::toggleDownHints()
{
    QFETCH(QString, hintDown);
    QFETCH(QString, hintUp);
    QFETCH(int, toggles);
    QFETCH(bool, down);
    QFETCH(QString, hint);
    QWidget parent;
    TSkSpeedButton button(&parent);
    button.setToolTip(u"start"_s);
    button.HintDown = hintDown;
    button.HintUp = hintUp;
    for (int i = 0; i < toggles; ++i)
        button.ToggleDown();
    QCOMPARE(button.isChecked(), down);
    QCOMPARE(button.DownState, down);
    QCOMPARE(button.toolTip(), hint);

    // Setting the state directly leaves the hint alone.
    button.SetDown(!down);
    QCOMPARE(button.DownState, !down);
    QCOMPARE(button.toolTip(), hint);
}

void TestSkButtons::groupReleasesOthers()
{
    QWidget parent;
    QWidget otherParent;
    // Declared after their parents, so the buttons are destroyed first and no parent tries to
    // delete an object on the stack.
    TSkSpeedButton a(&parent), b(&parent), c(&parent), d(&otherParent);
    a.SetGroup(1);
    b.SetGroup(1);
    c.SetGroup(2);
    d.SetGroup(1);
    // These three go down first, so that pressing b afterwards shows which of them it releases: a
    // alone shares both its number and its parent.
    for (TSkSpeedButton* x : {&a, &c, &d})
        x->SetDown(true);
    b.SetDown(true);
    QVERIFY(!a.isChecked());
    QVERIFY(b.isChecked());
    QVERIFY(c.isChecked()); // another group
    QVERIFY(d.isChecked()); // the same number under another parent

    // The down button of a group cannot just be released; DownState says so.
    b.SetDown(false);
    QVERIFY(b.isChecked());
    QVERIFY(b.DownState);

    // Leaving the group frees it.
    b.SetGroup(0);
    b.SetDown(false);
    QVERIFY(!b.isChecked());
}

void TestSkButtons::clickLatchesOnlyInAGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("downAfterClick");
    QTest::newRow("no group") << 0 << false;
    QTest::newRow("group 3") << 3 << true;
}

void TestSkButtons::clickLatchesOnlyInAGroup()
{
    QFETCH(int, group);
    QFETCH(bool, downAfterClick);
    QWidget parent;
    TSkSpeedButton button(&parent);
    button.SetGroup(group);
    // Counts the signal separately from the state: a click has to be reported whether or not the
    // button latches.
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(button.isChecked(), downAfterClick);
    button.click(); // a group's down button stays down
    QCOMPARE(button.isChecked(), downAfterClick);
}

void TestSkButtons::glyphStripAndTransparency()
{
    // Two 8x8 glyphs side by side: up and disabled; lower-left pixel colour is the background.
    QImage strip(16, 8, QImage::Format_RGB32);
    // Magenta fills the lower-left corner too, which makes it the transparent colour of the
    // glyphs.
    strip.fill(Qt::magenta);
    strip.setPixel(4, 4, qRgb(0, 0, 255));
    // The second glyph starts at x = 8, so this pixel is (4, 4) of the disabled picture, the same
    // place as the blue one in the first.
    strip.setPixel(12, 4, qRgb(128, 128, 128));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"glyph.bmp"_s);
    // BMP stores the pixels without loss, so the exact colour comparisons below hold.
    QVERIFY(strip.save(file, "BMP"));

    QWidget parent;
    TSkSpeedButton button(&parent);
    button.SetCaption(u"Дальше"_s);
    button.LoadGlyph(file);
    // The 16 pixel wide strip must give an icon of one glyph's width, not of the whole strip.
    QCOMPARE(button.iconSize(), QSize(8, 8));
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    const QImage up = button.icon().pixmap(QSize(8, 8)).toImage();
    // The corner pixel was magenta in the file and must have become fully transparent.
    QCOMPARE(qAlpha(up.pixel(0, 0)), 0);
    QCOMPARE(QColor(up.pixel(4, 4)), QColor(0, 0, 255));
    const QImage disabled = button.icon().pixmap(QSize(8, 8), QIcon::Disabled).toImage();
    QCOMPARE(QColor(disabled.pixel(4, 4)), QColor(128, 128, 128));
}

void TestSkButtons::showOrHide()
{
    QWidget parent;
    TSkButton button(&parent);
    TSkSpeedButton speed(&parent);
    button.ShowOrHide();
    speed.ShowOrHide();
    // The parent is never shown, so isVisible() would be false throughout; isHidden() tells the
    // button's own state.
    QVERIFY(button.isHidden());
    QVERIFY(speed.isHidden());
    button.ShowOrHide();
    speed.ShowOrHide();
    QVERIFY(!button.isHidden());
    QVERIFY(!speed.isHidden());
}

// The generated moc file is included after this because the Q_OBJECT class is defined in this
// source file and not in a header.
SK_TEST_MAIN(TestSkButtons)
#include "tst_skbuttons.moc"

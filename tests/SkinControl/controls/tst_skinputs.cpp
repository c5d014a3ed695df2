/*
 * Drives four input widgets directly, with no screen or builder around them, and compares the
 * command text, number or enabled state they end up with. A function ending in _data fills a
 * table, and QtTest runs the function of the same name without that ending once per row. The
 * widgets are locals of the test functions, so no row inherits a value from the row before it.
 * Keys and clicks are sent through QTest, so the widgets' own event handlers take part. The macro
 * at the end supplies main(), and the moc include after it is needed because the Q_OBJECT class is
 * declared in a .cpp file.
 */
#include "SkTestMain.h"
#include "controls/TSkCheckBox.h"
#include "controls/TSkEditBox.h"
#include "controls/TSkSpinEdit.h"
#include "controls/TSkTrackBar.h"

#include <QFile>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Check box, digits-only edit box with its minimum link, spin edit with its limits, track bar.
class TestSkInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxCommand_data();
    void checkBoxCommand();
    void enableControls();
    void checkStateReadAtAGlance();
    void digitsOnlyKeys_data();
    void digitsOnlyKeys();
    void getNumber_data();
    void getNumber();
    void minLink();
    void keyReleaseRaisesToMinimum();
    void spinCommand_data();
    void spinCommand();
    void spinClamping_data();
    void spinClamping();
    void spinLimitsMoveTheValue();
    void trackClickMovesThere_data();
    void trackClickMovesThere();
};

void TestSkInputs::checkBoxCommand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("checked") << u"mark"_s << true << u"mark*1"_s;
    QTest::newRow("unchecked") << u"mark"_s << false << u"mark*0"_s;
    QTest::newRow("insert in the middle") << u"set*insert*x"_s << true << u"set*1*x"_s;
    // The star already there serves as the separator, so the result is mark*0 and not mark**0.
    QTest::newRow("ends with *") << u"mark*"_s << false << u"mark*0"_s;
    // An empty action has to stay empty, or a box without an action would issue a command made of
    // its state alone.
    QTest::newRow("no action") << u""_s << true << u""_s;
}

void TestSkInputs::checkBoxCommand()
{
    QFETCH(QString, action);
    QFETCH(bool, checked);
    QFETCH(QString, expected);
    TSkCheckBox box;
    box.Action = action;
    box.setChecked(checked);
    QCOMPARE(box.ClickCommand(), expected);
}

// Measures the rendered indicator under the program's real style sheet, so a change of colours or
// sizes in trainer.qss can fail this test with no code touched.
void TestSkInputs::checkStateReadAtAGlance()
{
    // Off: an empty light box. On: a light tick on a dark fill, so that on and off differ by a
    // mark and not by colour alone.
    QFile sheet(QStringLiteral(TRAINER_CONTENT "/skins/trainer.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    TSkCheckBox box;
    box.setText(u"Звук"_s);
    box.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The box is never shown here, so it gets its size by hand; grab() renders a hidden widget
    // too.
    box.adjustSize();
    // Returns the indicator's size and the share of light pixels inside its border for the given
    // state.
    const auto inside = [&box](bool checked) {
        box.setChecked(checked);
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect mark = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        // Within the border: the box's own face.
        const QImage image = box.grab(mark.adjusted(4, 4, -4, -4)).toImage();
        // A pixel with a grey value above 200 counts as light. With 60 light and 140 dark pixels
        // the share is 0.3, which passes as a checked box.
        int light = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                (qGray(image.pixel(x, y)) > 200 ? light : dark)++;
        return std::pair{mark.size(), double(light) / (light + dark)};
    };
    const auto [offSize, offLight] = inside(false);
    const auto [onSize, onLight] = inside(true);
    QVERIFY2(offSize.width() >= 20, "a box a child hits and sees");
    QVERIFY2(offLight > 0.95, qPrintable(QString::number(offLight)));
    // Both bounds matter: the lower one asks for a visible tick, the upper one for a fill that is
    // mostly dark.
    QVERIFY2(onLight > 0.15 && onLight < 0.6, qPrintable(QString::number(onLight)));
    QCOMPARE(onSize, offSize);
}

// Checks the list of names and its use: names are lowered, the trailing semicolon adds no empty
// name, and a name that finds nothing is reported without stopping the ones after it.
void TestSkInputs::enableControls()
{
    QWidget parent;
    QWidget first(&parent), second(&parent);
    TSkCheckBox box(&parent);
    box.setObjectName(u"cbSound"_s);
    box.SetEnableControl(u"First;nobody;SECOND;"_s);
    QCOMPARE(box.EnableControls, QStringList({u"first"_s, u"nobody"_s, u"second"_s}));
    // Matches lower-case names alone, so SECOND is found only because SetEnableControl() lowered
    // it.
    const auto find = [&](const QString& name) -> QWidget* {
        if (name == u"first"_s)
            return &first;
        if (name == u"second"_s)
            return &second;
        return nullptr;
    };
    QStringList errors;
    const auto report = [&](const QString& text) { errors << text; };

    box.setChecked(false);
    box.UpdateEnableControls(find, report);
    QVERIFY(!first.isEnabled());
    QVERIFY(!second.isEnabled()); // after the name that found nothing
    QCOMPARE(errors, QStringList{u"Проверте параметр enable_control для чекьокса cbSound"_s});
    // The errors were compared before this second update, so the test leaves open whether enabling
    // reports the unknown name again.
    box.setChecked(true);
    box.UpdateEnableControls(find, report);
    QVERIFY(first.isEnabled());
    QVERIFY(second.isEnabled());
}

void TestSkInputs::digitsOnlyKeys_data()
{
    QTest::addColumn<bool>("onlyNumber");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // pressed after typing, with the cursor at the start
    QTest::addColumn<QString>("expected");
    // Key 0 means that no further key follows the typing. The minus sign is dropped along with the
    // letter.
    QTest::newRow("letters dropped") << true << u"1a2-3"_s << 0 << u"123"_s;
    QTest::newRow("Backspace does not delete")
        << true << u"12"_s << int(Qt::Key_Backspace) << u"12"_s;
    QTest::newRow("Delete deletes") << true << u"12"_s << int(Qt::Key_Delete) << u"2"_s;
    // The letter gets in, and Delete at position 0 removes the 1, which leaves a.
    QTest::newRow("any text") << false << u"1a"_s << int(Qt::Key_Delete) << u"a"_s;
}

void TestSkInputs::digitsOnlyKeys()
{
    QFETCH(bool, onlyNumber);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);
    TSkEditBox box;
    box.OnlyNumber = onlyNumber;
    QTest::keyClicks(&box, typed);
    if (key) {
        // Backspace right after the first character, Delete before it.
        box.setCursorPosition(key == Qt::Key_Backspace ? 1 : 0);
        QTest::keyClick(&box, Qt::Key(key));
    }
    QCOMPARE(box.text(), expected);
}

void TestSkInputs::getNumber_data()
{
    QTest::addColumn<bool>("onlyNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << true << u"42"_s << 42;
    QTest::newRow("empty") << true << u""_s << 0;
    // 99999999999 is above the largest 32-bit int, 2147483647, and reads as 0 rather than as a
    // wrapped or clamped number.
    QTest::newRow("too big for an integer") << true << u"99999999999"_s << 0;
    // This text arrives through setText() and not by keys. The whole text must be a number: the
    // leading 4 is not taken.
    QTest::newRow("no number") << true << u"4x"_s << 0;
    QTest::newRow("any text box") << false << u"42"_s << 0;
}

void TestSkInputs::getNumber()
{
    QFETCH(bool, onlyNumber);
    QFETCH(QString, text);
    QFETCH(int, expected);
    TSkEditBox box;
    box.OnlyNumber = onlyNumber;
    box.setText(text);
    QCOMPARE(box.GetNumber(), expected);
    box.SetNumber(7); // does nothing in a box that takes any text
    QCOMPARE(box.text(), onlyNumber ? QStringLiteral("7") : text);
}

void TestSkInputs::minLink()
{
    TSkEditBox from, to, anyText;
    from.OnlyNumber = to.OnlyNumber = true;
    from.SetMinLink(&anyText); // not digits-only at this moment: no link
    QVERIFY(!from.MinLink);
    from.SetMinLink(&to);
    QCOMPARE(from.MinLink.data(), &to);

    // Typing in the first box makes its number the minimum of the second.
    to.setText(u"3"_s);
    QTest::keyClicks(&from, u"12"_s);
    // The second box held 3, below its new minimum of 12, so its text is raised as well.
    QCOMPARE(to.Minimum, 12);
    QCOMPARE(to.text(), QStringLiteral("12"));
    // A larger number in the second box stays.
    to.setText(u"40"_s);
    // The cursor stands after the 12, so Delete removes nothing. The key event merely gives the
    // link another chance to act, and 40 must survive it.
    QTest::keyClick(&from, Qt::Key_Delete);
    QCOMPARE(to.text(), QStringLiteral("40"));
}

void TestSkInputs::keyReleaseRaisesToMinimum()
{
    TSkEditBox box;
    box.OnlyNumber = true;
    box.SetMinimum(5);
    QCOMPARE(box.text(), QStringLiteral("5")); // 0 of the empty box was below
    QSignalSpy released(&box, &TSkEditBox::keyReleased);
    box.clear();
    QTest::keyClick(&box, '3');
    // 3 is below the minimum of 5, so the text becomes 5 on the same key click.
    QCOMPARE(box.text(), QStringLiteral("5"));
    QTest::keyClick(&box, '9');
    // The 9 lands after the 5 that was put in, so replacing the text must leave the cursor at its
    // end.
    QCOMPARE(box.text(), QStringLiteral("59"));
    QTest::keyClick(&box, Qt::Key_Return);
    // One signal for each of the three key clicks; clear() adds none.
    QCOMPARE(released.count(), 3);
    QCOMPARE(released.last().at(0).toInt(), int(Qt::Key_Return));
}

void TestSkInputs::spinCommand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert") << u"n*insert"_s << 5.0 << u"n*5"_s;
    // Unlike the check box, a spin edit adds nothing to an action without the word insert.
    QTest::newRow("nothing appended") << u"n"_s << 5.0 << u"n"_s;
    QTest::newRow("negative") << u"size*insert*pt"_s << -1.0 << u"size*-1*pt"_s;
}

void TestSkInputs::spinCommand()
{
    QFETCH(QString, action);
    QFETCH(double, value);
    QFETCH(QString, expected);
    TSkSpinEdit spin;
    spin.Action = action;
    spin.setValue(value);
    QCOMPARE(spin.ChangeCommand(), expected);
}

// In each row the start lies within the limits and differs from the expected value, so exactly one
// change is due.
void TestSkInputs::spinClamping_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside") << 0 << 10 << 0.0 << 4.0 << 4.0;
    QTest::newRow("below the minimum") << 2 << 10 << 5.0 << 1.0 << 2.0;
    QTest::newRow("above the maximum") << 0 << 10 << 0.0 << 11.0 << 10.0;
    QTest::newRow("default limits") << -1 << 1000000 << 0.0 << 2e6 << 1e6;
    QTest::newRow("beyond the widget's own range") << -1 << 1000000 << 0.0 << -1e15 << -1.0;
}

void TestSkInputs::spinClamping()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(double, start);
    QFETCH(double, typed);
    QFETCH(double, expected);
    TSkSpinEdit spin;
    spin.SetMinimum(minimum);
    spin.SetMaximum(maximum);
    spin.setValue(start);
    QList<double> reported;
    // Set after the starting value, so that the setup is not reported. A widget that announced 11
    // and then corrected it to 10 would leave two entries in the list.
    spin.OnValueChange = [&](TSkSpinEdit* sender) { reported << sender->value(); };
    spin.setValue(typed);
    QCOMPARE(spin.value(), expected);
    // One report, with the value after clamping.
    QCOMPARE(reported, QList<double>{expected});
}

void TestSkInputs::spinLimitsMoveTheValue()
{
    TSkSpinEdit spin;
    spin.setValue(3);
    spin.SetMinimum(8); // above the value: it jumps there at once
    QCOMPARE(spin.value(), 8.0);
    // This maximum lies below the minimum of 8 set before, and the limit set last wins: the value
    // goes to 6.
    spin.SetMaximum(6);
    QCOMPARE(spin.value(), 6.0);
    spin.SetMinimum(1);
    QCOMPARE(spin.value(), 6.0);
}

// The test sets no range, so the rows rely on the widget's own running from 0 to 10. On a bar 300
// wide, 0.97 is pixel 291 and 0.5 is pixel 150.
void TestSkInputs::trackClickMovesThere_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("at"); // of the width
    QTest::addColumn<int>("value");
    QTest::newRow("far right") << 0 << 0.97 << 10;
    QTest::newRow("far left") << 10 << 0.03 << 0;
    QTest::newRow("middle, from the left") << 0 << 0.5 << 5;
    QTest::newRow("middle, from the right") << 10 << 0.5 << 5;
}

void TestSkInputs::trackClickMovesThere()
{
    // A click on the track puts the slider there, not one page step towards it; a press on
    // the handle itself moves nothing.
    QFETCH(int, start);
    QFETCH(double, at);
    QFETCH(int, value);
    TSkTrackBar bar;
    bar.resize(300, 30);
    bar.setValue(start);
    bar.show();
    QList<int> seen;
    QObject::connect(&bar, &QSlider::valueChanged, [&seen](int v) { seen << v; });
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(int(bar.width() * at), 15));
    QCOMPARE(bar.value(), value);
    // A single entry shows that the slider jumped there without passing through values in between.
    QCOMPARE(seen, QList<int>{value});
    // The handle now lies under the same point, so this click presses the handle and not the
    // track.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(int(bar.width() * at), 15));
    QCOMPARE(bar.value(), value);
}

SK_TEST_MAIN(TestSkInputs)
#include "tst_skinputs.moc"

#include "SkTestMain.h"
#include "controls/TSkCheckBox.h"
#include "controls/TSkEditBox.h"
#include "controls/TSkSpinEdit.h"

#include <QtTest>

// Check box, digits-only edit box with its minimum link, spin edit with its limits.
class TestSkInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxCommand_data();
    void checkBoxCommand();
    void enableControls();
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
};

void TestSkInputs::checkBoxCommand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("checked") << "mark" << true << "mark*1";
    QTest::newRow("unchecked") << "mark" << false << "mark*0";
    QTest::newRow("insert in the middle") << "set*insert*x" << true << "set*1*x";
    QTest::newRow("ends with *") << "mark*" << false << "mark*0";
    QTest::newRow("no action") << "" << true << "";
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

void TestSkInputs::enableControls()
{
    QWidget parent;
    QWidget first(&parent), second(&parent);
    TSkCheckBox box(&parent);
    box.setObjectName("cbSound");
    box.SetEnableControl("First;nobody;SECOND;");
    QCOMPARE(box.EnableControls, QStringList({"first", "nobody", "second"}));
    const auto find = [&](const QString& name) -> QWidget* {
        if (name == "first")
            return &first;
        if (name == "second")
            return &second;
        return nullptr;
    };
    QStringList errors;
    const auto report = [&](const QString& text) { errors << text; };

    box.setChecked(false);
    box.UpdateEnableControls(find, report);
    QVERIFY(!first.isEnabled());
    QVERIFY(!second.isEnabled()); // after the name that found nothing
    QCOMPARE(errors, QStringList{"Проверте параметр enable_control для чекьокса cbSound"});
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
    QTest::newRow("letters dropped") << true << "1a2-3" << 0 << "123";
    QTest::newRow("Backspace does not delete") << true << "12" << int(Qt::Key_Backspace) << "12";
    QTest::newRow("Delete deletes") << true << "12" << int(Qt::Key_Delete) << "2";
    QTest::newRow("any text") << false << "1a" << int(Qt::Key_Delete) << "a";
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
    QTest::newRow("number") << true << "42" << 42;
    QTest::newRow("empty") << true << "" << 0;
    QTest::newRow("too big for an integer") << true << "99999999999" << 0;
    QTest::newRow("no number") << true << "4x" << 0;
    QTest::newRow("any text box") << false << "42" << 0;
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
    to.setText("3");
    QTest::keyClicks(&from, "12");
    QCOMPARE(to.Minimum, 12);
    QCOMPARE(to.text(), QStringLiteral("12"));
    // A larger number in the second box stays.
    to.setText("40");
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
    QCOMPARE(box.text(), QStringLiteral("5"));
    QTest::keyClick(&box, '9');
    QCOMPARE(box.text(), QStringLiteral("59"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(released.count(), 3);
    QCOMPARE(released.last().at(0).toInt(), int(Qt::Key_Return));
}

void TestSkInputs::spinCommand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert") << "n*insert" << 5.0 << "n*5";
    QTest::newRow("nothing appended") << "n" << 5.0 << "n";
    QTest::newRow("negative") << "size*insert*pt" << -1.0 << "size*-1*pt";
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
    spin.SetMaximum(6);
    QCOMPARE(spin.value(), 6.0);
    spin.SetMinimum(1);
    QCOMPARE(spin.value(), 6.0);
}

SK_TEST_MAIN(TestSkInputs)
#include "tst_skinputs.moc"

// Theme objects and skins on widgets that are already polished: the rules of the new theme
// apply, those of the old one no longer do, and the structure file's own colours stay.
#include "SkTestMain.h"
#include "skSkin.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString Sheet = u"QPushButton { color: #000001; }"
                      "QPushButton[theme=\"a\"] { color: #0000aa; }"
                      "QPushButton[theme=\"b\"] { color: #0000bb; }"
                      "QLabel[theme=\"a\"] { background: #ffffff; }"_s;

QColor ButtonText(QWidget* w)
{
    return w->palette().color(QPalette::ButtonText);
}

} // namespace

class TestSkSkin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void themeChangesOnPolishedWidget();
    void ownColourOutlastsThemeChanges();
    void applyGivesSheetAndTheme();
    void themeWithoutSheetWaitsForOne();
};

void TestSkSkin::themeChangesOnPolishedWidget()
{
    QWidget form;
    form.setStyleSheet(Sheet);
    auto* button = new QPushButton(u"7"_s, &form);
    form.show();
    QVERIFY(button->testAttribute(Qt::WA_WState_Polished));
    QCOMPARE(ButtonText(button), QColor(0x000001));
    TSkSkin::SetThemeObject(button, u"a"_s);
    QCOMPARE(ButtonText(button), QColor(0x0000aa));
    TSkSkin::SetThemeObject(button, u"b"_s);
    QCOMPARE(ButtonText(button), QColor(0x0000bb));
    // A theme no rule names leaves the rules without a theme.
    TSkSkin::SetThemeObject(button, u"none"_s);
    QCOMPARE(ButtonText(button), QColor(0x000001));
    QCOMPARE(button->property("theme").toString(), u"none"_s);
}

void TestSkSkin::ownColourOutlastsThemeChanges()
{
    QWidget form;
    form.setStyleSheet(Sheet);
    auto* label = new QLabel(u"7"_s, &form);
    form.show();
    TSkSkin::SetOwnColor(label, QPalette::WindowText, QColor(255, 0, 0));
    TSkSkin::SetThemeObject(label, u"a"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    TSkSkin::SetThemeObject(label, u"b"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    TSkSkin::ClearOwnColor(label, QPalette::WindowText);
    TSkSkin::SetThemeObject(label, u"a"_s);
    QVERIFY(label->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
}

void TestSkSkin::applyGivesSheetAndTheme()
{
    QWidget form;
    auto* button = new QPushButton(u"7"_s, &form);
    form.show();
    TSkSkin::SetOwnColor(button, QPalette::Window, QColor(0, 255, 0));
    const TSkThemeLink link{u"skin.qss"_s, Sheet};
    TSkSkin::Apply(button, &link, u"b"_s);
    QCOMPARE(button->styleSheet(), Sheet);
    QCOMPARE(button->property("theme").toString(), u"b"_s);
    QCOMPARE(ButtonText(button), QColor(0x0000bb));
    QCOMPARE(button->palette().color(QPalette::Window), QColor(0, 255, 0));
    // The same sheet again only changes the theme.
    TSkSkin::Apply(button, &link, u"a"_s);
    QCOMPARE(ButtonText(button), QColor(0x0000aa));
    // No link: the theme object alone.
    TSkSkin::Apply(button, nullptr, u"b"_s);
    QCOMPARE(ButtonText(button), QColor(0x0000bb));
}

void TestSkSkin::themeWithoutSheetWaitsForOne()
{
    // A polished widget that no sheet reaches keeps its theme object for the sheet it gets later.
    QWidget form;
    auto* button = new QPushButton(u"7"_s, &form);
    form.show();
    TSkSkin::SetThemeObject(button, u"a"_s);
    QCOMPARE(button->property("theme").toString(), u"a"_s);
    form.setStyleSheet(Sheet);
    QCOMPARE(ButtonText(button), QColor(0x0000aa));
}

SK_TEST_MAIN(TestSkSkin)
#include "tst_skskin.moc"

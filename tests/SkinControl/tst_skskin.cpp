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
    void themesOfASheet_data();
    void themesOfASheet();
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

void TestSkSkin::themesOfASheet_data()
{
    // The themes a sheet has for a class: after its type, a base type, "*" or no type.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("button"); // for a push button
    QTest::addColumn<QStringList>("label");
    QTest::newRow("by type") << Sheet << QStringList{u"a"_s, u"b"_s} << QStringList{u"a"_s};
    QTest::newRow("any type, quotes or none, pseudo states")
        << u"*[theme=x] { color: red; } [theme='y']:hover { } QWidget[theme=\"z\"] QLabel { }"_s
        << QStringList{u"x"_s, u"y"_s, u"z"_s} << QStringList{u"x"_s, u"y"_s, u"z"_s};
    QTest::newRow("lists, descendants and comments")
        << u"/* QLabel[theme=\"gone\"] */ QLabel[theme=\"l\"], QPushButton[theme=\"p\"] "
           "{ }\nQFrame[theme=\"f\"] > QPushButton { }"_s
        << QStringList{u"p"_s} << QStringList{u"f"_s, u"l"_s};
    QTest::newRow("no themes") << u"QPushButton { color: red; }"_s << QStringList{}
                               << QStringList{};
}

void TestSkSkin::themesOfASheet()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, button);
    QFETCH(QStringList, label);
    QPushButton b;
    QLabel l;
    QCOMPARE(TSkSkin::ThemesFor(sheet, &b), button);
    QCOMPARE(TSkSkin::ThemesFor(sheet, &l), label);
}

SK_TEST_MAIN(TestSkSkin)
#include "tst_skskin.moc"

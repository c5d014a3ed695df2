/*
 * Checks how a label shortens its caption to the width it has, and how its link look is put on and
 * taken off. The rows of cut_data drive cut(), which sizes a label from the measured width of one
 * text, sets a caption and compares the text shown. Widths are measured rather than written as
 * pixel numbers, so the rows hold with different fonts.
 */
#include "SkTestMain.h"
#include "controls/TSkLabel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The caption cut: whole words dropped from the end until the rest and "..." fit the label.
class TestSkLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cut_data();
    void cut();
    void wideningBringsWordsBack();
    void url();
};

namespace {
// Uses the font the label has at the moment of the call, so a width computed before a font change
// no longer fits the text.
int textWidth(const TSkLabel& label, const QString& text)
{
    return QFontMetrics(label.font()).horizontalAdvance(text);
}
} // namespace

void TestSkLabel::cut_data()
{
    // The label's width is the width of fitsText (plus slack); -1 slack is one pixel too narrow.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cutLength");
    QTest::addColumn<QString>("fitsText");
    QTest::addColumn<int>("slack");
    QTest::addColumn<QString>("expected");
    const QString three = QStringLiteral("Реши пример быстрее");
    QTest::newRow("whole text fits") << three << true << three << 0 << three;
    QTest::newRow("two words and dots")
        << three << true << u"Реши пример..."_s << 0 << u"Реши пример..."_s;
    QTest::newRow("one pixel short of two words")
        << three << true << u"Реши пример..."_s << -1 << u"Реши..."_s;
    QTest::newRow("no word fits") << three << true << u"..."_s << 1 << u"..."_s;
    // Narrower than "..." alone: the caption shown before stays.
    QTest::newRow("narrower than the dots") << three << true << u"..."_s << -1 << u"before"_s;
    QTest::newRow("cut off") << three << false << u"..."_s << 0 << three;
    // The only blank stands before the first word, so the expected text is the bare dots, not a
    // blank followed by dots.
    QTest::newRow("leading blank is no break")
        << u" Примеры"_s << true << u"..."_s << 0 << u"..."_s;
    // Nothing has to be cut here, so the empty caption replaces "before" even though the label is
    // narrower than the dots.
    QTest::newRow("empty caption") << u""_s << true << u"..."_s << -1 << u""_s;
}

void TestSkLabel::cut()
{
    QFETCH(QString, caption);
    QFETCH(bool, cutLength);
    QFETCH(QString, fitsText);
    QFETCH(int, slack);
    QFETCH(QString, expected);
    QWidget parent;
    TSkLabel label(&parent);
    label.resize(textWidth(label, fitsText) + slack, 20);
    label.SetCutLength(cutLength);
    // Set past SetCaption, so that a row can tell "the old text stayed" from "the text became
    // empty".
    label.setText(u"before"_s);
    label.SetCaption(caption);
    QCOMPARE(label.text(), expected);
    QCOMPARE(label.FullCaption, caption);
}

void TestSkLabel::wideningBringsWordsBack()
{
    QWidget parent;
    TSkLabel label(&parent);
    parent.show(); // resize events reach only a shown label
    const QString caption = QStringLiteral("Сложи два числа");
    label.resize(textWidth(label, u"Сложи..."_s), 20);
    label.SetCutLength(true);
    label.SetCaption(caption);
    QCOMPARE(label.text(), QStringLiteral("Сложи..."));
    label.resize(textWidth(label, caption), 20);
    QCOMPARE(label.text(), caption);
    label.resize(textWidth(label, u"Сложи два..."_s), 20);
    QCOMPARE(label.text(), QStringLiteral("Сложи два..."));
    // A bigger font makes it cut again at once.
    QFont big = label.font();
    // The width stays as set for the old font, so the font change alone has to trigger the new
    // cut.
    big.setPointSize(big.pointSize() * 3);
    label.setFont(big);
    QVERIFY(label.text() != QStringLiteral("Сложи два..."));
}

void TestSkLabel::url()
{
    QWidget parent;
    TSkLabel label(&parent);
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
    label.SetUrl(true);
    QVERIFY(label.font().underline());
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    label.SetUrl(false);
    QVERIFY(!label.font().underline());
    // Bold was set by the test before SetUrl(true), so switching the link off clears it instead of
    // restoring the earlier font.
    QVERIFY(!label.font().bold());
    QCOMPARE(label.palette().color(QPalette::WindowText), QPalette().color(QPalette::WindowText));
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

SK_TEST_MAIN(TestSkLabel)
#include "tst_sklabel.moc"

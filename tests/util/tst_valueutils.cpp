/*
 * Checks the parsers that turn configuration-like text into booleans, colours, fonts, alignments
 * and the placement of a control in its parent. The rows show two ways of treating bad input:
 * booleans and alignments fall back to a default, whereas colours, font sizes and anchor distances
 * raise TError. Fonts and placements are written into objects the caller passes in, so their tests
 * start from known values and also check what must stay unchanged. Each _data method supplies the
 * rows for the test of the same name.
 */
#include "Errors.h"
#include "ValueUtils.h"

#include <QTest>

// QTest keeps column values in the metatype system, which has to know TAlign before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(TAlign)

class TestValueUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseBool_data();
    void parseBool();
    void boolText();
    void parseColor_data();
    void parseColor();
    void parseColorFails_data();
    void parseColorFails();
    void swapColorPairs_data();
    void swapColorPairs();
    void parseFont_data();
    void parseFont();
    void parseFontColourCheckedWithoutTarget();
    void parseFontBadSize_data();
    void parseFontBadSize();
    void parseAlign_data();
    void parseAlign();
    void parseTextAlign_data();
    void parseTextAlign();
    void anchor_data();
    void anchor();
    void anchorEmpty();
    void anchorFails_data();
    void anchorFails();
};

// Only true, 1, false and 0 are recognised, after trimming and in any case. Everything else
// returns the default; "yes" appears with both defaults to show that the result follows the
// default.
void TestValueUtils::parseBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("result");

    QTest::newRow("blanks and case") << " TRUE " << false << true;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("false") << "False" << true << false;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("yes keeps default true") << "yes" << true << true;
    QTest::newRow("yes keeps default false") << "yes" << false << false;
    QTest::newRow("empty keeps default") << "" << true << true;
    QTest::newRow("2 is no boolean") << "2" << false << false;
}

void TestValueUtils::parseBool()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QTEST(ParseBool(text, defaultValue), "result");
}

void TestValueUtils::boolText()
{
    QCOMPARE(BoolText(true), QStringLiteral("1"));
    QCOMPARE(BoolText(false), QStringLiteral("0"));
}

// With "#" the digits are in HTML order, red first. Without it they form a hexadecimal number
// whose low byte is red, so "#FF8000" and "$0080FF" are the same orange.
void TestValueUtils::parseColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    const QColor orange(0xFF, 0x80, 0x00);
    QTest::newRow("HTML order") << "#FF8000" << orange;
    QTest::newRow("number, low byte red") << "$0080FF" << orange;
    QTest::newRow("no prefix is hexadecimal") << "0080FF" << orange;
    QTest::newRow("# red") << "#FF0000" << QColor(Qt::red);
    QTest::newRow("FF is red") << "FF" << QColor(Qt::red);
    // Read as 0x255: the low byte 0x55 is red, the next, 0x02, is green, and blue is 0.
    QTest::newRow("decimal digits read as hex") << "255" << QColor(0x55, 0x02, 0x00);
    // Only the first six digits count: "0000FF" is swapped to "FF0000", whose high byte is blue.
    QTest::newRow("# beyond six dropped") << "#0000FFAB" << QColor(Qt::blue);
    // Fewer than six digits are not swapped, so "FF" stays the low byte, which is red.
    QTest::newRow("# short taken unchanged") << "#FF" << QColor(Qt::red);
    QTest::newRow("lower case digits") << "#00ff00" << QColor(Qt::green);
    QTest::newRow("black") << "#000000" << QColor(Qt::black);
}

void TestValueUtils::parseColor()
{
    QFETCH(QString, text);
    QTEST(ParseColor(text), "colour");
}

// The messages quote the text after its conversion to a "$" number. "#GG0000" therefore shows up
// as "$0000GG": the pairs are swapped before the digits are checked.
void TestValueUtils::parseColorFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << ""
                           << "'$' is not a valid integer value";
    QTest::newRow("colour name") << "red"
                                 << "'$red' is not a valid integer value";
    QTest::newRow("lone #") << "#"
                            << "'$' is not a valid integer value";
    QTest::newRow("bad digit") << "#GG0000"
                               << "'$0000GG' is not a valid integer value";
}

void TestValueUtils::parseColorFails()
{
    QFETCH(QString, text);
    try {
        ParseColor(text);
        // Reached only if ParseColor returns normally; without it a row that raises nothing would
        // pass.
        QFAIL("no error");
    } catch (const TError& e) {
        QTEST(e.message(), "message");
    }
}

// The first and third pair change places and anything after the sixth character is dropped. Texts
// shorter than six come back unchanged.
void TestValueUtils::swapColorPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("six") << "112233"
                         << "332211";
    QTest::newRow("more than six") << "11223344"
                                   << "332211";
    QTest::newRow("shorter unchanged") << "11223"
                                       << "11223";
}

void TestValueUtils::swapColorPairs()
{
    QFETCH(QString, text);
    QTEST(SwapColorPairs(text), "result");
}

// A font text is name*size*colour*style. An empty or absent part leaves the present value alone,
// so "Arial*12" keeps the grey and the underline.
void TestValueUtils::parseFont_data()
{
    QTest::addColumn<QString>("fontText");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    // Starting from DejaVu Sans, 9 points, grey, underlined.
    const QColor grey(Qt::gray);
    QTest::newRow("all four parts") << "Tahoma*10*#000000*BI"
                                    << "Tahoma" << 10 << QColor(Qt::black) << true << true << false;
    QTest::newRow("name and size only") << "Arial*12"
                                        << "Arial" << 12 << grey << false << false << true;
    QTest::newRow("colour only") << "**#0000FF"
                                 << "DejaVu Sans" << 9 << QColor(Qt::blue) << false << false
                                 << true;
    // A style part replaces the whole style: the underline set beforehand goes, and only bold is
    // on.
    QTest::newRow("style cleared first") << "***b"
                                         << "DejaVu Sans" << 9 << grey << true << false << false;
    // The letters may come in any order, and those without a meaning, x and y here, are skipped.
    QTest::newRow("style letters anywhere") << "***xuyi"
                                            << "DejaVu Sans" << 9 << grey << false << true << true;
    QTest::newRow("empty font text") << ""
                                     << "DejaVu Sans" << 9 << grey << false << false << true;
}

void TestValueUtils::parseFont()
{
    QFETCH(QString, fontText);
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    font.setUnderline(true);
    QColor colour(Qt::gray);
    ParseFont(font, fontText, &colour);
    // QFont::family returns the requested name, not the font found for it, so Tahoma and Arial
    // need not be installed.
    QTEST(font.family(), "family");
    QTEST(font.pointSize(), "points");
    QTEST(colour, "colour");
    QTEST(font.bold(), "bold");
    QTEST(font.italic(), "italic");
    QTEST(font.underline(), "underline");
}

// The colour pointer is optional, but the colour part is parsed even without it, so a bad colour
// raises TError for a caller that does not want the colour.
void TestValueUtils::parseFontColourCheckedWithoutTarget()
{
    QFont font;
    ParseFont(font, QStringLiteral("Arial*10*#FF0000"));
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QVERIFY_THROWS_EXCEPTION(TError, ParseFont(font, QStringLiteral("Arial*10*navy")));
}

// The size must be a whole number and nothing else. Even a trailing blank is refused, although
// ParseBool trims its text.
void TestValueUtils::parseFontBadSize_data()
{
    QTest::addColumn<QString>("fontText");
    QTest::newRow("fraction") << "Arial*10.5";
    QTest::newRow("word") << "Arial*big";
    QTest::newRow("trailing blank") << "Arial*10 ";
}

void TestValueUtils::parseFontBadSize()
{
    QFETCH(QString, fontText);
    QFont font;
    QVERIFY_THROWS_EXCEPTION(TError, ParseFont(font, fontText));
}

// Names match in any case. An unknown name gives the same value as "none", so the caller gets no
// sign of a misspelling.
void TestValueUtils::parseAlign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TAlign>("align");
    QTest::newRow("none") << "none" << TAlign::None;
    QTest::newRow("top") << "Top" << TAlign::Top;
    QTest::newRow("bottom") << "BOTTOM" << TAlign::Bottom;
    QTest::newRow("left") << "left" << TAlign::Left;
    QTest::newRow("right") << "right" << TAlign::Right;
    QTest::newRow("client") << "Client" << TAlign::Client;
    QTest::newRow("custom") << "custom" << TAlign::Custom;
    QTest::newRow("unknown") << "middle" << TAlign::None;
}

void TestValueUtils::parseAlign()
{
    QFETCH(QString, text);
    QTEST(ParseAlign(text), "align");
}

// Here the fallback is centred, not left.
void TestValueUtils::parseTextAlign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::newRow("left") << "LEFT" << int(Qt::AlignLeft);
    QTest::newRow("right") << "right" << int(Qt::AlignRight);
    QTest::newRow("center") << "Center" << int(Qt::AlignHCenter);
    QTest::newRow("other is centred") << "justify" << int(Qt::AlignHCenter);
}

void TestValueUtils::parseTextAlign()
{
    QFETCH(QString, text);
    QTEST(int(ParseTextAlign(text)), "align");
}

// A value holds the distances to the left, top, right and bottom edge of the parent, with a star
// for an edge that is not anchored. One distance on an axis moves the control and keeps its size;
// two set its size as well.
void TestValueUtils::anchor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<uint>("anchors");
    QTest::addColumn<bool>("centerH");
    QTest::addColumn<bool>("centerV");

    // A 100 x 50 control at (20, 30) in a 400 x 300 parent.
    QTest::newRow("left and top") << "10 20 * *" << QRect(10, 20, 100, 50) << uint(akLeft | akTop)
                                  << false << false;
    // The width is 400 - 10 - 30 = 360 and the height 300 - 20 - 40 = 240.
    QTest::newRow("stretched both ways")
        << "10 20 30 40" << QRect(10, 20, 360, 240) << uint(akLeft | akTop | akRight | akBottom)
        << false << false;
    // The size stays, so the position follows from the far edges: 400 - 30 - 100 = 270 and 300 -
    // 40 - 50 = 210.
    QTest::newRow("right and bottom only")
        << "* * 30 40" << QRect(270, 210, 100, 50) << uint(akRight | akBottom) << false << false;
    // Two stars on an axis only set its centre flag; the rectangle itself keeps the old position.
    QTest::newRow("four stars centre")
        << "* * * *" << QRect(20, 30, 100, 50) << uint(akNone) << true << true;
    QTest::newRow("horizontal stars only")
        << "* 5 * *" << QRect(20, 5, 100, 50) << uint(akTop) << true << false;
    // 400 - 300 - 200 is -100, and the width stops at 0 instead of turning negative.
    QTest::newRow("distances wider than the parent")
        << "300 0 200 *" << QRect(300, 0, 0, 50) << uint(akLeft | akTop | akRight) << false
        << false;
    QTest::newRow("negative distance")
        << "-10 * * *" << QRect(-10, 30, 100, 50) << uint(akLeft) << false << true;
}

void TestValueUtils::anchor()
{
    QFETCH(QString, value);
    AnchorPlacement out;
    QVERIFY(PlaceByAnchor(value, QRect(20, 30, 100, 50), QSize(400, 300), out));
    QTEST(out.rect, "rect");
    QTEST(uint(out.anchors), "anchors");
    QTEST(out.centerH, "centerH");
    QTEST(out.centerV, "centerV");
}

// An empty value means no placement: the call returns false and out keeps the rectangle set
// beforehand.
void TestValueUtils::anchorEmpty()
{
    AnchorPlacement out;
    out.rect = QRect(1, 2, 3, 4);
    QVERIFY(!PlaceByAnchor(QString(), QRect(20, 30, 100, 50), QSize(400, 300), out));
    QCOMPARE(out.rect, QRect(1, 2, 3, 4));
}

void TestValueUtils::anchorFails_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing fourth") << "10 20 30"
                                    << "'' is not a valid integer value";
    // A single blank separates the parts, so two in a row enclose an empty part, which is no
    // number.
    QTest::newRow("double blank") << "10  20 * *"
                                  << "'' is not a valid integer value";
    QTest::newRow("not a number") << "10 x * *"
                                  << "'x' is not a valid integer value";
}

void TestValueUtils::anchorFails()
{
    QFETCH(QString, value);
    AnchorPlacement out;
    out.rect = QRect(1, 2, 3, 4);
    try {
        PlaceByAnchor(value, QRect(20, 30, 100, 50), QSize(400, 300), out);
        QFAIL("no error");
    } catch (const TError& e) {
        QTEST(e.message(), "message");
    }
    // In "10 x * *" the first distance is valid, yet out must be untouched: a failed call leaves
    // no half-made placement behind.
    QCOMPARE(out.rect, QRect(1, 2, 3, 4));
}

// Unlike a guiless test, this one needs a GUI application object, because it creates QFont
// objects.
QTEST_MAIN(TestValueUtils)
#include "tst_valueutils.moc"

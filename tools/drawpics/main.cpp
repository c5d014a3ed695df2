// drawpics OUT_DIR
// Draws the pictures of the main menu's pages (content/dat/img/) into OUT_DIR:
//     build/bin/drawpics content/dat/img
// The text is DejaVu Sans from the files loaded below, filled as unhinted outlines, so no hinting
// setting of the machine changes a pixel and every run writes the same bytes.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <vector>

namespace {

const QString fontFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// The colours of content/dat/style.css and of the skin.
const QColor ink(QRgb{0x1d3557});
const QColor blue(QRgb{0x457b9d});
const QColor sky(QRgb{0x7aa7d6});
const QColor teal(QRgb{0x2a9d8f});
const QColor sand(QRgb{0xf4a261});
const QColor coral(QRgb{0xe76f51});
const QColor exampleBack(QRgb{0xeaf4fb}); // .example, the pictures sit on it
const QColor found(QRgb{0x8fd694});
const QColor wrong(QRgb{0xf28b82});
const QColor white(Qt::white);

// The school's signs.
const QString minus = QString(QChar(0x2212));
const QString times = QString(QChar(0x00b7));

QString family;

QFont sans(int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The text's outline with its baseline at y = 0.
QPainterPath outline(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

qreal inkWidth(const QString& text, const QFont& font)
{
    return outline(text, font).boundingRect().width();
}

// Fills the text with its ink centred on centreX and its baseline on baseline.
void drawCentred(QPainter& p, const QString& text, const QFont& font, const QColor& colour,
                 qreal centreX, qreal baseline)
{
    const QPainterPath path = outline(text, font);
    p.fillPath(path.translated(centreX - path.boundingRect().center().x(), baseline), colour);
}

// Fills the text with its ink starting at left.
void drawFrom(QPainter& p, const QString& text, const QFont& font, const QColor& colour, qreal left,
              qreal baseline)
{
    const QPainterPath path = outline(text, font);
    p.fillPath(path.translated(left - path.boundingRect().left(), baseline), colour);
}

// The baseline that puts the digits' middle on centreY.
qreal baselineFor(const QFont& font, qreal centreY)
{
    return centreY + QFontMetricsF(font).capHeight() / 2;
}

// A flat square box, crisp on whole pixels: a one-pixel frame, a faint inner ring and a faint
// shadow right and below, both of the frame's colour.
void drawFlatBox(QPainter& p, const QRect& box, const QColor& fill, const QColor& frame)
{
    QColor faint = frame;
    faint.setAlpha(18);
    p.fillRect(box.adjusted(0, 0, 1, 1), faint);
    p.fillRect(box, frame);
    p.fillRect(box.adjusted(1, 1, -1, -1), fill);
    p.fillRect(box.adjusted(1, 1, -1, -1), faint);
    p.fillRect(box.adjusted(2, 2, -2, -2), fill);
}

void drawRoundedBox(QPainter& p, const QRectF& box, qreal radius, const QColor& fill,
                    const QColor& frame, qreal penWidth)
{
    p.setPen(QPen(frame, penWidth));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    p.setPen(Qt::NoPen);
}

QImage canvas(int width, int height, QImage::Format format, const QColor& back)
{
    QImage image(width, height, format);
    image.fill(back);
    return image;
}

void begin(QPainter& p, QImage& image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
}

// The four exercises as coloured cards; transparent around them, the page shows through.
QImage welcome()
{
    const QFont font = sans(22, true);
    const QColor fills[] = {blue, teal, sand, coral};
    const QString texts[] = {
        QStringLiteral("+ ") + minus + QStringLiteral(" ") + times + QStringLiteral(" :"),
        QStringLiteral("( )"), QStringLiteral("1..100"), QStringLiteral("7+5=?")};
    // Colours and shape apart: a card's soft edge then keeps the card's colour instead of the
    // rounding noise of nearly transparent premultiplied pixels.
    QImage colours = canvas(460, 100, QImage::Format_RGB32, white);
    QImage shape = canvas(460, 100, QImage::Format_ARGB32, Qt::transparent);
    QPainter p;
    QPainter s;
    begin(p, colours);
    begin(s, shape);
    s.setBrush(white);
    for (int i = 0; i < 4; ++i) {
        const QRectF card(5 + 115 * i, 10, 101, 81);
        p.fillRect(card.adjusted(-2, -2, 2, 2), fills[i]);
        s.drawRoundedRect(card, 14, 14);
        // A pixel above the middle: the eye sees text there as centred.
        drawCentred(p, texts[i], font, white, card.center().x(),
                    baselineFor(font, card.center().y() - 1));
    }
    p.end();
    s.end();
    QImage image(colours.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* rgb = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        const QRgb* alpha = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qAlpha(alpha[x]) == 0
                          ? 0
                          : qRgba(qRed(rgb[x]), qGreen(rgb[x]), qBlue(rgb[x]), qAlpha(alpha[x]));
    }
    return image;
}

// One row of an example: numbers, signs (boxed ones are the cells the child fills), "=".
struct Cell
{
    QString text;
    QColor colour;
    bool boxed = false;
    qreal gapBefore = 17;
};

const qreal boxWidth = 42;
const qreal boxHeight = 50;

void drawRow(QPainter& p, const std::vector<Cell>& cells, const QFont& font, qreal width,
             qreal centreY)
{
    std::vector<qreal> widths;
    qreal total = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        widths.push_back(cells[i].boxed ? boxWidth : inkWidth(cells[i].text, font));
        total += widths.back() + (i == 0 ? 0 : cells[i].gapBefore);
    }
    const qreal baseline = baselineFor(font, centreY);
    qreal x = (width - total) / 2;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            x += cells[i].gapBefore;
        const qreal centreX = x + widths[i] / 2;
        if (cells[i].boxed)
            drawRoundedBox(
                p, QRectF(centreX - boxWidth / 2, centreY - boxHeight / 2, boxWidth, boxHeight), 8,
                white, blue, 2);
        // Signs stand on the digits' baseline, so · and − sit at the middle of the digits.
        drawCentred(p, cells[i].text, font, cells[i].colour, centreX, baseline);
        x += widths[i];
    }
}

// 3 + 4 · 2 = 11: the cells hold the signs the child types.
QImage task1()
{
    QImage image = canvas(370, 90, QImage::Format_ARGB32, exampleBack);
    QPainter p;
    begin(p, image);
    drawRow(p,
            {{QStringLiteral("3"), ink},
             {QStringLiteral("+"), coral, true},
             {QStringLiteral("4"), ink},
             {times, coral, true},
             {QStringLiteral("2"), ink},
             {QStringLiteral("="), ink, false, 28},
             {QStringLiteral("11"), ink, false, 22}},
            sans(32, true), image.width(), 45);
    return image;
}

// (7 − 2) · 3 = 15: the brackets the child has placed stand out.
QImage task2()
{
    QImage image = canvas(380, 80, QImage::Format_ARGB32, exampleBack);
    QPainter p;
    begin(p, image);
    drawRow(p,
            {{QStringLiteral("("), coral},
             {QStringLiteral("7"), ink, false, 15},
             {minus, ink},
             {QStringLiteral("2"), ink},
             {QStringLiteral(")"), coral},
             {times, ink},
             {QStringLiteral("3"), ink},
             {QStringLiteral("="), ink, false, 32},
             {QStringLiteral("15"), ink, false, 32}},
            sans(32, true), image.width(), 41);
    return image;
}

// The number table from the digits 2 and 3: 1, 5 and 6 found, 4 marked wrong.
QImage task3()
{
    QImage image = canvas(380, 60, QImage::Format_ARGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const QFont font = sans(22, true);
    const QColor fills[] = {found, white, white, wrong, found, found, white, white};
    for (int i = 0; i < 8; ++i) {
        const QRect tile(10 + 46 * i, 10, 41, 41);
        drawFlatBox(p, tile, fills[i], sky);
        const QRectF area(tile.x(), tile.y(), tile.width(), tile.height());
        drawCentred(p, QString::number(i + 1), font, ink, area.center().x(),
                    baselineFor(font, area.center().y()));
    }
    return image;
}

void drawFallMark(QPainter& p, qreal centreX, qreal top)
{
    p.setBrush(teal);
    p.drawPolygon(QPolygonF(
        {QPointF(centreX - 8, top), QPointF(centreX + 8, top), QPointF(centreX, top + 15)}));
}

// The game field with three examples, a mark under the falling ones, and 19 typed for 12+7.
QImage task4()
{
    QImage image = canvas(400, 206, QImage::Format_RGB32, white);
    QPainter p;
    begin(p, image);
    drawFlatBox(p, QRect(2, 2, 396, 146), white, blue);
    p.fillRect(QRect(0, 150, 400, 56), exampleBack);

    const QFont example = sans(21, true);
    struct Falling
    {
        QString text;
        qreal left;
        qreal baseline;
        bool marked;
    };
    const Falling examples[] = {
        {QStringLiteral("12+7"), 33, 39, true},
        {QStringLiteral("30") + minus + QStringLiteral("4"), 172, 79, true},
        {QStringLiteral("6") + times + QStringLiteral("5"), 302, 118, false}};
    for (const Falling& e : examples) {
        drawFrom(p, e.text, example, ink, e.left, e.baseline);
        if (e.marked)
            drawFallMark(p, e.left + inkWidth(e.text, example) / 2, e.baseline + 16);
    }

    drawRoundedBox(p, QRectF(10.5, 160.5, 119, 38), 6, white, sky, 2);
    drawFrom(p, QStringLiteral("19"), sans(24, true), ink, 27, 188);
    drawFrom(p, QStringLiteral("+ Enter"), sans(17, false), ink, 152, 185);
    return image;
}

bool loadFonts()
{
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(fontFolder + QLatin1String(file));
        if (id < 0) {
            std::fprintf(stderr, "drawpics: cannot load %s%s\n", qPrintable(fontFolder), file);
            return false;
        }
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown; the offscreen platform keeps the run the same with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: drawpics OUT_DIR\n");
        return 2;
    }
    if (!loadFonts())
        return 1;
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "drawpics: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    const struct
    {
        const char* name;
        QImage image;
    } pictures[] = {{"welcome.png", welcome()},
                    {"task1.png", task1()},
                    {"task2.png", task2()},
                    {"task3.png", task3()},
                    {"task4.png", task4()}};
    for (const auto& picture : pictures) {
        const QString path = out.filePath(QLatin1String(picture.name));
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "drawpics: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

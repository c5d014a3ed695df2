// drawpics OUT_DIR
// drawpics --stickers STICKER_DIR SKIN_DIR
// drawpics --check-gif GIF_FILE
// The first draws the pictures of the main menu's pages and of the handbook (content/dat/img/), the
// handbook's node icons among them, into OUT_DIR:
//     build/bin/drawpics content/dat/img
// The second draws the sticker album (stickers.cpp): each sticker in colour and in grey, large and
// small, the strip's arrows and new.gif into STICKER_DIR, and the header pictures pic_main.png and
// pic_stickers.png into SKIN_DIR:
//     build/bin/drawpics --stickers content/dat/stickers content/skins
// It reads new.gif back with Qt and fails when a frame's pixels or delay, the frame count or the
// loop differ from what it drew. The third checks a GIF already written against the drawing:
//     build/bin/drawpics --check-gif content/dat/stickers/new.gif
// The text is DejaVu Sans from the files loaded in drawing.cpp, filled as unhinted outlines, so no
// hinting setting of the machine changes a pixel and every run writes the same bytes.
#include "drawing.h"
#include "stickers.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace drawpics;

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

// The handbook's pictures.

// The centres of a row's cells, the row starting at left.
std::vector<qreal> rowCentres(const std::vector<Cell>& cells, const QFont& font, qreal left)
{
    std::vector<qreal> centres;
    qreal x = left;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            x += cells[i].gapBefore;
        const qreal width = cells[i].boxed ? boxWidth : inkWidth(cells[i].text, font);
        centres.push_back(x + width / 2);
        x += width;
    }
    return centres;
}

qreal rowWidth(const std::vector<Cell>& cells, const QFont& font)
{
    if (cells.empty())
        return 0;
    const std::vector<qreal> centres = rowCentres(cells, font, 0);
    const qreal lastWidth = cells.back().boxed ? boxWidth : inkWidth(cells.back().text, font);
    return centres.back() + lastWidth / 2;
}

void drawCells(QPainter& p, const std::vector<Cell>& cells, const QFont& font,
               const std::vector<qreal>& centres, qreal centreY)
{
    const qreal baseline = baselineFor(font, centreY);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].boxed)
            drawRoundedBox(
                p, QRectF(centres[i] - boxWidth / 2, centreY - boxHeight / 2, boxWidth, boxHeight),
                8, white, cells[i].colour, 2);
        drawCentred(p, cells[i].text, font, cells[i].boxed ? ink : cells[i].colour, centres[i],
                    baseline);
    }
}

// A row centred across width; returns the centres of its cells.
std::vector<qreal> drawCentredRow(QPainter& p, const std::vector<Cell>& cells, const QFont& font,
                                  qreal width, qreal centreY)
{
    const std::vector<qreal> centres = rowCentres(cells, font, (width - rowWidth(cells, font)) / 2);
    drawCells(p, cells, font, centres, centreY);
    return centres;
}

// A round mark with the number of a step in it.
void drawStepMark(QPainter& p, int step, const QColor& colour, qreal centreX, qreal centreY)
{
    p.setBrush(colour);
    p.drawEllipse(QPointF(centreX, centreY), 14, 14);
    const QFont font = sans(17, true);
    drawCentred(p, QString::number(step), font, white, centreX, baselineFor(font, centreY));
}

// A rounded bar under part of a row, from one centre to another.
void drawUnderline(QPainter& p, qreal fromX, qreal toX, qreal y, const QColor& colour)
{
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(fromX - 14, y, toX - fromX + 28, 5), 2.5, 2.5);
}

// 2 + 3 · 4 − 6 : 2 with the order of its steps over the signs, and the row after the first two.
QImage helpOrder()
{
    QImage image = canvas(520, 190, QImage::Format_RGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const QFont font = sans(34, true);
    const std::vector<qreal> top = drawCentredRow(p,
                                                  {{QStringLiteral("2"), ink},
                                                   {QStringLiteral("+"), teal},
                                                   {QStringLiteral("3"), ink},
                                                   {times, coral},
                                                   {QStringLiteral("4"), ink},
                                                   {minus, blue},
                                                   {QStringLiteral("6"), ink},
                                                   {QStringLiteral(":"), sand},
                                                   {QStringLiteral("2"), ink}},
                                                  font, image.width(), 76);
    drawStepMark(p, 1, coral, top[3], 26);
    drawStepMark(p, 2, sand, top[7], 26);
    drawStepMark(p, 3, teal, top[1], 26);
    drawStepMark(p, 4, blue, top[5], 26);
    drawUnderline(p, top[2], top[4], 102, coral);
    drawUnderline(p, top[6], top[8], 102, sand);
    drawCentredRow(p,
                   {{QStringLiteral("2"), ink},
                    {QStringLiteral("+"), teal},
                    {QStringLiteral("12"), coral},
                    {minus, blue},
                    {QStringLiteral("3"), sand},
                    {QStringLiteral("="), ink, false, 28},
                    {QStringLiteral("11"), teal, false, 22}},
                   font, image.width(), 150);
    return image;
}

// The same numbers and signs without and with brackets: two results.
QImage helpBrackets()
{
    QImage image = canvas(520, 150, QImage::Format_RGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const QFont font = sans(32, true);
    const QFont label = sans(17, false);
    const qreal rowLeft = 200;
    drawFrom(p, QStringLiteral("Без скобок:"), label, ink, 20, baselineFor(label, 42));
    const std::vector<Cell> without = {{QStringLiteral("2"), ink},
                                       {QStringLiteral("+"), ink},
                                       {QStringLiteral("3"), ink},
                                       {times, ink},
                                       {QStringLiteral("4"), ink},
                                       {QStringLiteral("="), ink, false, 24},
                                       {QStringLiteral("14"), blue, false, 20}};
    // Its digits stand under the digits of the row with brackets.
    drawCells(p, without, font, rowCentres(without, font, rowLeft + 15), 42);
    drawFrom(p, QStringLiteral("Со скобками:"), label, ink, 20, baselineFor(label, 108));
    const std::vector<Cell> withBrackets = {{QStringLiteral("("), coral},
                                            {QStringLiteral("2"), ink, false, 8},
                                            {QStringLiteral("+"), ink},
                                            {QStringLiteral("3"), ink},
                                            {QStringLiteral(")"), coral, false, 8},
                                            {times, ink},
                                            {QStringLiteral("4"), ink},
                                            {QStringLiteral("="), ink, false, 24},
                                            {QStringLiteral("20"), coral, false, 20}};
    drawCells(p, withBrackets, font, rowCentres(withBrackets, font, rowLeft), 108);
    return image;
}

// A ten-frame: two rows of five cells; the cell's dot in its colour, none where it is empty.
// A crossed dot is pale with a coral cross over it.
struct Dot
{
    QColor colour;
    bool crossed = false;
};

const qreal frameCell = 34;

void drawTenFrame(QPainter& p, qreal left, qreal top, const std::vector<Dot>& dots)
{
    drawRoundedBox(p, QRectF(left, top, frameCell * 5, frameCell * 2), 4, white, sky, 2);
    p.setPen(QPen(sky, 1.5));
    for (int column = 1; column < 5; ++column)
        p.drawLine(QPointF(left + frameCell * column, top),
                   QPointF(left + frameCell * column, top + frameCell * 2));
    p.drawLine(QPointF(left, top + frameCell), QPointF(left + frameCell * 5, top + frameCell));
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < dots.size() && i < 10; ++i) {
        const QPointF centre(left + frameCell * (qreal(i % 5) + 0.5),
                             top + frameCell * (qreal(i / 5) + 0.5));
        p.setBrush(dots[i].crossed ? pale : dots[i].colour);
        p.drawEllipse(centre, 12, 12);
        if (dots[i].crossed) {
            p.setPen(QPen(coral, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(centre + QPointF(-10, -10), centre + QPointF(10, 10));
            p.drawLine(centre + QPointF(-10, 10), centre + QPointF(10, -10));
            p.setPen(Qt::NoPen);
        }
    }
}

std::vector<Dot> dots(int count, const QColor& colour)
{
    return std::vector<Dot>(size_t(count), Dot{colour});
}

std::vector<Dot> operator+(std::vector<Dot> first, const std::vector<Dot>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A short line of text in colours, centred on centreX.
void drawPhrase(QPainter& p, const std::vector<Cell>& cells, const QFont& font, qreal centreX,
                qreal centreY)
{
    drawCells(p, cells, font, rowCentres(cells, font, centreX - rowWidth(cells, font) / 2),
              centreY);
}

std::vector<Cell> phrase(std::initializer_list<std::pair<QString, QColor>> parts)
{
    std::vector<Cell> cells;
    for (const auto& [text, colour] : parts)
        cells.push_back({text, colour, false, 9});
    return cells;
}

// 8 + 5: two of the five fill the ten, three are left for the next ten.
QImage helpAddTen()
{
    QImage image = canvas(460, 150, QImage::Format_RGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const qreal firstLeft = 30, secondLeft = 260, top = 16;
    drawTenFrame(p, firstLeft, top, dots(8, blue) + dots(2, coral));
    drawTenFrame(p, secondLeft, top, dots(3, coral));
    const QFont font = sans(22, true);
    drawPhrase(p,
               phrase({{QStringLiteral("8"), blue},
                       {QStringLiteral("+"), ink},
                       {QStringLiteral("2"), coral},
                       {QStringLiteral("="), ink},
                       {QStringLiteral("10"), ink}}),
               font, firstLeft + frameCell * 2.5, 118);
    drawPhrase(p,
               phrase({{QStringLiteral("10"), ink},
                       {QStringLiteral("+"), ink},
                       {QStringLiteral("3"), coral},
                       {QStringLiteral("="), ink},
                       {QStringLiteral("13"), teal}}),
               font, secondLeft + frameCell * 2.5, 118);
    return image;
}

// 13 − 5: first the three past the ten go, then two more out of the ten.
QImage helpSubtractTen()
{
    QImage image = canvas(460, 150, QImage::Format_RGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const qreal firstLeft = 30, secondLeft = 260, top = 16;
    drawTenFrame(p, firstLeft, top, dots(8, blue) + std::vector<Dot>(2, Dot{blue, true}));
    drawTenFrame(p, secondLeft, top, std::vector<Dot>(3, Dot{blue, true}));
    const QFont font = sans(22, true);
    const std::vector<Cell> second = phrase({{QStringLiteral("10"), ink},
                                             {minus, ink},
                                             {QStringLiteral("2"), sand},
                                             {QStringLiteral("="), ink},
                                             {QStringLiteral("8"), teal}});
    const std::vector<Cell> first = phrase({{QStringLiteral("13"), ink},
                                            {minus, ink},
                                            {QStringLiteral("3"), coral},
                                            {QStringLiteral("="), ink},
                                            {QStringLiteral("10"), ink}});
    // Each step's number before its line: the second frame is emptied first.
    const qreal firstCentre = firstLeft + frameCell * 2.5 + 14;
    const qreal secondCentre = secondLeft + frameCell * 2.5 + 14;
    drawPhrase(p, second, font, firstCentre, 118);
    drawPhrase(p, first, font, secondCentre, 118);
    drawStepMark(p, 2, sand, firstCentre - rowWidth(second, font) / 2 - 24, 118);
    drawStepMark(p, 1, coral, secondCentre - rowWidth(first, font) / 2 - 24, 118);
    return image;
}

// 36 · 11: the digits move apart and their sum stands between them.
QImage helpTimesEleven()
{
    QImage image = canvas(480, 220, QImage::Format_RGB32, exampleBack);
    QPainter p;
    begin(p, image);
    const QFont font = sans(32, true);
    const std::vector<qreal> top = drawCentredRow(p,
                                                  {{QStringLiteral("3"), blue},
                                                   {QStringLiteral("6"), teal, false, 3},
                                                   {times, ink},
                                                   {QStringLiteral("11"), ink}},
                                                  font, image.width(), 36);
    const qreal middle = 112;
    const qreal left = 150, centre = 240, right = 330;
    p.setPen(QPen(blue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(top[0] - 4, 58), QPointF(left + 6, middle - 26));
    p.setPen(QPen(teal, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(top[1] + 4, 58), QPointF(right - 6, middle - 26));
    p.setPen(Qt::NoPen);
    drawCentred(p, QStringLiteral("3"), font, blue, left, baselineFor(font, middle));
    drawCentred(p, QStringLiteral("6"), font, teal, right, baselineFor(font, middle));
    drawRoundedBox(p, QRectF(centre - 26, middle - 28, 52, 56), 8, white, coral, 2.5);
    drawCentred(p, QStringLiteral("9"), font, coral, centre, baselineFor(font, middle));
    const QFont small = sans(17, true);
    drawPhrase(p,
               phrase({{QStringLiteral("3"), blue},
                       {QStringLiteral("+"), ink},
                       {QStringLiteral("6"), teal},
                       {QStringLiteral("="), ink},
                       {QStringLiteral("9"), coral}}),
               small, 420, middle);
    drawCentredRow(p,
                   {{QStringLiteral("36"), ink},
                    {times, ink},
                    {QStringLiteral("11"), ink},
                    {QStringLiteral("="), ink, false, 24},
                    {QStringLiteral("3"), blue, false, 20},
                    {QStringLiteral("9"), coral, false, 3},
                    {QStringLiteral("6"), teal, false, 3}},
                   font, image.width(), 184);
    return image;
}

// The node icons of the handbook's tree: 16 × 16, transparent around the drawing.
QImage icon()
{
    return canvas(16, 16, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
}

QImage finished(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A closed book: a branch of the tree.
QImage nodeBook()
{
    QImage image = icon();
    QPainter p;
    begin(p, image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(3, 1, 11, 14), blue);
    p.fillRect(QRect(3, 1, 2, 14), ink);
    p.fillRect(QRect(5, 13, 9, 2), white);
    p.fillRect(QRect(5, 15, 9, 1), ink);
    p.fillRect(QRect(13, 1, 1, 15), ink);
    p.fillRect(QRect(7, 4, 5, 2), sun);
    p.fillRect(QRect(7, 7, 5, 1), sky);
    p.end();
    return finished(image);
}

// An open book: a branch that is open.
QImage nodeBookOpen()
{
    QImage image = icon();
    QPainter p;
    begin(p, image);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(0, 4), QPointF(8, 5.5), QPointF(16, 4), QPointF(16, 14.5),
                             QPointF(8, 16), QPointF(0, 14.5)}));
    p.setBrush(white);
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 2.5), QPointF(7.5, 4), QPointF(7.5, 14.5), QPointF(1.5, 13)}));
    p.drawPolygon(
        QPolygonF({QPointF(8.5, 4), QPointF(14.5, 2.5), QPointF(14.5, 13), QPointF(8.5, 14.5)}));
    p.setPen(QPen(sky, 1));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 6.5 + 2.5 * i;
        p.drawLine(QPointF(3, y), QPointF(6.5, y + 0.8));
        p.drawLine(QPointF(9.5, y + 0.8), QPointF(13, y));
    }
    p.end();
    return finished(image);
}

// A page with a folded corner: a page of the handbook.
QImage nodePage()
{
    QImage image = icon();
    QPainter p;
    begin(p, image);
    p.setPen(QPen(blue, 1));
    p.setBrush(white);
    p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10, 0.5), QPointF(13.5, 4),
                             QPointF(13.5, 15.5), QPointF(2.5, 15.5)}));
    p.setBrush(exampleBack);
    p.drawPolygon(QPolygonF({QPointF(10, 0.5), QPointF(10, 4), QPointF(13.5, 4)}));
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(5, 6 + 2 * i, i == 3 ? 4 : 6, 1), i == 0 ? coral : sky);
    p.end();
    return finished(image);
}

// A light bulb: the secrets of mental arithmetic.
QImage nodeBulb()
{
    QImage image = icon();
    QPainter p;
    begin(p, image);
    p.setPen(QPen(sand.darker(130), 1));
    p.setBrush(sun);
    QPainterPath bulb;
    bulb.moveTo(5.5, 10.5);
    bulb.cubicTo(2, 8, 2, 0.5, 8, 0.5);
    bulb.cubicTo(14, 0.5, 14, 8, 10.5, 10.5);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(6.5, 4.5), 1.5, 1.8);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(5, 11, 6, 2), blue);
    p.fillRect(QRect(5, 13, 6, 1), ink);
    p.fillRect(QRect(6, 14, 4, 2), blue);
    p.end();
    return finished(image);
}

// A star: one secret of mental arithmetic.
QImage nodeStar()
{
    QImage image = icon();
    QPainter p;
    begin(p, image);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 7.6 : 3.3;
        const qreal angle = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        star << QPointF(8 + radius * std::cos(angle), 8.6 + radius * std::sin(angle));
    }
    p.setPen(QPen(coral, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(sun);
    p.drawPolygon(star);
    p.end();
    return finished(image);
}

// The pages' and the handbook's pictures.
bool drawPages(const QString& folder)
{
    const QDir out(folder);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "drawpics: cannot make %s\n", qPrintable(out.path()));
        return false;
    }
    const struct
    {
        const char* name;
        QImage image;
    } pictures[] = {{"welcome.png", welcome()},
                    {"task1.png", task1()},
                    {"task2.png", task2()},
                    {"task3.png", task3()},
                    {"task4.png", task4()},
                    {"help_order.png", helpOrder()},
                    {"help_brackets.png", helpBrackets()},
                    {"help_add10.png", helpAddTen()},
                    {"help_sub10.png", helpSubtractTen()},
                    {"help_mul11.png", helpTimesEleven()},
                    {"node_book.png", nodeBook()},
                    {"node_book_open.png", nodeBookOpen()},
                    {"node_page.png", nodePage()},
                    {"node_bulb.png", nodeBulb()},
                    {"node_star.png", nodeStar()}};
    for (const auto& picture : pictures) {
        const QString path = out.filePath(QLatin1String(picture.name));
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "drawpics: cannot write %s\n", qPrintable(path));
            return false;
        }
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
    const QString mode = args.value(1);
    const bool pages = args.size() == 2 && !mode.startsWith(QLatin1String("--"));
    const bool stickers = args.size() == 4 && mode == QLatin1String("--stickers");
    const bool check = args.size() == 3 && mode == QLatin1String("--check-gif");
    if (!pages && !stickers && !check) {
        std::fprintf(stderr, "usage: drawpics OUT_DIR\n"
                             "       drawpics --stickers STICKER_DIR SKIN_DIR\n"
                             "       drawpics --check-gif GIF_FILE\n");
        return 2;
    }
    if (!loadFonts())
        return 1;
    bool done = false;
    if (pages)
        done = drawPages(args.at(1));
    else if (stickers)
        done = drawStickers(args.at(2), args.at(3));
    else
        done = checkNewGif(args.at(2));
    return done ? 0 : 1;
}

/*
 * Draws sticker pictures, arrow buttons, two header pictures and a looping GIF with Qt, and writes
 * them to files. drawStickers walks a table pairing an id with a drawing function, which paints on
 * a Sheet in units of a 320 grid; shapes passed to Sheet::base are also kept in pixels. finished
 * ends the Sheet's painter, grows those shapes into a border with a shadow or a pale dashed slot,
 * and lays the art on top. The GIF's frames become palette indices, are encoded, and are read back
 * from the file to be compared with the drawing.
 */
#include "stickers.h"

#include "drawing.h"
#include "gifwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

using namespace drawpics;

// Deeper and lighter tones of the palette, and gold for the records.
const QColor tealDeep(QRgb{0x1f776c});
// QColor's constructor from a QRgb ignores the alpha byte, so these six-digit values are opaque
// although their top byte is 0.
const QColor blueDeep(QRgb{0x33627f});
const QColor skyDeep(QRgb{0x5b8cc0});
const QColor skyLight(QRgb{0xb9d7f2});
const QColor skyPale(QRgb{0xd6e9f8});
const QColor coralDeep(QRgb{0xc4532f});
const QColor sandDeep(QRgb{0xd9823f});
const QColor sunLight(QRgb{0xfff0c2});
const QColor dawn(QRgb{0xffe2a8});
const QColor gold(QRgb{0xf5b82e});
const QColor goldDeep(QRgb{0xd4900f});
const QColor edgeGrey(QRgb{0xcfd8e2}); // the thin line round a sticker's white border
const QColor slotGrey(QRgb{0xa9b5c2}); // the dashed line round a sticker not yet earned
const QColor slotFill(QRgb{0xf2f5f8}); // its border
const QColor arrowOff(QRgb{0xc9d3dc}); // a greyed arrow, as a disabled button of the skin
const QColor arrowOffInk(QRgb{0xeef2f5});

// Every sticker is drawn on a grid of 320 x 320 units, whatever the size of the picture.
const qreal grid = 320;

// Takes the colour by value, so the shared palette constants stay as they are. Alpha runs from 0
// to 255: 90 is about a third.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Qt fills a new path by the odd-even rule, which leaves a hole where two parts of it overlap.
// Under the winding rule, overlapping parts that run the same way round stay filled.
QPainterPath winding(QPainterPath path)
{
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath box(const QRectF& area)
{
    QPainterPath path;
    path.addRect(area);
    return path;
}

QPainterPath rounded(const QRectF& area, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    return path;
}

// A horizontal bar with round ends.
QPainterPath bar(QPointF centre, qreal length, qreal thickness)
{
    // The corner radius is half the thickness, so the ends are half circles that count towards the
    // length: a bar 118 long and 38 thick has a straight part of 80.
    return rounded(QRectF(centre.x() - length / 2, centre.y() - thickness / 2, length, thickness),
                   thickness / 2);
}

// A bar and a copy of it turned a quarter round the same centre. Both outlines run the same way
// round, so the winding rule keeps the square where they cross filled.
QPainterPath plusSign(QPointF centre, qreal size, qreal thickness)
{
    QPainterPath path = bar(centre, size, thickness);
    // QTransform applies the call made last first: the centre moves to the origin, the bar turns
    // there, then it moves back. The same sandwich of two translations serves the other turns and
    // scales about a point below.
    path.addPath(QTransform()
                     .translate(centre.x(), centre.y())
                     .rotate(90)
                     .translate(-centre.x(), -centre.y())
                     .map(bar(centre, size, thickness)));
    return winding(path);
}

// The path is closed here, so callers list each corner once and do not repeat the first.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath starShape(QPointF centre, qreal outer, qreal inner, int points = 5, qreal turn = 0)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        // Corners alternate between the outer and inner radius, 180 / points degrees apart: five
        // points give ten corners 36 degrees apart. As y grows downwards, taking 90 off puts the
        // first outer corner at the top.
        const qreal angle = (turn - 90) * std::numbers::pi / 180 + std::numbers::pi * i / points;
        star << QPointF(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    return path;
}

// An open arc of a circle: angles in degrees, counter-clockwise from three o'clock.
QPainterPath arc(QPointF centre, qreal radius, qreal start, qreal span)
{
    const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // arcMoveTo starts the path on the circle itself. With arcTo alone, Qt would first draw a
    // straight line from the origin to the arc's start.
    path.arcMoveTo(square, start);
    path.arcTo(square, start, span);
    return path;
}

// An open line through the points in their order, meant to be stroked. The first point only sets
// the start; an empty list gives an empty path.
QPainterPath line(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

// The area a line covers drawn with round ends and joins.
QPainterPath strokeOf(const QPainterPath& path, qreal width)
{
    // Turns a line into a fillable area, so that it can be passed to Sheet::base and the border
    // can follow it. The result reaches half the width to either side of the line.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return winding(stroker.createStroke(path));
}

// Positive degrees turn clockwise on the picture, because y grows downwards; the angles of arc run
// the other way.
QPainterPath rotated(const QPainterPath& path, QPointF centre, qreal degrees)
{
    return QTransform()
        .translate(centre.x(), centre.y())
        .rotate(degrees)
        .translate(-centre.x(), -centre.y())
        .map(path);
}

// Bold digits and signs with the middle of their ink on centre, capHeight units tall.
QPainterPath text(const QString& text, QPointF centre, qreal capHeight)
{
    const QFont font = sans(100, true);
    // The outline is taken at one font size and scaled by the font's own cap height, not by the
    // height of this string. Different strings asked for at one capHeight therefore get letters of
    // one size.
    const qreal scale = capHeight / QFontMetricsF(font).capHeight();
    const QPainterPath path = QTransform::fromScale(scale, scale).map(outline(text, font));
    const QRectF ink = path.boundingRect();
    // Sideways the box round the ink is centred. Vertically the outline's zero line goes half a
    // capHeight below the centre, whatever the ink's box is, so brackets reaching deeper than the
    // digits do not push "(10)" upwards.
    return winding(path.translated(centre.x() - ink.center().x(), centre.y() + capHeight / 2));
}

// One sticker being drawn: its picture and the shapes whose outline the die-cut border follows.
class Sheet
{
public:
    // The size is the picture's side in pixels. The flag is separate from it: it picks the bolder
    // lines, the wider margin and the simpler variants that the drawing functions choose through
    // small().
    Sheet(int size, bool small)
        : m_small(small), m_art(size, size, QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage holds undefined pixels, so it has to be cleared before anything is painted
        // on it.
        m_art.fill(Qt::transparent);
        // A small sticker is drawn a little smaller: its border and shadow are wider in units.
        const qreal scale = size / grid * (small ? 0.93 : 1.0);
        // Maps the grid's middle (160, 160) to the middle of the picture. At size 320 the scale is
        // 1 and a unit is a pixel; a small sheet of 192 gets 192 / 320 * 0.93 = 0.558, so the grid
        // covers 178.6 pixels and leaves 6.7 free on each side.
        m_units.translate(size / 2.0, size / 2.0)
            .scale(scale, scale)
            .translate(-grid / 2, -grid / 2);
        m_painter.begin(&m_art);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setPen(Qt::NoPen);
        m_painter.setTransform(m_units);
    }

    bool small() const { return m_small; }
    // A line width: small pictures take bolder lines.
    qreal width(qreal units) const { return m_small ? units * 1.45 : units; }

    // A part of the sticker's shape: filled, and followed by the border.
    void base(const QPainterPath& shape, const QColor& colour)
    {
        fill(shape, colour);
        // Mapped as the painter maps it, m_place first and then m_units, so the stored shape stays
        // right when the scale changes later. A clip in force would cut the fill but not this
        // shape; the drawings below unclip before they call base.
        m_shapes.push_back((m_place * m_units).map(shape));
    }

    // Draws what follows scaled about a point, until unscaled.
    void scale(QPointF about, qreal factor)
    {
        // Replaces an earlier scale instead of adding to it, so two calls do not multiply. It
        // takes effect in grid units, before the mapping to pixels.
        m_place = QTransform()
                      .translate(about.x(), about.y())
                      .scale(factor, factor)
                      .translate(-about.x(), -about.y());
        m_painter.setTransform(m_place * m_units);
    }

    void unscale()
    {
        // Also harmless when no scale was set, which lets earlyBird call it for both sizes.
        m_place.reset();
        m_painter.setTransform(m_units);
    }

    // Paints without recording a shape, so the border takes no notice of it. Details lying inside
    // a base shape are drawn this way.
    void fill(const QPainterPath& shape, const QColor& colour)
    {
        m_painter.fillPath(winding(shape), colour);
    }

    // Filled with softly rounded corners.
    void fillRound(const QPainterPath& shape, const QColor& colour, qreal roundness)
    {
        // The corners come from a round-jointed pen of the fill's own colour, so the shape also
        // grows by half of roundness on every side: 14 adds 7 units. Pen and brush are put back to
        // none afterwards.
        m_painter.setPen(QPen(colour, roundness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(colour);
        m_painter.drawPath(winding(shape));
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Qt::NoBrush);
    }

    void stroke(const QPainterPath& path, qreal lineWidth, const QColor& colour)
    {
        m_painter.strokePath(path,
                             QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

    // A shape with a deeper copy of itself below it: it stands out of the sticker.
    void raised(const QPainterPath& shape, const QColor& colour, const QColor& below, qreal drop)
    {
        // The deeper copy has to be painted first, since the shape then covers all of it but the
        // lower rim. Neither copy is recorded for the border.
        fill(shape.translated(0, drop), below);
        fill(shape, colour);
    }

    // The area is in the units in force at the call, and it replaces an earlier clip instead of
    // narrowing it. It holds for everything painted until unclip.
    void clip(const QPainterPath& area) { m_painter.setClipPath(area); }
    void unclip() { m_painter.setClipping(false); }

    // Ends the painting, so it is called once, after the drawing function has run. The shapes stay
    // readable afterwards, and finished relies on that.
    QImage finish()
    {
        m_painter.end();
        return m_art;
    }

    const std::vector<QPainterPath>& shapes() const { return m_shapes; }

private:
    bool m_small;
    QImage m_art;
    // From grid units to pixels; set in the constructor and left alone afterwards.
    QTransform m_units;
    // The extra scale set by scale(), in grid units; the identity when none is in force.
    QTransform m_place;
    // Declared after m_art, on which it paints: members are destroyed in reverse order, so the
    // painter goes before its image.
    QPainter m_painter;
    std::vector<QPainterPath> m_shapes; // in pixels
};

// A soft white shine on the upper left of a round surface.
void shine(Sheet& s, QPointF centre, qreal radius)
{
    if (s.small())
        return;
    // Angles run counter-clockwise from three o'clock, so 118 to 162 and 170 to 176 both lie on
    // the upper left: a long stroke, a gap, and a short dab.
    s.stroke(arc(centre, radius, 118, 44), 9, withAlpha(white, 90));
    s.stroke(arc(centre, radius, 170, 6), 9, withAlpha(white, 90));
}

QPainterPath tick(QPointF a, QPointF b, QPointF c)
{
    return line({a, b, c});
}

// The stickers, one function each.

void firstSigns(Sheet& s)
{
    const QPointF centre(160, 156);
    s.base(circle(centre, 128), teal);
    // The plus sits up and to the left and the minus down and to the right, both away from the
    // disc's centre, so that the two signs share its area.
    s.raised(plusSign(QPointF(124, 128), 118, 38), white, tealDeep, 7);
    s.raised(bar(QPointF(204, 204), 100, 38), sun, tealDeep, 7);
    shine(s, centre, 112);
}

// The sign numbers are 0 for a plus, 1 for a minus, 2 for a single dot, and any other value for
// two dots one above the other. signsTen passes its loop counter, so this order also decides which
// badge gets which sign.
void drawSign(Sheet& s, int sign, QPointF centre, qreal size, const QColor& colour)
{
    // A large badge passes 26 * 1.15 = 29.9 and gets strokes of 7.8 units. A small one passes 34.5
    // and gets 34.5 * 0.26 * 1.45 = 13.
    const qreal thick = s.width(size * 0.26);
    switch (sign) {
    case 0:
        s.fill(plusSign(centre, size, thick), colour);
        break;
    case 1:
        s.fill(bar(centre, size, thick), colour);
        break;
    case 2:
        s.fill(circle(centre, thick * 0.75), colour);
        break;
    default:
        s.fill(circle(centre - QPointF(0, size * 0.3), thick * 0.62), colour);
        s.fill(circle(centre + QPointF(0, size * 0.3), thick * 0.62), colour);
        break;
    }
}

void signsTen(Sheet& s)
{
    const QPointF centre(160, 156);
    for (int i = 0; i < 16; ++i) {
        const qreal angle = std::numbers::pi * i / 8;
        // Sixteen discs along a circle of 114 make a scalloped rim reaching 114 + 24 = 138 units.
        // Neighbours are 44.5 apart and 48 wide, so they overlap, and the disc of 120 painted next
        // fills the middle.
        s.base(circle(centre + QPointF(std::cos(angle), std::sin(angle)) * 114, 24), blue);
    }
    s.base(circle(centre, 120), blue);
    if (!s.small())
        for (int i = 0; i < 32; ++i) {
            const qreal angle = std::numbers::pi * i / 16;
            s.fill(circle(centre + QPointF(std::cos(angle), std::sin(angle)) * 124, 3.5),
                   withAlpha(white, 150));
        }
    s.raised(text(QStringLiteral("10"), QPointF(160, 160), s.small() ? 86 : 80), white, blueDeep,
             6);
    const qreal badge = s.small() ? 30 : 26;
    const qreal away = s.small() ? 98 : 101;
    // A small sticker has room for two badges only, the plus and the minus; a large one shows all
    // four signs.
    for (int i = 0; i < (s.small() ? 2 : 4); ++i) {
        // With y downwards, 1.25 pi points to the upper left, and each step of half pi goes
        // clockwise: upper right, lower right, lower left.
        const qreal angle = std::numbers::pi * (1.25 + 0.5 * i);
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * away;
        s.fill(circle(at + QPointF(0, 4), badge), blueDeep);
        s.fill(circle(at, badge), sun);
        drawSign(s, i, at, badge * 1.15, ink);
    }
}

void signsTop(Sheet& s)
{
    const QPointF centre(160, 172);
    const QPainterPath disc = circle(centre, 116);
    s.base(disc, sky);
    // The mountains and the hill run past the disc's edge, so they are drawn clipped to it.
    s.clip(disc);
    s.fillRound(polygon({{190, 310}, {250, 150}, {330, 310}}), QColor(QRgb{0x6a98bd}), 14);
    // The snow cap below fits this mountain: its outer corners lie on the slopes. At y = 157 the
    // left slope is at 150 - 114 * 55 / 208 = 119.9, hence the corner at 120. Moving the peak
    // means moving the cap as well.
    s.fillRound(polygon({{36, 310}, {150, 102}, {266, 310}}), blue, 14);
    if (s.small())
        s.fillRound(polygon({{150, 102}, {122, 154}, {178, 154}}), white, 14);
    else
        s.fillRound(polygon({{150, 102},
                             {120, 157},
                             {133, 149},
                             {143, 161},
                             {155, 148},
                             {167, 160},
                             {180, 156}}),
                    white, 12);
    // The circle's centre is far below the picture; only its top, from y = 440 - 176 = 264 down,
    // shows as a gentle hill.
    s.fill(circle(QPointF(160, 440), 176), found);
    s.unclip();
    // The pole and the flag are drawn unclipped and through base because they rise out of the
    // disc: its top is at 172 - 116 = 56 and the pole starts at 26. The border then runs round
    // them too.
    s.base(strokeOf(line({{150, 106}, {150, 26}}), s.width(8)), ink);
    QPainterPath flag;
    flag.moveTo(152, 26);
    flag.cubicTo(176, 16, 196, 36, 222, 26);
    flag.lineTo(222, 72);
    flag.cubicTo(196, 82, 176, 62, 152, 72);
    flag.closeSubpath();
    s.base(flag, coral);
    s.fill(plusSign(QPointF(187, 49), s.small() ? 34 : 28, s.width(9)), white);
}

// A round bracket: an arc of a circle bulging to the side given by its sign.
QPainterPath bracket(QPointF middle, qreal height, int side, qreal bulge)
{
    // A chord of height h and a bulge b lie on a circle of radius (h² / 4 + b²) / 2b.
    const qreal radius = (height * height / 4 + bulge * bulge) / (2 * bulge);
    // Height 168 and bulge 34 give a radius of (7056 + 1156) / 68 = 120.8 and a half angle of
    // asin(84 / 120.8) = 44 degrees. The bulge must be above 0 and at most half the height, as
    // asin yields no more than a half circle in total.
    const qreal half = std::asin(height / 2 / radius) * 180 / std::numbers::pi;
    // The middle is the outermost point of the bulge, so the circle's centre lies one radius
    // inwards from it: to the right for an opening bracket, whose arc is centred on 180 degrees,
    // and to the left for a closing one.
    if (side < 0)
        return arc(middle + QPointF(radius, 0), radius, 180 - half, 2 * half);
    return arc(middle - QPointF(radius, 0), radius, -half, 2 * half);
}

void firstBrackets(Sheet& s)
{
    const QPointF centre(160, 156);
    s.base(circle(centre, 128), sky);
    for (int side : {-1, 1}) {
        // The stroke is 36 * 0.95 = 34.2 units wide on a large sticker and 36 * 1.45 * 0.95 = 49.6
        // on a small one.
        const QPainterPath b =
            strokeOf(bracket(QPointF(160 + side * 66, 156), 168, side, 34), s.width(36) * 0.95);
        s.raised(b, white, skyDeep, 7);
    }
    if (!s.small())
        s.fill(starShape(QPointF(160, 156), 20, 8, 4), sun);
    shine(s, centre, 112);
}

void bracketsTen(Sheet& s)
{
    const QPointF centre(160, 134);
    for (int side : {-1, 1}) {
        // Mirrors an offset about the middle line x = 160, so that one list of corners describes
        // both ribbons.
        const auto x = [side](qreal offset) { return 160 + side * offset; };
        s.base(polygon({{x(10), 180}, {x(58), 170}, {x(96), 292}, {x(72), 276}, {x(42), 296}}),
               side < 0 ? blue : blueDeep);
    }
    // Painted after the ribbons, so it hides their upper ends: they start at y = 170 to 180, while
    // the disc reaches down to 134 + 108 = 242.
    s.base(circle(centre, 108), coral);
    if (!s.small())
        s.stroke(circle(centre, 93), 4, withAlpha(white, 170));
    s.raised(text(QStringLiteral("(10)"), QPointF(160, 136), s.small() ? 58 : 52), white, coralDeep,
             5);
}

void bracketsTop(Sheet& s)
{
    s.base(rounded(QRectF(30, 120, 260, 164), 46), teal);
    for (int side : {-1, 1}) {
        // Two nested pairs of brackets, the outer white and the inner yellow, with their outermost
        // points 94 and 54 units from the middle line.
        s.raised(strokeOf(bracket(QPointF(160 + side * 94, 204), 124, side, 24), s.width(20)),
                 white, tealDeep, 5);
        s.raised(strokeOf(bracket(QPointF(160 + side * 54, 204), 84, side, 16), s.width(17)), sun,
                 tealDeep, 5);
    }
    const QPainterPath crown =
        polygon({{98, 118}, {90, 46}, {130, 80}, {160, 34}, {190, 80}, {230, 46}, {222, 118}});
    // fillRound records no shape, so this stroke tells the border how far the crown reaches. Both
    // use a width of 10 and so end 5 units outside the polygon; the two numbers have to change
    // together.
    s.base(strokeOf(crown, 10), gold);
    s.fillRound(crown, gold, 10);
    for (QPointF tip : {QPointF(90, 42), QPointF(160, 30), QPointF(230, 42)})
        s.base(circle(tip, s.small() ? 14 : 12), gold);
    s.fill(rounded(QRectF(92, 100, 136, 24), 10), goldDeep);
    if (!s.small()) {
        s.fill(circle(QPointF(160, 112), 8), coral);
        s.fill(circle(QPointF(122, 112), 6), white);
        s.fill(circle(QPointF(198, 112), 6), white);
    }
}

// A stopwatch's body and buttons in its colours; the face's centre.
QPointF stopwatch(Sheet& s, QPointF centre, const QColor& body, const QColor& deep)
{
    // The stem and the buttons are painted before the body, whose disc covers their inner ends.
    // The stem ends 98 units above the centre, inside the disc of 112.
    s.base(rounded(QRectF(centre.x() - 14, centre.y() - 128, 28, 30), 4), deep);
    s.base(rounded(QRectF(centre.x() - 38, centre.y() - 148, 76, 28), 12), body);
    // This point is 118.8 units from the centre towards the upper right. Turned by 45 degrees, the
    // button spans 106.8 to 130.8 along that line, so its inner end is tucked under the disc of
    // 112.
    const QPointF side = centre + QPointF(84, -84);
    s.base(rotated(rounded(QRectF(side.x() - 18, side.y() - 12, 36, 24), 8), side, 45), deep);
    s.base(circle(centre, 112), body);
    s.fill(circle(centre, 90), white);
    const int ticks = s.small() ? 4 : 12;
    for (int i = 0; i < ticks; ++i) {
        const qreal angle = 2 * std::numbers::pi * i / ticks;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // With 12 ticks every third one is a long quarter tick. With 4, ticks / 4 is 1 and each
        // tick counts as a quarter. The number of ticks must be at least 4, or this divides by
        // zero.
        const bool quarter = i % (ticks / 4) == 0;
        s.stroke(line({centre + direction * (quarter ? 70 : 76), centre + direction * 82}),
                 s.width(quarter ? 7 : 4), quarter ? sky : pale);
    }
    shine(s, centre, 101);
    return centre;
}

void firstNumber(Sheet& s)
{
    const QPointF centre = stopwatch(s, QPointF(160, 170), teal, tealDeep);
    QPainterPath wedge;
    wedge.moveTo(centre);
    // Starts at twelve o'clock and runs clockwise, as the span is negative: 60 degrees, a sixth of
    // the dial. arcTo itself adds the straight side from the centre.
    wedge.arcTo(QRectF(centre.x() - 66, centre.y() - 66, 132, 132), 90, -60);
    wedge.closeSubpath();
    s.fill(wedge, sunLight);
    s.fill(text(QStringLiteral("1"), centre + QPointF(-2, 2), s.small() ? 104 : 96), coral);
}

void allNumbers(Sheet& s)
{
    s.base(rounded(QRectF(34, 30, 252, 252), 44), blue);
    const qreal cell = 64;
    const qreal gap = 12;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Three cells and two gaps take 3 * 64 + 2 * 12 = 216 units, which leaves 18 on each
            // side of the board of 252: 34 + 18 = 52 across and 30 + 18 = 48 down.
            const QPointF corner(52 + column * (cell + gap), 48 + row * (cell + gap));
            s.fill(rounded(QRectF(corner + QPointF(0, 4), QSizeF(cell, cell)), 14), blueDeep);
            s.fill(rounded(QRectF(corner, QSizeF(cell, cell)), 14), found);
            s.stroke(
                tick(corner + QPointF(17, 33), corner + QPointF(28, 45), corner + QPointF(47, 21)),
                s.width(9), tealDeep);
        }
}

// The outline is symmetrical about x = 160 and is scaled about the grid's middle, so a smaller
// copy gives an inner line that follows the edge.
QPainterPath shield(qreal scale)
{
    QPainterPath path;
    path.moveTo(160, 28);
    path.quadTo(208, 56, 268, 58);
    path.lineTo(268, 146);
    path.cubicTo(268, 224, 216, 268, 160, 292);
    path.cubicTo(104, 268, 52, 224, 52, 146);
    path.lineTo(52, 58);
    path.quadTo(112, 56, 160, 28);
    path.closeSubpath();
    return QTransform().translate(160, 160).scale(scale, scale).translate(-160, -160).map(path);
}

void cleanRound(Sheet& s)
{
    s.base(shield(1), teal);
    // The right half in shade.
    s.clip(shield(1));
    s.fill(box(QRectF(160, 0, 200, 320)), withAlpha(tealDeep, 90));
    s.unclip();
    if (!s.small())
        s.stroke(shield(0.84), 5, withAlpha(white, 170));
    const QPainterPath mark =
        strokeOf(tick(QPointF(106, 160), QPointF(146, 202), QPointF(220, 112)), s.width(30));
    s.raised(mark, white, tealDeep, 7);
}

void quickRecord(Sheet& s)
{
    if (!s.small())
        for (int i = 0; i < 3; ++i) {
            const qreal y = 136 + 36 * i;
            // The speed lines run on to x = 76, under the watch painted next, whose body starts at
            // 172 - 112 = 60. Recorded shapes thus overlap, and the border goes round them as one
            // outline.
            s.base(strokeOf(line({{26.0 + 10 * (i % 2), y}, {76, y}}), 14), i == 1 ? coral : sand);
        }
    const QPointF centre = stopwatch(s, QPointF(172, 172), gold, goldDeep);
    const QPainterPath bolt = QTransform()
                                  .translate(centre.x(), centre.y())
                                  .scale(0.86, 0.86)
                                  .translate(-centre.x(), -centre.y())
                                  .map(polygon({{180, 86},
                                                {124, 186},
                                                {164, 186},
                                                {146, 258},
                                                {216, 150},
                                                {176, 150},
                                                {200, 88}}));
    // The deeper copy is the plain polygon, while the bolt above it is rounded and so 4 units
    // larger on every side; a thin rim shows below.
    s.fill(bolt.translated(0, 5), coralDeep);
    s.fillRound(bolt, coral, 8);
}

// A block of the falling game with its text.
void block(Sheet& s, const QRectF& area, qreal degrees, const QColor& fill, const QColor& deep,
           const QString& label, const QColor& ink, qreal capHeight)
{
    const QPointF centre = area.center();
    // The deep copy is moved down first and then turned about the block's own centre, so the depth
    // leans with the block. Both copies are recorded, and the border encloses the two.
    s.base(rotated(rounded(area.translated(0, 6), 18), centre, degrees), deep);
    s.base(rotated(rounded(area, 18), centre, degrees), fill);
    s.fill(rotated(text(label, centre, capHeight), centre, degrees), ink);
}

void firstCatch(Sheet& s)
{
    const QPointF centre(160, 150);
    const QPainterPath disc = circle(centre, 126);
    s.base(disc, blue);
    if (!s.small())
        for (int i = 0; i < 3; ++i) {
            const qreal x = 122 + 38 * i;
            // The 34.0 and 52.0 have to be floating point: narrowing an int that is not a constant
            // to qreal inside braces does not compile.
            s.stroke(line({{x, 34.0 + 6 * (i % 2)}, {x, 52.0 + 6 * (i % 2)}}), 8,
                     withAlpha(white, 160));
        }
    const bool small = s.small();
    block(s, small ? QRectF(66, 56, 188, 92) : QRectF(82, 66, 156, 76), -7, sun, sandDeep,
          QStringLiteral("2+2"), ink, small ? 52 : 40);
    // The basket: a woven bowl with a rim, a little out of the disc below.
    const QPainterPath basket = polygon({{66, 196}, {254, 196}, {226, 290}, {94, 290}});
    // The stroke and fillRound share the width 14, so the recorded shape ends where the rounded
    // basket does, 7 units outside the polygon. It is recorded because the basket reaches below
    // the disc: 290 + 7 = 297 against 150 + 126 = 276.
    s.base(strokeOf(basket, 14), sand);
    s.fillRound(basket, sand, 14);
    // The woven lines are drawn longer than the basket is wide and cut off by this clip, so they
    // need no end points of their own.
    s.clip(basket);
    for (qreal y : small ? std::vector<qreal>{236} : std::vector<qreal>{224, 252, 280})
        s.stroke(line({{40, y}, {280, y}}), s.width(6), sandDeep);
    if (!small)
        for (int i = 0; i < 5; ++i) {
            const qreal x = 96 + 32 * i;
            s.stroke(line({{x, 200}, {x + (x - 160) * 0.16, 296}}), 5, sandDeep);
        }
    s.unclip();
    // The rim comes last, to cover the basket's upper edge and the tops of the uprights. It is
    // wider than the disc's area there, hence base.
    s.base(rounded(QRectF(52, 182, 216, 24), 12), sandDeep);
}

// The tip lies size units above the given point and the round end 0.72 size below it. The two
// mirrored curves bulge to 0.75 * 0.7 = 0.525 of the size on either side, so a drop of 13 is about
// 13.7 wide.
QPainterPath drop(QPointF at, qreal size)
{
    QPainterPath path;
    path.moveTo(at + QPointF(0, -size));
    path.cubicTo(at + QPointF(size * 0.7, 0), at + QPointF(size * 0.7, size * 0.72),
                 at + QPointF(0, size * 0.72));
    path.cubicTo(at + QPointF(-size * 0.7, size * 0.72), at + QPointF(-size * 0.7, 0),
                 at + QPointF(0, -size));
    path.closeSubpath();
    return path;
}

void nothingFell(Sheet& s)
{
    const QPointF centre(160, 156);
    const QPainterPath disc = circle(centre, 128);
    s.base(disc, sky);
    s.clip(disc);
    s.fill(circle(QPointF(160, 440), 186), found);
    s.unclip();
    // Drops run off the canopy's ends and fall beside the blocks.
    const std::vector<QPointF> drops =
        s.small() ? std::vector<QPointF>{{52, 170}, {268, 170}}
                  : std::vector<QPointF>{{52, 166}, {268, 166}, {66, 214}, {254, 214}};
    for (const QPointF& at : drops)
        s.fill(drop(at, s.small() ? 17 : 13), white);
    // Blocks stay dry under the umbrella.
    s.fill(rounded(QRectF(84, 204, 56, 52), 10), teal);
    s.fill(rounded(QRectF(96, 160, 40, 40), 9), blue);
    s.fill(rounded(QRectF(182, 204, 56, 52), 10), sand);
    // The canopy: a half disc with a scalloped edge, coral and sun segments.
    const QPointF top(160, 150);
    const qreal radius = 110;
    QPainterPath canopy;
    canopy.moveTo(top + QPointF(-radius, 0));
    // A negative span goes clockwise, over the top from the left end to the right end.
    canopy.arcTo(QRectF(top.x() - radius, top.y() - radius, 2 * radius, 2 * radius), 180, -180);
    const int scallops = 4;
    const qreal width = 2 * radius / scallops;
    // The arc above ended on the right, so the scallops are added from right to left. Each arc
    // starts where the last one stopped; in the other order arcTo would draw connecting lines
    // across the canopy.
    for (int i = scallops - 1; i >= 0; --i) {
        const qreal left = top.x() - radius + width * i;
        // Each scallop is the upper half of a flat ellipse 220 / 4 = 55 wide, so the lower edge
        // curves up by 14 units between the points where the ribs end.
        canopy.arcTo(QRectF(left, top.y() - 14, width, 28), 0, 180);
    }
    canopy.closeSubpath();
    // The stick is drawn before the canopy, which then covers its upper end.
    s.stroke(line({top, top + QPointF(0, 86)}), s.width(8), ink);
    // The hook: a half circle from nine through six to three o'clock. Its centre is 16 units to
    // the right of the stick's end, equal to its radius, so it begins exactly there.
    s.stroke(arc(top + QPointF(16, 86), 16, 180, 180), s.width(8), ink);
    s.stroke(line({top - QPointF(0, radius), top - QPointF(0, radius + 12)}), s.width(8), ink);
    s.fill(canopy.translated(0, 5), coralDeep);
    s.fill(canopy, coral);
    // Every other panel, between the ribs from the tip to the scallops' ends.
    s.clip(canopy);
    const QPointF tip = top - QPointF(0, radius);
    const auto rib = [&](int i) {
        const QPointF end(top.x() - radius + width * i, top.y());
        // Extends the rib to 1.3 times its length, past the canopy's edge, so that a
        // straight-sided panel covers the curved rim; the clip cuts off what is too much.
        return tip + (end - tip) * 1.3;
    };
    // Panels 1 and 3 of 0 to 3 are painted over, the other two keep the canopy's own colour. An
    // odd start and a step of two keep i + 1 within the last rib, number 4.
    for (int i = 1; i < scallops; i += 2)
        s.fill(polygon({tip, rib(i), rib(i + 1)}), sun);
    s.unclip();
}

void twentyCaught(Sheet& s)
{
    if (!s.small()) {
        for (int i = 0; i < 3; ++i) {
            // Down to under the blocks: one outline round blocks and streaks.
            s.base(strokeOf(line({{74.0 + 26 * i, 40.0 + 8 * (i % 2)}, {74.0 + 26 * i, 130}}), 12),
                   wrong);
            s.base(
                strokeOf(line({{196.0 + 26 * i, 24.0 + 8 * (i % 2)}, {196.0 + 26 * i, 110}}), 12),
                skyLight);
        }
    }
    // The second block is painted over the edge of the first. They read "20" only in this order
    // from left to right, leaning against each other by -10 and 8 degrees.
    block(s, QRectF(40, 112, 128, 128), -10, coral, coralDeep, QStringLiteral("2"), white, 86);
    block(s, QRectF(156, 94, 128, 128), 8, blue, blueDeep, QStringLiteral("0"), white, 86);
}

void gameRecord(Sheet& s)
{
    for (int side : {-1, 1}) {
        // Mirrors an offset about x = 160 for the two handles. They are painted before the bowl,
        // which covers the ends where they join it.
        const auto x = [side](qreal offset) { return 160 + side * offset; };
        QPainterPath handle;
        handle.moveTo(x(70), 76);
        handle.cubicTo(x(136), 70, x(138), 168, x(52), 178);
        s.base(strokeOf(handle, s.width(20)), goldDeep);
    }
    QPainterPath bowl;
    bowl.moveTo(80, 52);
    bowl.lineTo(240, 52);
    bowl.cubicTo(240, 150, 212, 198, 160, 204);
    bowl.cubicTo(108, 198, 80, 150, 80, 52);
    bowl.closeSubpath();
    s.base(bowl, gold);
    // The darker right side is a plain box from x = 196 on; the clip gives it the bowl's curved
    // edge.
    s.clip(bowl);
    s.fill(box(QRectF(196, 0, 100, 320)), withAlpha(goldDeep, 150));
    s.unclip();
    if (!s.small())
        s.stroke(line({{104, 76}, {106, 120}, {118, 160}}), 11, withAlpha(white, 130));
    // The rim, stem, foot and plinth are recorded one by one and overlap their neighbours, for
    // example foot to y = 262 and plinth from 256. A gap between two of them could leave a break
    // in the border.
    s.base(rounded(QRectF(72, 40, 176, 24), 12), sun);
    s.base(rounded(QRectF(144, 196, 32, 44), 4), goldDeep);
    s.base(polygon({{116, 236}, {204, 236}, {222, 262}, {98, 262}}), gold);
    s.base(rounded(QRectF(78, 256, 164, 34), 10), blue);
    s.fillRound(starShape(QPointF(160, 124), 38, 16), white, 6);
}

void allFour(Sheet& s)
{
    const QColor colours[] = {blue, teal, sand, coral};
    const QColor deep[] = {blueDeep, tealDeep, sandDeep, coralDeep};
    const qreal size = 118;
    for (int i = 0; i < 4; ++i) {
        // The remainder of i gives the column and the quotient the row. Two tiles and the gap take
        // 2 * 118 + 12 = 248 units, from 36 to 284 across.
        const QRectF tile(36 + (i % 2) * (size + 12), 32 + (i / 2) * (size + 12), size, size);
        s.base(rounded(tile.translated(0, 5), 28), deep[i]);
        s.base(rounded(tile, 28), colours[i]);
        const QPointF c = tile.center();
        // The tile's place in the two colour arrays and its symbol both hang on i: a plus, a pair
        // of brackets, the digit 1 and an arrow pointing down.
        switch (i) {
        case 0:
            s.fill(plusSign(c, s.small() ? 78 : 66, s.small() ? 24 : 20), white);
            break;
        case 1:
            for (int side : {-1, 1})
                s.fill(strokeOf(bracket(c + QPointF(side * (s.small() ? 32 : 26), 0), 72, side, 14),
                                s.width(14)),
                       white);
            break;
        case 2:
            s.fill(text(QStringLiteral("1"), c, 64), white);
            break;
        default:
            s.fill(strokeOf(line({c + QPointF(0, -32), c + QPointF(0, 26)}), s.width(16)), white);
            s.fill(strokeOf(line({c + QPointF(-24, 6), c + QPointF(0, 30), c + QPointF(24, 6)}),
                            s.width(16)),
                   white);
            break;
        }
    }
}

// A medal on two crossing straps; returns its centre.
QPointF medal(Sheet& s, const QColor& leftStrap, const QColor& rightStrap, const QColor& rim,
              const QColor& face)
{
    // The straps cross, so their order decides which is on top: the left one. Their lower ends at
    // y = 132 vanish under the rim, whose top is at 186 - 100 = 86.
    s.base(polygon({{182, 18}, {236, 18}, {196, 132}, {144, 132}}), rightStrap);
    s.base(polygon({{84, 18}, {138, 18}, {176, 132}, {124, 132}}), leftStrap);
    const QPointF centre(160, 186);
    s.base(circle(centre, 100), rim);
    s.fill(circle(centre, 84), face);
    shine(s, centre, 92);
    return centre;
}

void hundred(Sheet& s)
{
    const QPointF centre = medal(s, coral, sand, sky, blue);
    s.raised(text(QStringLiteral("100"), centre, s.small() ? 58 : 52), white, blueDeep, 5);
}

void fiveHundred(Sheet& s)
{
    const QPointF centre = medal(s, teal, blue, goldDeep, gold);
    // The number is moved down by 20 to make room for the star above it, unlike in hundred, where
    // it sits in the centre.
    s.raised(text(QStringLiteral("500"), centre + QPointF(0, 20), s.small() ? 54 : 48), white,
             goldDeep, 5);
    s.fillRound(starShape(centre + QPointF(0, -38), 26, 11), white, 5);
}

void threeDays(Sheet& s)
{
    const QRectF page(38, 58, 244, 226);
    const QPainterPath body = rounded(page, 30);
    s.base(body, coral);
    s.clip(body);
    // Covers the page from y = 122 down and leaves a band of the body's colour as the header. The
    // box is longer than the page; the clip cuts it and keeps the rounded corners.
    s.fill(box(QRectF(page.left(), 122, page.width(), 200)), skyPale);
    s.unclip();
    for (qreal x : {104, 216})
        s.base(rounded(QRectF(x - 10, 34, 20, 50), 10), ink);
    const qreal cell = 60;
    // A large page shows two rows of days with ticks in the first. A small one shows a single row
    // with taller cells, 118 instead of 60, to fill the same space.
    const int rows = s.small() ? 1 : 2;
    const qreal height = s.small() ? 118 : cell;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column) {
            // Three cells and two gaps take 3 * 60 + 2 * 14 = 208 units, which leaves 18 on each
            // side of the page: it starts at 38 and the first cell at 56.
            const QRectF day(56 + column * (cell + 14), 140 + row * (cell + 14), cell, height);
            s.fill(rounded(day, 12), white);
            if (row == 0) {
                const QPointF c = day.center();
                s.stroke(tick(c + QPointF(-17, 1), c + QPointF(-5, 14), c + QPointF(18, -14)),
                         s.width(11), teal);
            }
        }
}

void earlyBird(Sheet& s)
{
    const QPointF centre(160, 156);
    const QPainterPath disc = circle(centre, 128);
    s.base(disc, dawn);
    s.clip(disc);
    const QPointF sunCentre(214, 200);
    const int rays = s.small() ? 5 : 7;
    for (int i = 0; i < rays; ++i) {
        // Spreads the rays evenly from 0.08 to 0.92 of a half turn. Dividing by rays - 1 puts the
        // last one on the end of the range, so there must be at least two. The minus before the
        // sine below turns them upwards.
        const qreal angle = std::numbers::pi * (0.08 + 0.84 * i / (rays - 1));
        const QPointF direction(std::cos(angle), -std::sin(angle));
        s.stroke(line({sunCentre + direction * 74, sunCentre + direction * 98}), s.width(12), sand);
    }
    s.fill(circle(sunCentre, 60), sun);
    s.fill(circle(QPointF(250, 430), 214), found);
    s.fill(circle(QPointF(70, 420), 204), teal);
    s.unclip();
    // The bird sits on the hill; larger when small.
    const QPointF bird(116, 178);
    // The scale is taken about a point 40 units below the bird's middle, near its foot, so the
    // larger bird grows upwards and stays on the hill, whose edge under it is at about y = 221.
    if (s.small())
        s.scale(bird + QPointF(0, 40), 1.25);
    if (!s.small()) {
        s.stroke(line({bird + QPointF(-8, 40), bird + QPointF(-8, 52)}), 6, coral);
        s.stroke(line({bird + QPointF(10, 40), bird + QPointF(10, 52)}), 6, coral);
        s.stroke(line({bird + QPointF(-4, -44), bird + QPointF(-14, -58)}), 6, blue);
        s.stroke(line({bird + QPointF(4, -44), bird + QPointF(6, -60)}), 6, blue);
    }
    s.fill(circle(bird, 48), blue);
    s.fill(circle(bird + QPointF(14, 16), 30), skyPale);
    QPainterPath wing;
    wing.addEllipse(QRectF(bird.x() - 44, bird.y() - 4, 52, 32));
    s.fill(rotated(wing, bird + QPointF(-18, 12), -24), blueDeep);
    s.fill(circle(bird + QPointF(14, -14), 11), white);
    s.fill(circle(bird + QPointF(17, -14), 5.5), ink);
    s.fillRound(polygon({bird + QPointF(42, -10), bird + QPointF(66, -2), bird + QPointF(42, 8)}),
                coral, 6);
    s.unscale();
}

void worksheet(Sheet& s)
{
    // The order of painting carries the depth: the upper sheet first, so that the printer's body
    // hides its lower part, then the slots, and the printed sheet last, over the lower slot.
    const QRectF sheet(90, 22, 140, 150);
    s.base(rounded(sheet.adjusted(-3, -3, 3, 3), 4), sky);
    s.fill(rounded(sheet, 2), white);
    const int lines = s.small() ? 2 : 3;
    for (int i = 0; i < lines; ++i) {
        const qreal y = s.small() ? 58 + 38 * i : 52 + 26 * i;
        // The first line is shorter and coral like a heading. 172.0 and 208.0 are written as
        // floating point because a chosen int would not convert to qreal inside braces.
        s.stroke(line({{112, y}, {i == 0 ? 172.0 : 208.0, y}}), s.width(8), i == 0 ? coral : sky);
    }
    s.base(rounded(QRectF(34, 128, 252, 118), 28), blue);
    s.fill(rounded(QRectF(76, 138, 168, 16), 8), blueDeep);
    s.fill(circle(QPointF(250, 168), s.small() ? 12 : 10), sun);
    if (!s.small())
        s.fill(circle(QPointF(222, 168), 8), found);
    s.fill(rounded(QRectF(80, 214, 160, 18), 9), ink);
    const QRectF out(100, 222, 120, 66);
    s.base(rounded(out.adjusted(-3, 0, 3, 3), 4), sky);
    s.fill(rounded(out, 2), white);
    s.stroke(line({{118, 250}, {202, 250}}), s.width(8), sky);
    if (!s.small())
        s.stroke(line({{118, 272}, {176, 272}}), 8, sky);
}

// The strip's arrows: a round button with a triangle, pointing forward when forward is true.
void arrow(Sheet& s, bool forward, bool off)
{
    const QPointF centre(160, 156);
    s.base(circle(centre, 128), off ? arrowOff : blue);
    // Flips the triangle about the vertical line through the centre. Its tip is 64 units out and
    // its back 40, so the weight of the shape looks centred.
    const qreal side = forward ? 1 : -1;
    const QPainterPath triangle =
        polygon({centre + QPointF(-side * 40, -66), centre + QPointF(side * 64, 0),
                 centre + QPointF(-side * 40, 66)});
    // An arrow that is off loses its raised edge and its shine as well as its colours, so it looks
    // flat.
    if (!off)
        s.fillRound(triangle.translated(0, 7), blueDeep, 30);
    s.fillRound(triangle, off ? arrowOffInk : white, 30);
    if (!off)
        shine(s, centre, 112);
}

// Finishing: the die-cut white border round the shapes, its shadow, and the grey of a sticker
// not yet earned.

struct Finish
{
    qreal border;     // the white border's width, pixels
    qreal shadowDrop; // how far the shadow falls below, pixels (0: none)
    int blur;         // the shadow's softness, pixels
    int greyDark;     // the darkest grey of a sticker not yet earned
};

// The alpha of a mask.
std::vector<int> alphaOf(const QImage& mask)
{
    // The width is used for the height too, so the mask must be square. The result is stored row
    // by row, pixel (x, y) at y * size + x, as blurred and layOver expect.
    const int size = mask.width();
    std::vector<int> alpha(size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        // Reading a scan line as QRgb holds for 32-bit formats only; both callers pass
        // Format_ARGB32_Premultiplied. Premultiplying changes the colours, not the alpha read
        // here.
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < size; ++x)
            alpha[size_t(y) * size + x] = qAlpha(line[x]);
    }
    return alpha;
}

// The shapes grown by a round pen of the given reach: each painted with a thick pen, which needs
// no union of the shapes.
std::vector<int> grown(const std::vector<QPainterPath>& shapes, int size, qreal reach)
{
    QImage mask(size, size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline, so a width of twice the reach extends by the reach outside;
    // the brush fills the inside. The shapes are already in pixels, so the painter has no
    // transform.
    p.setPen(QPen(white, 2 * reach, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(white);
    for (const QPainterPath& shape : shapes)
        p.drawPath(shape);
    p.end();
    return alphaOf(mask);
}

// Dashes of the given length and gap (pixels) along the outline of all the shapes together, as
// wide as twice the reach: what shows outside a border of a smaller reach is a dashed line.
std::vector<int> dashedOutline(const std::vector<QPainterPath>& shapes, int size, qreal reach,
                               qreal dash, qreal gap)
{
    // Here the union is needed: stroked one by one, the shapes would also show dashes along edges
    // that lie hidden inside their neighbours.
    QPainterPath all;
    for (const QPainterPath& shape : shapes)
        all = all.united(shape);
    QImage mask(size, size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(white, 2 * reach, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Qt counts a dash pattern in pen widths, not pixels, hence the division. A large grey sticker
    // has a reach of 12 + 2.2 = 14.2, so a dash of 13 pixels is 13 / 28.4 = 0.46 widths.
    pen.setDashPattern({dash / (2 * reach), gap / (2 * reach)});
    p.strokePath(all, pen);
    p.end();
    return alphaOf(mask);
}

// Box blur of the alpha, three passes each way: nearly a Gaussian, the same on every machine.
std::vector<int> blurred(std::vector<int> alpha, int size, int radius)
{
    // Holds the new values of one row or column until it is done. Writing them straight back would
    // feed blurred values into the sums of the pixels that follow.
    std::vector<int> row(static_cast<size_t>(size));
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 6; ++pass) {
        const bool across = pass % 2 == 0;
        for (int i = 0; i < size; ++i) {
            // Gives pixel j of line i, a row on even passes and a column on odd ones, so one loop
            // serves both directions.
            const auto at = [&](int j) -> int& {
                return across ? alpha[size_t(i) * size + j] : alpha[size_t(j) * size + i];
            };
            for (int j = 0; j < size; ++j) {
                // Pixels outside the picture count as 0 while the divisor stays the same, so a
                // shadow close to the edge fades there.
                int sum = 0;
                for (int k = j - radius; k <= j + radius; ++k)
                    sum += (k >= 0 && k < size) ? at(k) : 0;
                // Adding half the span rounds to the nearest whole number: with radius 3, a lone
                // 255 becomes (255 + 3) / 7 = 36 in each of seven pixels.
                row[size_t(j)] = (sum + span / 2) / span;
            }
            for (int j = 0; j < size; ++j)
                at(j) = row[size_t(j)];
        }
    }
    return alpha;
}

// Lays colour over the picture where the mask's alpha says, at opacity out of 255.
void layOver(QImage& picture, const std::vector<int>& alpha, const QColor& colour, int opacity,
             QPoint shift = {})
{
    const int size = picture.width();
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The mask is read at the pixel less the shift, so a shift of (0, 5) makes it appear five
        // pixels lower. Places that fall outside the mask are left as they are.
        const int sy = y - shift.y();
        for (int x = 0; x < size; ++x) {
            const int sx = x - shift.x();
            if (sx < 0 || sy < 0 || sx >= size || sy >= size)
                continue;
            // Multiplies mask and opacity on a scale of 255, rounded: full alpha 255 at opacity 70
            // gives 70. The colour's own alpha plays no part.
            const int a = (alpha[size_t(sy) * size + sx] * opacity + 127) / 255;
            if (a == 0)
                continue;
            // Source-over for premultiplied pixels: the colour is multiplied by a here, and what
            // lies below already carries its alpha. On an empty pixel with a = 70, white and the
            // alpha both come out as 70.
            const auto over = [a](int source, int below) {
                return (source * a + below * (255 - a) + 127) / 255;
            };
            const QRgb below = line[x];
            // Premultiplied: a colour stays within its alpha when both round alike.
            line[x] = qRgba(over(colour.red(), qRed(below)), over(colour.green(), qGreen(below)),
                            over(colour.blue(), qBlue(below)), over(255, qAlpha(below)));
        }
    }
}

// The art in light greys: its light and dark kept, squeezed into a faint band from dark up.
QImage greyed(const QImage& art, int dark)
{
    // The plain format is needed here: premultiplied colours are darker where alpha is low, so
    // soft edges would come out as too dark a grey.
    QImage grey = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = line[x];
            // The weights add up to 1000, so the lightness stays within 0 to 255.
            const int light = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            // Maps 0 to dark and 255 to 0xef. With dark = 0xbe, which is 190, a lightness of 128
            // gives 190 + 128 * 49 / 255 = 214.
            const int g = dark + light * (0xef - dark) / 255;
            // Blue is three steps above red and green, which gives the grey a cool tint, and is
            // held at 255. The alpha is kept, so the sticker's edge does not change.
            line[x] = qRgba(g, g, g + 3 > 255 ? 255 : g + 3, qAlpha(c));
        }
    }
    return grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage finished(Sheet& sheet, bool grey, const Finish& finish)
{
    // Has to come first: it ends the painter before the art is read. The layers then go from the
    // bottom up, each covering the inner part of the one before.
    const QImage art = sheet.finish();
    const int size = art.width();
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const qreal unit = size / grid;
    const std::vector<int> border = grown(sheet.shapes(), size, finish.border);
    if (grey) {
        // A dashed grey line round a pale border: the place kept for the sticker.
        layOver(
            picture,
            dashedOutline(sheet.shapes(), size, finish.border + 2.2 * unit, 13 * unit, 9 * unit),
            slotGrey, 255);
        // Covers the inner part of the dashed line, of which 2.2 units stay visible outside.
        layOver(picture, border, slotFill, 255);
    } else {
        // A soft shadow below, a thin grey edge that shows the border on white paper.
        if (finish.shadowDrop > 0)
            layOver(picture, blurred(border, size, finish.blur), ink, 70,
                    QPoint(0, qRound(finish.shadowDrop)));
        // Reaches 1.4 units further than the border laid over it next, and that much remains as
        // the thin edge.
        layOver(picture, grown(sheet.shapes(), size, finish.border + 1.4 * unit), edgeGrey, 255);
        layOver(picture, border, white, 255);
    }
    QPainter p(&picture);
    p.drawImage(0, 0, grey ? greyed(art, finish.greyDark) : art);
    p.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

using Drawing = std::function<void(Sheet&)>;

const Finish large{12, 5, 3, 0xbe};
// A small grey sticker keeps a little more of its contrast, or its symbol is lost.
const Finish smallFinish{9.5, 5, 3, 0xac};

QImage drawLarge(const Drawing& draw, bool grey)
{
    // On a sheet of 320 pixels a grid unit is exactly one pixel, so the border of 12 pixels is
    // also 12 units wide.
    Sheet sheet(320, false);
    draw(sheet);
    return finished(sheet, grey, large);
}

// Drawn four times as large with its own bolder lines, then scaled down smoothly.
QImage drawSmall(const Drawing& draw, bool grey, int size = 48, bool shadow = true)
{
    // For a result of 48 pixels the sheet has 192. The pixel values of smallFinish belong to that
    // larger picture: a border of 9.5 ends up 9.5 / 4 = 2.4 pixels wide and a shadow drop of 5 at
    // 1.25.
    Sheet sheet(size * 4, true);
    draw(sheet);
    // A copy, because the shadow may be switched off for this one picture while the shared
    // constant stays as it is.
    Finish finish = smallFinish;
    if (!shadow)
        finish.shadowDrop = 0;
    return finished(sheet, grey, finish)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct StickerPicture
{
    // The stem of the file names: drawStickers adds .png, _grey.png, _small.png and
    // _small_grey.png to it.
    const char* id;
    void (*draw)(Sheet&);
};

// One entry yields four pictures, so the twenty here make eighty files. A new sticker needs a
// drawing function and a line in this table; ids must differ, or a later sticker overwrites the
// files of an earlier one.
const StickerPicture stickers[] = {
    {"first_signs", firstSigns},     {"signs_ten", signsTen},
    {"signs_top", signsTop},         {"first_brackets", firstBrackets},
    {"brackets_ten", bracketsTen},   {"brackets_top", bracketsTop},
    {"first_number", firstNumber},   {"all_numbers", allNumbers},
    {"clean_round", cleanRound},     {"quick_record", quickRecord},
    {"first_catch", firstCatch},     {"nothing_fell", nothingFell},
    {"twenty_caught", twentyCaught}, {"game_record", gameRecord},
    {"all_four", allFour},           {"hundred", hundred},
    {"five_hundred", fiveHundred},   {"three_days", threeDays},
    {"early_bird", earlyBird},       {"worksheet", worksheet},
};

// The skin's header pictures, 44 x 44, drawn four times as large and scaled down.

QImage headerPicture(const std::function<void(QPainter&)>& draw)
{
    // The callbacks draw in pixels of this 176 x 176 picture, without the grid or the border of a
    // Sheet; 176 / 4 = 44 is the final size.
    QImage image(176, 176, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(44, 44, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The trainer's emblem: a round badge with 2+2.
QImage picMain()
{
    return headerPicture([](QPainter& p) {
        const QPointF centre(88, 88);
        p.setBrush(withAlpha(ink, 60));
        p.drawEllipse(centre + QPointF(0, 6), 84, 84);
        p.setBrush(white);
        p.drawEllipse(centre, 84, 84);
        p.setBrush(coral);
        p.drawEllipse(centre, 70, 70);
        // The same text five pixels lower in the deeper colour, painted first, makes the white
        // text after it look raised.
        p.fillPath(text(QStringLiteral("2+2"), centre + QPointF(0, 4), 44).translated(0, 5),
                   coralDeep);
        p.fillPath(text(QStringLiteral("2+2"), centre + QPointF(0, 4), 44), white);
        p.setBrush(sun);
        p.drawPath(starShape(QPointF(88, 36), 15, 6.5));
    });
}

// A star sticker whose lower right corner peels off.
QImage picStickers()
{
    return headerPicture([](QPainter& p) {
        const QRectF sheet(14, 14, 148, 148);
        const qreal corner = 24;
        const qreal cut = 62;
        QPainterPath body;
        body.moveTo(sheet.left() + corner, sheet.top());
        body.lineTo(sheet.right() - corner, sheet.top());
        body.quadTo(sheet.topRight(), sheet.topRight() + QPointF(0, corner));
        body.lineTo(sheet.right(), sheet.bottom() - cut);
        // The cut: a straight edge from (162, 100) to (100, 162) in place of the lower right
        // corner. The fold below starts and ends at these two points, so both depend on cut.
        body.lineTo(sheet.right() - cut, sheet.bottom());
        body.lineTo(sheet.left() + corner, sheet.bottom());
        body.quadTo(sheet.bottomLeft(), sheet.bottomLeft() - QPointF(0, corner));
        body.lineTo(sheet.left(), sheet.top() + corner);
        body.quadTo(sheet.topLeft(), sheet.topLeft() + QPointF(corner, 0));
        body.closeSubpath();
        p.fillPath(body.translated(0, 6), withAlpha(ink, 60));
        p.fillPath(body, white);
        p.fillPath(QTransform().translate(88, 88).scale(0.8, 0.8).translate(-88, -88).map(body),
                   sky);
        p.setPen(QPen(coralDeep, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(sun);
        p.drawPath(starShape(QPointF(82, 84), 50, 21));
        p.setPen(Qt::NoPen);
        // The peeled corner: the paper's back folded over the cut, its tip towards the middle.
        const QPointF a(sheet.right(), sheet.bottom() - cut);
        const QPointF b(sheet.right() - cut, sheet.bottom());
        // Folding the corner flat over the cut would bring it to (100, 100). The factor 0.92 stops
        // a little short, at about (105, 105), as if the paper still stood up.
        const QPointF tip = sheet.bottomRight() - QPointF(cut, cut) * 0.92;
        QPainterPath fold;
        fold.moveTo(a);
        fold.quadTo(sheet.bottomRight() - QPointF(cut, cut) * 0.45, b);
        fold.quadTo(tip + QPointF(6, 18), tip);
        fold.quadTo(tip + QPointF(18, 6), a);
        fold.closeSubpath();
        p.fillPath(fold.translated(4, 5), withAlpha(ink, 55));
        p.fillPath(fold, QColor(QRgb{0xe3e9ef}));
    });
}

// new.gif: a shining star in a burst of confetti, 128 x 128, looping.

const int gifSize = 128;
const int gifFrames = 15;
const int gifDelay = 10; // hundredths of a second: the loop lasts 1.5 s
// Opaque white, the ground with which half-transparent edges are mixed; gifPalette holds such
// mixes, since a GIF pixel is either fully transparent or opaque.
const QRgb gifMatte = 0xffffffff;

// The colours the animation is drawn with; the palette adds their mixes.
const QColor gifColours[] = {white, sun, gold, goldDeep, sunLight, coral, teal,
                             blue,  sky, sand, found,    wrong,    ink};

std::vector<QRgb> gifPalette()
{
    std::vector<QRgb> palette = {gifMatte}; // index 0: transparent
    // Adds a colour once, made opaque. The search starts after index 0: that entry is white too
    // but stands for transparent, so white in the drawing needs a second, opaque entry.
    const auto add = [&palette](QRgb colour) {
        colour |= 0xff000000;
        // A GIF palette has at most 256 entries, and a colour beyond that is dropped without
        // notice. The 13 colours need at most 1 + 1 + 12 * 5 + 78 * 2 = 218; with 15 it could
        // reach 282, and the last mixes would be lost.
        if (palette.size() < 256 &&
            std::find(palette.begin() + 1, palette.end(), colour) == palette.end())
            palette.push_back(colour);
    };
    const auto mix = [](const QColor& a, const QColor& b, qreal t) {
        return qRgb(qRound(a.red() * t + b.red() * (1 - t)),
                    qRound(a.green() * t + b.green() * (1 - t)),
                    qRound(a.blue() * t + b.blue() * (1 - t)));
    };
    const QColor matte(gifMatte);
    // Each colour faded towards the matte in five steps, for the smoothed edges that border on
    // transparent pixels.
    for (const QColor& colour : gifColours)
        for (qreal t : {1.0, 0.8, 0.6, 0.4, 0.2})
            add(mix(colour, matte, t));
    const int count = int(std::size(gifColours));
    // Each pair is mixed once, at one third and two thirds, for edges where two colours meet.
    // Starting j at i + 1 leaves out a colour with itself and repeated pairs.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            for (qreal t : {0.33, 0.67})
                add(mix(gifColours[i], gifColours[j], t));
    return palette;
}

QImage gifFrame(int frame)
{
    QImage image(gifSize, gifSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(64, 64);
    // Runs from 0 to 14/15 and does not reach 1, because that frame would equal the first. What
    // moves below is built to be the same at phase 0 and 1, so the loop closes without a jump.
    const qreal phase = qreal(frame) / gifFrames;
    // Rays turning by one ray's step a loop.
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // A loop turns the rays by two places of twelve, 60 degrees. Long and short rays
        // alternate, so the number of places must be even; after one place the short rays would
        // stand where the long ones were.
        const qreal angle = 2 * std::numbers::pi * (i + phase * 2) / rays;
        const qreal half = std::numbers::pi / rays * 0.42;
        const qreal reach = i % 2 == 0 ? 50 : 40;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(angle - half), std::sin(angle - half)) * reach);
        ray.lineTo(centre + QPointF(std::cos(angle + half), std::sin(angle + half)) * reach);
        ray.closeSubpath();
        p.fillPath(ray, sunLight);
    }
    // Confetti flying out in two waves half a loop apart, shrinking as they go.
    const QColor confetti[] = {coral, teal, blue, sand, found, wrong, sky};
    const int pieces = 20;
    for (int i = 0; i < pieces; ++i) {
        // The age of a piece, from 0 to 1, wrapping round. Odd pieces are half a loop ahead, and
        // the 0.07 steps keep the pieces of one wave from moving in lockstep.
        const qreal u = std::fmod(phase + (i % 2) * 0.5 + (i % 3) * 0.07, 1.0);
        const qreal angle = 2 * std::numbers::pi * (i + 0.35 * (i % 3)) / pieces;
        // The square root makes a piece start fast and slow down, from 26 to 64 units off the
        // centre, which is the picture's edge.
        const QPointF at =
            centre + QPointF(std::cos(angle), std::sin(angle)) * (26 + 38 * std::sqrt(u));
        // Shrinks from 7.5 to nothing. Below 0.8, from an age of about 0.945, the piece is
        // skipped, so its leap back to the start is not seen.
        const qreal size = 7.5 * (1 - u * u);
        if (size < 0.8)
            continue;
        const QColor colour = confetti[i % std::size(confetti)];
        switch (i % 3) {
        case 0:
            p.fillPath(starShape(at, size * 1.2, size * 0.5, 5, 360 * u), colour);
            break;
        case 1:
            p.setBrush(colour);
            p.drawEllipse(at, size * 0.7, size * 0.7);
            break;
        default:
            p.fillPath(
                rotated(rounded(QRectF(at.x() - size, at.y() - size * 0.4, 2 * size, size * 0.8),
                                size * 0.3),
                        at, 140 * i + 400 * u),
                colour);
            break;
        }
    }
    // The star, gently pulsing and smiling, with a glint passing over.
    const qreal pulse = 1 + 0.07 * std::sin(2 * std::numbers::pi * phase);
    const QPainterPath star = starShape(centre + QPointF(0, 2), 33 * pulse, 14.5 * pulse);
    p.setPen(QPen(goldDeep, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(star);
    p.setPen(Qt::NoPen);
    p.fillPath(starShape(centre + QPointF(0, 2), 21 * pulse, 9 * pulse), sun);
    p.setBrush(ink);
    p.drawEllipse(centre + QPointF(-6.5, 2), 2.6, 3.2);
    p.drawEllipse(centre + QPointF(6.5, 2), 2.6, 3.2);
    // An arc of 110 degrees centred on 270, the lowest point of the circle: the smile.
    p.strokePath(arc(centre + QPointF(0, 4), 7, 215, 110),
                 QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Rises from 0 to 1 and falls back twice in a loop, because the phase is doubled and wrapped.
    // Glints of 0.2 or less are left out as too small.
    const qreal glint = std::sin(std::numbers::pi * std::fmod(phase * 2, 1.0));
    if (glint > 0.2)
        p.fillPath(starShape(centre + QPointF(-11, -10), 9 * glint, 2.2 * glint, 4), white);
    p.end();
    return image;
}

struct Animation
{
    // The indices of the frames point into this palette, so the two must be kept together; index 0
    // is the transparent one.
    std::vector<QRgb> palette;
    std::vector<gif::Frame> frames;
};

// Rebuilds the whole animation from the drawing code. drawStickers uses it to write the file and
// checkNewGif to have something to compare a file with.
Animation newGif()
{
    Animation animation{gifPalette(), {}};
    for (int frame = 0; frame < gifFrames; ++frame)
        animation.frames.push_back(
            {gif::toIndices(gifFrame(frame), animation.palette, 0, gifMatte), gifDelay});
    return animation;
}

// Reports to the error stream and returns false, so that a caller can fail and report in a single
// return.
bool fail(const char* what, const QString& file)
{
    std::fprintf(stderr, "drawpics: %s: %s\n", qPrintable(file), what);
    return false;
}

// Whether the decoded frame shows exactly the palette colours of the drawn one.
bool sameFrame(const QImage& decoded, const gif::Frame& frame, const std::vector<QRgb>& palette)
{
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    // Checked before any pixel is read: the loops below index both the picture and the frame by
    // gifSize.
    if (image.size() != QSize(gifSize, gifSize))
        return false;
    for (int y = 0; y < gifSize; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < gifSize; ++x) {
            const uchar index = frame.indices[size_t(y) * gifSize + x];
            // At index 0 only the transparency counts, as the colour of a transparent pixel means
            // nothing. Elsewhere the whole value must match, alpha included, so palette entries
            // have to be opaque.
            const bool same = index == 0 ? qAlpha(line[x]) == 0 : line[x] == palette[index];
            if (!same)
                return false;
        }
    }
    return true;
}

// Whether Qt's reader and QMovie both decode the bytes to the animation, frame by frame.
bool decodesAs(QByteArray bytes, const Animation& animation, const QString& name)
{
    // The bytes are taken by value because QBuffer wants an array it may change; this copy
    // outlives the reader and the movie, which both read through the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    if (!reader.canRead())
        return fail("not a GIF Qt reads", name);
    if (reader.imageCount() != int(animation.frames.size()))
        return fail("wrong number of frames", name);
    // Qt reports an endless loop as -1.
    if (reader.loopCount() != -1)
        return fail("does not loop forever", name);
    for (const gif::Frame& frame : animation.frames) {
        const QImage image = reader.read();
        if (image.isNull())
            return fail("a frame does not decode", name);
        // Asked after read, this is the delay of the frame just decoded. Qt counts in milliseconds
        // and the frames in hundredths of a second: 10 becomes 100.
        if (reader.nextImageDelay() != frame.delay * 10)
            return fail("a frame's delay differs", name);
        if (!sameFrame(image, frame, animation.palette))
            return fail("a frame decodes to other pixels than drawn", name);
    }
    // The reader has left the buffer at its end, so it is wound back before QMovie reads the same
    // bytes.
    buffer.seek(0);
    QMovie movie(&buffer, "gif");
    if (!movie.isValid() || movie.frameCount() != int(animation.frames.size()))
        return fail("QMovie does not see every frame", name);
    // Each frame is jumped to before its picture and delay are asked for, as both belong to the
    // movie's current frame.
    for (int i = 0; i < movie.frameCount(); ++i) {
        if (!movie.jumpToFrame(i) ||
            !sameFrame(movie.currentImage(), animation.frames[size_t(i)], animation.palette))
            return fail("QMovie shows a frame other than drawn", name);
        if (movie.nextFrameDelay() != animation.frames[size_t(i)].delay * 10)
            return fail("QMovie sees another delay", name);
    }
    return true;
}

// The writer on frames no drawing makes: noise, which fills the code table again and again, and
// one flat colour, whose strings grow as long as they may.
bool writerRoundTrip()
{
    // The red value equals the index, so all 256 colours differ and a wrongly decoded index cannot
    // pass for the right one.
    Animation animation;
    for (int i = 0; i < 256; ++i)
        animation.palette.push_back(qRgb(i, 255 - i, (i * 7) & 0xff));
    gif::Frame noise{{}, 7};
    // A fixed seed gives the same noise on every run. The unsigned product wraps at 32 bits by
    // definition, and the top byte is used because the low bits of such a generator repeat after
    // short periods.
    quint32 seed = 12345;
    for (int i = 0; i < gifSize * gifSize; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.indices.push_back(uchar(seed >> 24));
    }
    // The two frames have different delays, 7 and 25, so mixing them up would be noticed. Both
    // must be gifSize square, since sameFrame accepts no other size.
    animation.frames = {noise, {std::vector<uchar>(size_t(gifSize) * gifSize, 200), 25}};
    return decodesAs(gif::encode(gifSize, gifSize, animation.palette, 0, animation.frames),
                     animation, QStringLiteral("the GIF writer on noise and a flat frame"));
}

bool checkGif(const QString& file, const Animation& animation)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return fail("cannot read", file);
    // The writer's own round trip comes first. If it fails, the message names that test, not the
    // file, and the file's content is not compared.
    if (!writerRoundTrip() || !decodesAs(input.readAll(), animation, file))
        return false;
    std::printf("%s: %d frames of %dx%d, %d ms each, looping: decodes as drawn\n", qPrintable(file),
                int(animation.frames.size()), gifSize, gifSize, gifDelay * 10);
    return true;
}

// Saves under the given name inside the folder. On failure the full path is reported, so callers
// only pass the false on.
bool savePng(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QImageWriter writer(path, "png");
    writer.setQuality(0); // the strongest compression
    if (!writer.write(image))
        return fail("cannot write", path);
    return true;
}

bool makeFolder(const QDir& folder)
{
    // Creates the folder itself with any missing parents, and also succeeds when it is already
    // there.
    if (!folder.mkpath(QStringLiteral(".")))
        return fail("cannot make the folder", folder.path());
    return true;
}

} // namespace

// Stops at the first failure and returns false; files written up to then stay on the disk. Success
// means that the GIF was also read back and matched its drawing.
bool drawStickers(const QString& stickerFolder, const QString& skinFolder)
{
    const QDir out(stickerFolder);
    const QDir skins(skinFolder);
    if (!makeFolder(out) || !makeFolder(skins))
        return false;
    for (const StickerPicture& sticker : stickers) {
        const QString id = QLatin1String(sticker.id);
        if (!savePng(drawLarge(sticker.draw, false), out, id + QStringLiteral(".png")) ||
            !savePng(drawLarge(sticker.draw, true), out, id + QStringLiteral("_grey.png")) ||
            !savePng(drawSmall(sticker.draw, false), out, id + QStringLiteral("_small.png")) ||
            !savePng(drawSmall(sticker.draw, true), out, id + QStringLiteral("_small_grey.png")))
            return false;
    }
    // The file name and the two flags of each arrow button; the flags go straight to arrow().
    const struct
    {
        const char* name;
        bool forward;
        bool off;
    } arrows[] = {{"prev.png", false, false},
                  {"prev_off.png", false, true},
                  {"next.png", true, false},
                  {"next_off.png", true, true}};
    for (const auto& a : arrows) {
        // The arrows use the small finish with grey off even when they are disabled, as arrow()
        // picks the pale colours itself. A disabled one only goes without the shadow.
        const Drawing draw = [a](Sheet& s) { arrow(s, a.forward, a.off); };
        if (!savePng(drawSmall(draw, false, 48, !a.off), out, QLatin1String(a.name)))
            return false;
    }
    if (!savePng(picMain(), skins, QStringLiteral("pic_main.png")) ||
        !savePng(picStickers(), skins, QStringLiteral("pic_stickers.png")))
        return false;
    const Animation animation = newGif();
    const QString gifPath = out.filePath(QStringLiteral("new.gif"));
    QFile file(gifPath);
    // The file may be open and still fail to take the bytes, for example on a full disk; both
    // cases end in the same message.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(gif::encode(gifSize, gifSize, animation.palette, 0, animation.frames)) < 0)
        return fail("cannot write", gifPath);
    // Closing flushes what is still buffered. checkGif opens the same path again and would
    // otherwise find a file that may be incomplete.
    file.close();
    return checkGif(gifPath, animation);
}

bool checkNewGif(const QString& file)
{
    // Compares the file with what the code draws now, pixel by pixel, and writes nothing to it.
    // After a change to gifFrame or gifPalette the file has to be written anew before this passes.
    return checkGif(file, newGif());
}

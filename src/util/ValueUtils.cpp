#include "ValueUtils.h"

#include "Convert.h"
#include "TextUtils.h"

#include <algorithm>
#include <optional>

bool ParseBool(const QString& text, bool defaultValue)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("0"))
        return false;
    return defaultValue;
}

QString BoolText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString SwapColorPairs(const QString& text)
{
    if (text.size() < 6)
        return text;
    return text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2);
}

QColor ParseColor(const QString& text)
{
    QString number;
    if (text.startsWith(QLatin1Char('#'))) {
        // HTML order red, green, blue becomes the low-byte-red order of a colour number.
        const QString digits = text.mid(1);
        number = QLatin1Char('$') + (digits.size() >= 6 ? SwapColorPairs(digits.left(6)) : digits);
    } else if (text.startsWith(QLatin1Char('$'))) {
        number = text;
    } else {
        number = QLatin1Char('$') + text;
    }
    const auto value = quint32(StrToInt(number));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void ParseFont(QFont& font, const QString& fontText, QColor* color)
{
    const QString star = QStringLiteral("*");
    QString rest = fontText;
    QString name;
    QString size;
    QString colour;
    QString style;
    SplitFirst(rest, star, name);
    SplitFirst(rest, star, size);
    SplitFirst(rest, star, colour);
    SplitFirst(rest, star, style);

    if (!name.isEmpty())
        font.setFamily(name);
    if (!size.isEmpty()) {
        // A negative size is a character height in pixels, as font sizes of the old toolkit were.
        // Bounded: a huge size only fills the glyph cache, and the lowest int has no negation.
        constexpr int maxSize = 1000;
        const int points = StrToInt(size);
        if (points > 0)
            font.setPointSize(std::min(points, maxSize));
        else if (points < 0)
            font.setPixelSize(points < -maxSize ? maxSize : -points);
    }
    if (!colour.isEmpty()) {
        const QColor parsed = ParseColor(colour);
        if (color)
            *color = parsed;
    }
    if (!style.isEmpty()) {
        const QString letters = style.toLower();
        font.setItalic(letters.contains(QLatin1Char('i')));
        font.setBold(letters.contains(QLatin1Char('b')));
        font.setUnderline(letters.contains(QLatin1Char('u')));
        font.setStrikeOut(false);
    }
}

TAlign ParseAlign(const QString& text)
{
    const QString name = text.toLower();
    if (name == QLatin1String("top"))
        return TAlign::Top;
    if (name == QLatin1String("bottom"))
        return TAlign::Bottom;
    if (name == QLatin1String("left"))
        return TAlign::Left;
    if (name == QLatin1String("right"))
        return TAlign::Right;
    if (name == QLatin1String("client"))
        return TAlign::Client;
    if (name == QLatin1String("custom"))
        return TAlign::Custom;
    return TAlign::None;
}

Qt::Alignment ParseTextAlign(const QString& text)
{
    const QString name = text.toLower();
    if (name == QLatin1String("left"))
        return Qt::AlignLeft;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

namespace {

// One distance of an "anchor" value: a number, or "*" for a side that is not anchored.
std::optional<int> anchorPart(const QString& part)
{
    if (part == QLatin1String("*"))
        return std::nullopt;
    return StrToInt(part);
}

// Places one axis: near and far distances to the parent's edges of the given extent.
// Returns the anchors set, or 0 when both sides were "*" (the caller keeps pos and length).
TAnchors placeAxis(std::optional<int> nearDist, std::optional<int> farDist, int extent, int& pos,
                   int& length, TAnchors nearFlag, TAnchors farFlag)
{
    TAnchors anchors = 0;
    if (nearDist) {
        pos = *nearDist;
        anchors |= nearFlag;
    }
    if (farDist) {
        anchors |= farFlag;
        if (nearDist)
            length = qMax(0, extent - *farDist - pos);
        else
            pos = extent - *farDist - length;
    }
    return anchors;
}

} // namespace

bool PlaceByAnchor(const QString& value, const QRect& current, const QSize& parent,
                   AnchorPlacement& out)
{
    if (value.isEmpty())
        return false;
    const QString blank = QStringLiteral(" ");
    QString rest = value;
    QString parts[4];
    for (QString& part : parts)
        SplitFirst(rest, blank, part);
    // Every part is read before anything changes, so a missing one fails with no effect.
    const std::optional<int> left = anchorPart(parts[0]);
    const std::optional<int> top = anchorPart(parts[1]);
    const std::optional<int> right = anchorPart(parts[2]);
    const std::optional<int> bottom = anchorPart(parts[3]);

    int x = current.x();
    int width = current.width();
    int y = current.y();
    int height = current.height();
    AnchorPlacement result;
    result.anchors = placeAxis(left, right, parent.width(), x, width, akLeft, akRight) |
                     placeAxis(top, bottom, parent.height(), y, height, akTop, akBottom);
    result.centerH = !left && !right;
    result.centerV = !top && !bottom;
    result.rect = QRect(x, y, width, height);
    out = result;
    return true;
}

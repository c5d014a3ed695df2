#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

// Readers of the value syntaxes of structure files. Failures throw TError.

bool ParseBool(const QString& text, bool defaultValue);
QString BoolText(bool flag);
QColor ParseColor(const QString& text);
QString SwapColorPairs(const QString& text);
void ParseFont(QFont& font, const QString& fontText, QColor* color = nullptr);

enum class TAlign
{
    None,
    Top,
    Bottom,
    Left,
    Right,
    Client,
    Custom
};
TAlign ParseAlign(const QString& text);
Qt::Alignment ParseTextAlign(const QString& text);

// Which edges of its parent a control keeps its distance to.
enum TAnchor : unsigned
{
    akNone = 0,
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8
};
using TAnchors = unsigned;

struct AnchorPlacement
{
    QRect rect;           // the control's new rectangle in the parent's client area
    TAnchors anchors = 0; // anchors to add to those the control has
    bool centerH = false; // both horizontal parts were "*" (panels centre themselves)
    bool centerV = false;
};

// Placement by an "anchor" value "L T R B" (numbers or "*") in a parent of the given client
// size. An empty value gives std::nullopt-like empty result: ok is false and nothing changes.
bool PlaceByAnchor(const QString& value, const QRect& current, const QSize& parent,
                   AnchorPlacement& out);

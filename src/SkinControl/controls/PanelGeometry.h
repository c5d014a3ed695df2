#pragma once

#include <QString>
#include <Qt>

class QWidget;

// Sizing and placement shared by the two panel kinds and the splitter: sizes in percent of
// the parent, centring in the parent, hiding and showing that keeps the position.
namespace sk::geometry {

// A "width" or "height" text: "N%" stores N as the percentage and applies it, a plain integer
// sets the size in pixels; anything else throws TError.
void SetSizeText(QWidget& w, const QString& text, Qt::Orientation which, int& widthPercent,
                 int& heightPercent);

// Division first: 55% of 250 pixels is 2 * 55 = 110.
void ApplyPercent(QWidget& w, int widthPercent, int heightPercent);
// Centres on the parent's outer size, truncating toward zero.
void ApplyCenter(QWidget& w, bool centerH, bool centerV);

struct SavedPosition
{
    int left = 0;
    int top = 0;
    bool saved = false;
};
void ShowOrHide(QWidget& w, SavedPosition& pos);

} // namespace sk::geometry

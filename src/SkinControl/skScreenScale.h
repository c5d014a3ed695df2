#pragma once

#include <QRect>
#include <QSize>

class QScreen;

// The scale a screen of the program is drawn at, on top of the desktop's own. A window keeps
// its size in the program's units (the ones its structure file gives); at a scale of 0.7 it
// takes 0.7 of the pixels, and everything in it, text, pictures, frames and whatever a screen
// draws itself, is rendered anew at that size: sharp, never a stretched picture. One scale per
// screen for every window on it, so that dialogs match the window they stand on.
//
// A window larger than the room the desktop gives is scaled down to fit as a whole; a window
// that fills the screen scales up with the same call.
namespace sk::scale {

// 1 = as designed.
qreal factor(const QScreen* screen);
// Shown windows on the screen keep their size in the program's units, so they change size on
// the screen. Limited to [minimum(), maximum()].
void setFactor(QScreen* screen, qreal factor);
constexpr qreal minimum()
{
    return 0.25;
}
constexpr qreal maximum()
{
    return 4.0;
}

// The largest scale at which `size` fits `room` with its proportions kept; never above 1
// unless `grow`.
qreal fitting(const QSize& size, const QSize& room, bool grow);

// At most `factor`, the nearest below it at which a window of `size` on the screen covers a
// whole number of pixels in both directions, so that its size in the program's units survives
// the way to the screen's pixels and back.
qreal wholePixels(const QScreen* screen, qreal factor, const QSize& size);

// Between the program's units at the scale `factor` and at 1.
QRect toUnscaled(const QRect& rect, qreal factor);
QRect toScaled(const QRect& rect, qreal factor);

} // namespace sk::scale

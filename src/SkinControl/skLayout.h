#pragma once

#include "ValueUtils.h"
#include <QObject>

#include <QWidget>

// The alignment and anchor layout of the builder's controls, replacing the toolkit's own.
//
// Every control the builder creates is registered with Manage(); it remembers its creation
// order. Whenever a managed container changes size, or a managed child is shown, hidden,
// resized or re-aligned, the container is laid out again:
//  1. children that are not aligned keep their distances to the edges they are anchored to
//     (left and top by default; right or bottom move the control, both stretch it);
//  2. aligned children are placed in creation order: all "top" ones from the top down, then
//     "bottom" from the bottom up, then "left" and "right" in what is left, then "client"
//     fills the rest. Hidden children take no room, so a hidden panel that is shown again is
//     back in its old place among its siblings.
// The state lives in the widgets' properties; there is nothing global.
namespace sk::layout {

// Takes part in its parent's layout; also makes the widget a container for its own children.
void manage(QWidget* widget);

void setAlign(QWidget* widget, TAlign align); // re-lays the parent
TAlign align(const QWidget* widget);

// Anchors are stored, not applied: the control keeps its geometry; later size changes of the
// parent follow them. A control that was never given anchors has akLeft | akTop.
void setAnchors(QWidget* widget, TAnchors anchors);
TAnchors anchors(const QWidget* widget);

// Lays the container's managed children out now.
void relayout(QWidget* container);

// setVisible for a sized control: under a hidden parent one that was never hidden already shows
// with its parent and is polished then, so it is left as it is rather than polished now too.
void setShown(QWidget* widget, bool shown);

// The sibling a splitter resizes: the nearest earlier managed, visible sibling with the
// widget's own alignment; none when there is none. Resize it, then relayout() the parent.
QWidget* siblingBefore(const QWidget* widget);

} // namespace sk::layout

// Mixed into panels and parent panels: percentage sizes and centring in the parent. The builder
// calls SetWidthText/SetHeightText for "width"/"height", SetCenterH/SetCenterV for an "anchor"
// with "*" on both sides, and on every size change of the window ApplyCenter() of panels and
// ApplyCenter() then ApplyPercent() of parent panels; it also writes WidthPercent and
// HeightPercent back after a splitter moved (ApplyPercentSizes).
class TSkPercentControl
{
public:
    virtual ~TSkPercentControl() = default;

    int WidthPercent = 0; // 0 = none
    int HeightPercent = 0;
    bool CenterH = false;
    bool CenterV = false;

    virtual void SetWidthText(const QString& text) = 0; // "N%" or pixels; throws TError
    virtual void SetHeightText(const QString& text) = 0;
    virtual void SetCenterH(bool value) = 0;
    virtual void SetCenterV(bool value) = 0;
    virtual void ApplyCenter() = 0;
    virtual void ApplyPercent() = 0;
    // True for a parent panel, whose percentages follow every size change of the window.
    virtual bool FollowsWindow() const = 0;
};

Q_DECLARE_INTERFACE(TSkPercentControl, "trainer.TSkPercentControl")

/*
 * Keeps the children of a container in place when its size changes: aligned children are docked to
 * its sides, the others are moved or stretched by their right and bottom anchors. Alignment,
 * anchors and creation order are stored as properties of each widget, and one Watcher per
 * container holds the lists and the size last placed for. Resize, show and hide events, setAlign
 * and relayout all end in Watcher::layout, which follows the anchors first and then docks the
 * aligned children. setAnchors only stores its value, so a widget must also have gone through
 * manage or setAlign for its anchors to be followed.
 */
#include "skLayout.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <algorithm>

namespace {

const char* const OrderProperty = "_skOrder";
const char* const AlignProperty = "_skAlign";
const char* const AnchorsProperty = "_skAnchors";
const char* const WatcherProperty = "_skLayoutWatcher";

// Lives on a container (as its child) and watches the container and its managed children.
// It remembers the size the children were last placed for, so that changes while the
// container was hidden (which send no resize events) are caught up at the next layout.
class Watcher : public QObject
{
public:
    // The container becomes the parent and so deletes the watcher with itself. Its present size is
    // the starting point, so only later changes move anchored children.
    explicit Watcher(QWidget* container) : QObject(container), m_container(container)
    {
        m_placedFor = container->contentsRect().size();
        container->installEventFilter(this);
    }

    void adopt(QWidget* child)
    {
        // The number fixes the child's place among its siblings and also marks it as managed,
        // which manage checks for.
        child->setProperty(OrderProperty, m_nextOrder++);
        m_children.append(child);
        child->installEventFilter(this);
    }

    void alignChanged(QWidget* child)
    {
        // Taken out first so that a child aligned twice is not listed twice.
        m_aligned.removeAll(child);
        if (sk::layout::align(child) != TAlign::None &&
            sk::layout::align(child) != TAlign::Custom) {
            const int order = child->property(OrderProperty).toInt();
            // Inserting before the first child with a higher number keeps creation order however
            // late the alignment is set: number 1 goes between 0 and 2.
            auto at = std::find_if(m_aligned.begin(), m_aligned.end(), [order](const auto& w) {
                return w && w->property(OrderProperty).toInt() > order;
            });
            m_aligned.insert(at, child);
        }
        // Needed for None as well, since the others take over the room that the child has left.
        layout();
    }

    void layout()
    {
        // Placing children sends resize events that come back through eventFilter; the flag keeps
        // them from starting a second layout inside the first.
        if (m_busy)
            return;
        m_busy = true;
        followAnchors();
        placeAligned();
        m_busy = false;
    }

    // The list is in creation order, so the last match is the nearest earlier sibling on the same
    // side. Hidden ones do not count.
    QWidget* siblingBefore(const QWidget* child) const
    {
        const TAlign side = sk::layout::align(child);
        const int order = child->property(OrderProperty).toInt();
        QWidget* found = nullptr;
        for (const auto& w : m_aligned)
            if (w && w != child && !w->isHidden() && sk::layout::align(w) == side &&
                w->property(OrderProperty).toInt() < order)
                found = w;
        return found;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_container) {
            // Show is handled because a container resized while hidden gets no resize event until
            // then.
            if (type == QEvent::Resize || type == QEvent::Show)
                layout();
        } else if (type == QEvent::Show || type == QEvent::Hide) {
            // An aligned child that appears or vanishes takes or frees room for the rest.
            if (watched->isWidgetType() && isAligned(static_cast<QWidget*>(watched)))
                layout();
        } else if (type == QEvent::Resize && !m_busy) {
            if (isAligned(static_cast<QWidget*>(watched)))
                layout();
        }
        // The watcher only looks on; the event must still reach the widget.
        return false;
    }

private:
    static bool isAligned(const QWidget* w)
    {
        const TAlign a = sk::layout::align(w);
        return a != TAlign::None && a != TAlign::Custom;
    }

    void followAnchors()
    {
        const QSize now = m_container->contentsRect().size();
        // If the container grows from 400 to 450, dw is 50: a child anchored left and right gets
        // 50 wider, one anchored only right moves by 50, and one without a right anchor keeps its
        // place.
        const int dw = now.width() - m_placedFor.width();
        const int dh = now.height() - m_placedFor.height();
        m_placedFor = now;
        if (dw == 0 && dh == 0)
            return;
        m_children.removeAll(nullptr);
        for (const auto& child : std::as_const(m_children)) {
            if (!child || isAligned(child))
                continue;
            const TAnchors a = sk::layout::anchors(child);
            QRect r = child->geometry();
            if (a & akRight) {
                // A container that shrinks by more than the child's width leaves it at 0, not
                // negative.
                if (a & akLeft)
                    r.setWidth(std::max(0, r.width() + dw));
                else
                    r.moveLeft(r.left() + dw);
            }
            if (a & akBottom) {
                if (a & akTop)
                    r.setHeight(std::max(0, r.height() + dh));
                else
                    r.moveTop(r.top() + dh);
            }
            if (r != child->geometry())
                child->setGeometry(r);
        }
    }

    void placeAligned()
    {
        m_aligned.removeAll(nullptr);
        if (m_aligned.isEmpty())
            return;
        const QRect area = m_container->contentsRect();
        // The four values bound the room still free. Right and bottom lie one past the last pixel,
        // unlike QRect::right() and bottom(), so plain differences give sizes.
        int left = area.left(), top = area.top();
        int right = area.left() + area.width(), bottom = area.top() + area.height();
        auto place = [](QWidget* w, int x, int y, int width, int height) {
            const QRect r(x, y, std::max(0, width), std::max(0, height));
            if (w->geometry() != r)
                w->setGeometry(r);
        };
        // The order of sides decides the corners: top and bottom take the full width, left and
        // right what remains between them. In an area of 300 by 200, a top child 20 high and a
        // left one 50 wide leave the client 250 by 180 at 50,20.
        for (TAlign side :
             {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
            for (const auto& w : std::as_const(m_aligned)) {
                if (!w || w->isHidden() || sk::layout::align(w) != side)
                    continue;
                switch (side) {
                case TAlign::Top:
                    place(w, left, top, right - left, w->height());
                    // The height is read again after placing, because the widget's size limits may
                    // have changed what was asked for.
                    top += w->height();
                    break;
                case TAlign::Bottom:
                    place(w, left, bottom - w->height(), right - left, w->height());
                    bottom -= w->height();
                    break;
                case TAlign::Left:
                    place(w, left, top, w->width(), bottom - top);
                    left += w->width();
                    break;
                case TAlign::Right:
                    place(w, right - w->width(), top, w->width(), bottom - top);
                    right -= w->width();
                    break;
                default:
                    // A client takes nothing off the free room, so several clients cover the same
                    // rectangle.
                    place(w, left, top, right - left, bottom - top);
                    break;
                }
            }
        }
    }

    QWidget* m_container;
    QSize m_placedFor;
    // Children may be deleted at any time; their pointers then turn null and are skipped until the
    // list is next cleared of them.
    QList<QPointer<QWidget>> m_children; // managed, in creation order
    QList<QPointer<QWidget>> m_aligned;  // aligned, in creation order
    int m_nextOrder = 0;
    bool m_busy = false;
};

Watcher* watcherOf(QWidget* container, bool create)
{
    // Kept in a property, not looked up among the children: containers may have thousands.
    if (!container)
        return nullptr;
    // The cast relies on this function being the one place that writes the property, with a
    // Watcher as its value.
    auto* w = static_cast<Watcher*>(container->property(WatcherProperty).value<QObject*>());
    if (!w && create) {
        w = new Watcher(container);
        container->setProperty(WatcherProperty, QVariant::fromValue<QObject*>(w));
    }
    return w;
}

} // namespace

namespace sk::layout {

void manage(QWidget* widget)
{
    // A valid order number means the widget is already managed, so repeated calls do not renumber
    // it. A widget without a parent gets no number and can be managed later.
    if (!widget || widget->property(OrderProperty).isValid())
        return;
    if (Watcher* w = watcherOf(widget->parentWidget(), true))
        w->adopt(widget);
}

void setAlign(QWidget* widget, TAlign align)
{
    if (!widget)
        return;
    // Must come first, since alignChanged sorts by the order number given here; the property
    // likewise has to be set before the watcher reads it.
    manage(widget);
    widget->setProperty(AlignProperty, int(align));
    if (Watcher* w = watcherOf(widget->parentWidget(), false))
        w->alignChanged(widget);
}

TAlign align(const QWidget* widget)
{
    const QVariant v = widget ? widget->property(AlignProperty) : QVariant();
    return v.isValid() ? TAlign(v.toInt()) : TAlign::None;
}

void setAnchors(QWidget* widget, TAnchors anchors)
{
    if (widget)
        widget->setProperty(AnchorsProperty, anchors);
}

TAnchors anchors(const QWidget* widget)
{
    const QVariant v = widget ? widget->property(AnchorsProperty) : QVariant();
    // A widget with no stored anchors counts as fixed to the left and top, so size changes do not
    // move it.
    return v.isValid() ? TAnchors(v.toUInt()) : TAnchors(akLeft | akTop);
}

void relayout(QWidget* container)
{
    // A container without a watcher has no managed children to place, so none is created.
    if (Watcher* w = watcherOf(container, false))
        w->layout();
}

void setShown(QWidget* widget, bool shown)
{
    const QWidget* parent = widget->parentWidget();
    // A child that is not hidden itself appears together with its parent, so the call can be
    // spared. One that has not been given a size yet still goes through setVisible, where Qt may
    // adjust it.
    if (shown && !widget->isWindow() && !widget->isHidden() && parent && !parent->isVisible() &&
        widget->testAttribute(Qt::WA_Resized))
        return;
    widget->setVisible(shown);
}

QWidget* siblingBefore(const QWidget* widget)
{
    Watcher* w = widget ? watcherOf(widget->parentWidget(), false) : nullptr;
    return w ? w->siblingBefore(widget) : nullptr;
}

} // namespace sk::layout

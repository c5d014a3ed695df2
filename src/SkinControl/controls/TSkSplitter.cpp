/*
 * Resizes the neighbour on the same edge while the handle is dragged. A press records the target,
 * the mouse position, the target's size and the free room; each move works from those starting
 * values, not from the last step, so limits hit on the way cause no drift. The parent is then laid
 * out again, and the release drops the target, without which moves do nothing. The alignment
 * decides the bar's direction, the sign of the drag and where room is measured.
 */
#include "TSkSplitter.h"

#include "skLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TSkSplitter::TSkSplitter(QWidget* parent) : QWidget(parent)
{
    resize(3, 100);
    setCursor(Qt::SplitHCursor);
}

void TSkSplitter::ShowOrHide()
{
    sk::geometry::ShowOrHide(*this, m_saved);
}

bool TSkSplitter::vertical() const
{
    const TAlign a = sk::layout::align(this);
    return a != TAlign::Top && a != TAlign::Bottom;
}

// Free room on the far side of the splitter, before the controls aligned to the opposite edge.
int TSkSplitter::roomBeyond() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return 0;
    const QRect client = parent->contentsRect();
    const TAlign a = sk::layout::align(this);
    const TAlign opposite = a == TAlign::Left    ? TAlign::Right
                            : a == TAlign::Right ? TAlign::Left
                            : a == TAlign::Top   ? TAlign::Bottom
                                                 : TAlign::Top;
    // Hidden controls take no room. With a client area from 0 to 399, a left-aligned splitter
    // ending at 102 and a right-aligned panel 90 wide, the room is 399 - 102 - 90 = 207.
    int taken = 0;
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && w != this && !w->isHidden() && sk::layout::align(w) == opposite)
            taken += vertical() ? w->width() : w->height();
    }
    const QRect g = geometry();
    switch (a) {
    case TAlign::Left:
        return client.right() - g.right() - taken;
    case TAlign::Right:
        return g.left() - client.left() - taken;
    case TAlign::Top:
        return client.bottom() - g.bottom() - taken;
    case TAlign::Bottom:
        return g.top() - client.top() - taken;
    default:
        return 0;
    }
}

void TSkSplitter::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Chosen again on each entry, because the alignment can change after construction.
    setCursor(vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TSkSplitter::mousePressEvent(QMouseEvent* event)
{
    m_target = event->button() == Qt::LeftButton ? sk::layout::siblingBefore(this) : nullptr;
    if (!m_target) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Global coordinates are needed: the splitter moves during the drag, and local ones would
    // shift with it.
    m_pressPos = event->globalPosition().toPoint();
    m_pressSize = vertical() ? m_target->width() : m_target->height();
    m_pressRoom = roomBeyond();
    event->accept();
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_target)
        return;
    const QPoint delta = event->globalPosition().toPoint() - m_pressPos;
    const TAlign a = sk::layout::align(this);
    // Dragging toward the sibling makes it smaller, away from it larger.
    int change = 0;
    switch (a) {
    case TAlign::Left:
        change = delta.x();
        break;
    case TAlign::Right:
        change = -delta.x();
        break;
    case TAlign::Top:
        change = delta.y();
        break;
    case TAlign::Bottom:
        change = -delta.y();
        break;
    default:
        return;
    }
    // Neither side may shrink below MinSize.
    change = qMin(change, qMax(m_pressRoom - MinSize, 0));
    // With a pressed size of 100, a room of 207 and MinSize 30, the target can grow by 177 to 277
    // and shrink to 30. One that was already 20 at the press may stay at 20 but gets no smaller.
    const int size = qMax(m_pressSize + change, qMin(MinSize, m_pressSize));
    if (vertical())
        m_target->resize(size, m_target->height());
    else
        m_target->resize(m_target->width(), size);
    if (parentWidget())
        sk::layout::relayout(parentWidget());
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    m_target = nullptr;
}

void TSkSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A style sheet background first, then the style's own handle.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // For a splitter handle Qt's horizontal state means panes side by side, so it goes with the
    // upright bar.
    if (vertical())
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

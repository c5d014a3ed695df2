/*
 * Sizes the content widget from its children's geometry. An event filter on the content widget and
 * on each child widget added to it, together with the viewport's resize, leads back to FitContent,
 * which must therefore guard against calling itself.
 */
#include "skScrollBox.h"

#include "skLayout.h"

#include <QChildEvent>
#include <QEvent>

TSkScrollBox::TSkScrollBox(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto* area = new QWidget;
    area->installEventFilter(this);
    setWidget(area); // keeps its own size: FitContent gives it
}

void TSkScrollBox::FitContent()
{
    QWidget* area = widget();
    if (!area || m_fitting)
        return;
    // Resizing the area can move or resize children, whose events call FitContent again; the flag
    // ends that loop.
    m_fitting = true;
    int right = 0, bottom = 0;
    for (QObject* object : area->children()) {
        if (!object->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(object);
        const TAlign align = sk::layout::align(child);
        if (child->isHidden() || child->isWindow() ||
            (align != TAlign::None && align != TAlign::Custom))
            continue;
        const TAnchors anchors = sk::layout::anchors(child);
        const QRect r = child->geometry();
        // Only children not tied to the right edge count: one at x 300, 200 wide, asks for 500, so
        // a 400 wide viewport scrolls. Counting a tied child would keep the content from shrinking
        // again.
        if (!(anchors & akRight))
            right = std::max(right, r.x() + r.width());
        if (!(anchors & akBottom))
            bottom = std::max(bottom, r.y() + r.height());
    }
    const QSize size = QSize(right, bottom).expandedTo(viewport()->size());
    if (area->size() != size)
        area->resize(size);
    m_fitting = false;
}

bool TSkScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* area = widget();
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched == area) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                child->installEventFilter(this);
            FitContent();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The area's own moves come from scrolling and its resizes from FitContent, so neither
        // asks for a new fit.
        if (watched != area)
            FitContent();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool TSkScrollBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        FitContent();
    return QScrollArea::viewportEvent(event);
}

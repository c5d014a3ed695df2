/*
 * Sets up a frameless panel and signals left double clicks after the base class has handled them.
 */
#include "TSkPanel.h"

#include <QMouseEvent>

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

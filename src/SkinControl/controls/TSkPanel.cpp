#include "TSkPanel.h"

#include <QMouseEvent>

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void TSkPanel::SetWidthText(const QString& text)
{
    sk::geometry::SetSizeText(*this, text, Qt::Horizontal, WidthPercent, HeightPercent);
}

void TSkPanel::SetHeightText(const QString& text)
{
    sk::geometry::SetSizeText(*this, text, Qt::Vertical, WidthPercent, HeightPercent);
}

void TSkPanel::ApplyPercent()
{
    sk::geometry::ApplyPercent(*this, WidthPercent, HeightPercent);
}

void TSkPanel::SetCenterH(bool value)
{
    CenterH = value;
    if (value)
        ApplyCenter();
}

void TSkPanel::SetCenterV(bool value)
{
    CenterV = value;
    if (value)
        ApplyCenter();
}

void TSkPanel::ApplyCenter()
{
    sk::geometry::ApplyCenter(*this, CenterH, CenterV);
}

void TSkPanel::ShowOrHide()
{
    sk::geometry::ShowOrHide(*this, m_saved);
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

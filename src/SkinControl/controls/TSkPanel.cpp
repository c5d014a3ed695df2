#include "TSkPanel.h"

#include <QMouseEvent>

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void TSkPanel::SetWidthText(const QString& text)
{
    panelgeometry::SetSizeText(*this, text, Qt::Horizontal, WidthPercent, HeightPercent);
}

void TSkPanel::SetHeightText(const QString& text)
{
    panelgeometry::SetSizeText(*this, text, Qt::Vertical, WidthPercent, HeightPercent);
}

void TSkPanel::ApplyPercent()
{
    panelgeometry::ApplyPercent(*this, WidthPercent, HeightPercent);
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
    panelgeometry::ApplyCenter(*this, CenterH, CenterV);
}

void TSkPanel::ShowOrHide()
{
    panelgeometry::ShowOrHide(*this, m_saved);
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

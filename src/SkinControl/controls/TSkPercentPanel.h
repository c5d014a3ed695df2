#pragma once

#include "PanelGeometry.h"
#include "skLayout.h"

#include <QWidget>

// What the two panel kinds share: sizes in percent of the parent, centring in it, hiding and
// showing that keeps the position. Panel is the widget class that derives from it.
template <class Panel> class TSkPercentPanel : public TSkPercentControl
{
public:
    void SetWidthText(const QString& text) override
    {
        sk::geometry::SetSizeText(widget(), text, Qt::Horizontal, WidthPercent, HeightPercent);
    }
    void SetHeightText(const QString& text) override
    {
        sk::geometry::SetSizeText(widget(), text, Qt::Vertical, WidthPercent, HeightPercent);
    }
    void ApplyPercent() override
    {
        sk::geometry::ApplyPercent(widget(), WidthPercent, HeightPercent);
    }
    void SetCenterH(bool value) override
    {
        CenterH = value;
        if (value)
            ApplyCenter();
    }
    void SetCenterV(bool value) override
    {
        CenterV = value;
        if (value)
            ApplyCenter();
    }
    void ApplyCenter() override { sk::geometry::ApplyCenter(widget(), CenterH, CenterV); }
    void ShowOrHide() { sk::geometry::ShowOrHide(widget(), m_saved); }

    int SavedLeft() const { return m_saved.left; }
    int SavedTop() const { return m_saved.top; }

private:
    QWidget& widget() { return static_cast<Panel&>(*this); }

    sk::geometry::SavedPosition m_saved;
};

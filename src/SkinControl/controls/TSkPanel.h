#pragma once

#include "PanelGeometry.h"
#include "skAction.h"
#include "skLayout.h"
#include "skTypeName.h"

#include <QFrame>

// A container panel with sizes in percent of its parent and centring in it. It has no caption.
class TSkPanel : public QFrame, public TSkActionControl, public TSkPercentControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkPercentControl)

public:
    explicit TSkPanel(QWidget* parent = nullptr);

    void SetWidthText(const QString& text) override;
    void SetHeightText(const QString& text) override;
    void ApplyPercent() override;
    void SetCenterH(bool value) override;
    void SetCenterV(bool value) override;
    void ApplyCenter() override;
    bool FollowsWindow() const override { return false; }
    void ShowOrHide();

    int SavedLeft() const { return m_saved.left; }
    int SavedTop() const { return m_saved.top; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    sk::geometry::SavedPosition m_saved;
};

SK_OBJECT_TYPE(TSkPanel, "panel")

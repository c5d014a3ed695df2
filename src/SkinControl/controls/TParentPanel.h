#pragma once

#include "PanelGeometry.h"
#include "skAction.h"
#include "skLayout.h"
#include "skTypeName.h"

#include <QWidget>

// A plain coloured container whose percentage sizes follow its parent on every size change of
// the window.
class TParentPanel : public QWidget, public TSkActionControl, public TSkPercentControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkPercentControl)

public:
    explicit TParentPanel(QWidget* parent = nullptr);

    void SetWidthText(const QString& text) override;
    void SetHeightText(const QString& text) override;
    void ApplyPercent() override;
    void SetCenterH(bool value) override;
    void SetCenterV(bool value) override;
    void ApplyCenter() override;
    bool FollowsWindow() const override { return true; }
    void ShowOrHide();
    void SetColor(const QColor& color);

    int SavedLeft() const { return m_saved.left; }
    int SavedTop() const { return m_saved.top; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    sk::geometry::SavedPosition m_saved;
};

SK_OBJECT_TYPE(TParentPanel, "parent_panel")

#pragma once

#include "TSkPercentPanel.h"
#include "skAction.h"
#include "skTypeName.h"

#include <QWidget>

// A plain coloured container whose percentage sizes follow its parent on every size change of
// the window.
class TParentPanel : public QWidget, public TSkActionControl, public TSkPercentPanel<TParentPanel>
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkPercentControl)

public:
    explicit TParentPanel(QWidget* parent = nullptr);

    bool FollowsWindow() const override { return true; }
    void SetColor(const QColor& color);

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

SK_OBJECT_TYPE(TParentPanel, "parent_panel")

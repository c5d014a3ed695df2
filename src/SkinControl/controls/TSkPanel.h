#pragma once

#include "TSkPercentPanel.h"
#include "skAction.h"
#include "skTypeName.h"

#include <QFrame>

// A container panel with sizes in percent of its parent and centring in it. It has no caption.
class TSkPanel : public QFrame, public TSkActionControl, public TSkPercentPanel<TSkPanel>
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkPercentControl)

public:
    explicit TSkPanel(QWidget* parent = nullptr);

    bool FollowsWindow() const override { return false; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

SK_OBJECT_TYPE(TSkPanel, "panel")

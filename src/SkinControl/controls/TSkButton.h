#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QPushButton>

// A push button that raises its action on a click. Captions can be aligned and wrapped, which
// QPushButton itself cannot do.
class TSkButton : public QPushButton, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkButton(QWidget* parent = nullptr);

    void ShowOrHide();
    void SetTextAlign(Qt::Alignment alignment);
    void SetWordWrap(bool value);
    void SetTransparent(bool value);

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment m_align = Qt::AlignHCenter;
    bool m_wordWrap = false;
};

// Sets the "transparent" property that skins select on ([transparent="true"]) and lets the
// parent show through where the skin draws nothing.
void SetTransparentLook(QWidget& w, bool value);

SK_OBJECT_TYPE(TSkButton, "button")

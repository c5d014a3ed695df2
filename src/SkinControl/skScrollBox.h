#pragma once

#include "skTypeName.h"
#include <QScrollArea>

// The structure files' scroll box. Its children live in the content widget, which is as large
// as the visible area or as the children need, whichever is larger, so that children beyond the
// box are scrolled to. Aligned children fill the content and children anchored to its right or
// bottom edge follow it, so neither widens it in that direction.
class TSkScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TSkScrollBox(QWidget* parent = nullptr);

    // Sizes the content now (it also follows every change of the box and of its children).
    void FitContent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool m_fitting = false;
};

SK_OBJECT_TYPE(TSkScrollBox, "scroll_box")

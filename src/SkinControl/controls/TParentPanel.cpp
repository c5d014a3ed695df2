/*
 * Paints a plain container in its own colour or a style sheet's background and turns left double
 * clicks into a signal.
 */
#include "TParentPanel.h"

#include "skSkin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TParentPanel::TParentPanel(QWidget* parent) : QWidget(parent)
{
    resize(100, 50);
}

void TParentPanel::SetColor(const QColor& color)
{
    TSkSkin::SetOwnColor(this, QPalette::Window, color);
    // Without this flag a child widget does not fill itself with its palette's Window colour.
    setAutoFillBackground(true);
    update();
}

void TParentPanel::paintEvent(QPaintEvent*)
{
    // A plain QWidget subclass draws style-sheet backgrounds only when asked to.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void TParentPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

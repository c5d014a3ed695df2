#include "TSkTrackBar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TSkTrackBar::TSkTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setRange(0, 10);
    setPageStep(2);
}

void TSkTrackBar::mousePressEvent(QMouseEvent* event)
{
    // A click on the track puts the handle there, and a drag goes on from it; the style's
    // page step would make a child click once per level.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const QPoint at = event->position().toPoint();
        if (!handle.contains(at)) {
            const QRect groove =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            const bool horizontal = orientation() == Qt::Horizontal;
            const int length = horizontal ? handle.width() : handle.height();
            const int start = horizontal ? groove.left() : groove.top();
            const int span = (horizontal ? groove.width() : groove.height()) - length;
            const int place = (horizontal ? at.x() : at.y()) - start - length / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), place, span,
                                                     option.upsideDown));
        }
    }
    QSlider::mousePressEvent(event);
}

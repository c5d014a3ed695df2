#include "PanelGeometry.h"

#include "Convert.h"
#include "skLayout.h"

#include <QWidget>
#include <algorithm>

namespace sk::geometry {

void SetSizeText(QWidget& w, const QString& text, Qt::Orientation which, int& widthPercent,
                 int& heightPercent)
{
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent < 0) {
        const int pixels = StrToInt(text);
        if (which == Qt::Horizontal)
            w.resize(pixels, w.height());
        else
            w.resize(w.width(), pixels);
        return;
    }
    (which == Qt::Horizontal ? widthPercent : heightPercent) = StrToInt(text.left(percent));
    ApplyPercent(w, widthPercent, heightPercent);
}

void ApplyPercent(QWidget& w, int widthPercent, int heightPercent)
{
    const QWidget* parent = w.parentWidget();
    if (!parent)
        return;
    const QSize client = parent->contentsRect().size();
    // A percent far beyond 100 is still a size a widget can have, not an overflow.
    const auto share = [](int length, int percent) {
        return int(std::clamp<qint64>(qint64(length / 100) * percent, 0, QWIDGETSIZE_MAX));
    };
    QSize size = w.size();
    if (widthPercent != 0 && client.width() != 0)
        size.setWidth(share(client.width(), widthPercent));
    if (heightPercent != 0 && client.height() != 0)
        size.setHeight(share(client.height(), heightPercent));
    if (size != w.size())
        w.resize(size);
}

void ApplyCenter(QWidget& w, bool centerH, bool centerV)
{
    const QWidget* parent = w.parentWidget();
    if (!parent || (!centerH && !centerV))
        return;
    QPoint pos = w.pos();
    if (centerH)
        pos.setX((parent->width() - w.width()) / 2);
    if (centerV)
        pos.setY((parent->height() - w.height()) / 2);
    if (pos != w.pos())
        w.move(pos);
}

void ShowOrHide(QWidget& w, SavedPosition& pos)
{
    // isHidden() tests the widget's own flag, so one inside a hidden parent still counts as shown.
    if (!w.isHidden()) {
        pos = {w.x(), w.y(), true};
        w.hide();
        return;
    }
    w.show();
    // A control that was never shown has no place to go back to: it stays where it is.
    if (pos.saved)
        w.move(pos.left, pos.top);
    // Aligned controls take their place among their siblings as they stand now.
    if (w.parentWidget())
        sk::layout::relayout(w.parentWidget());
}

} // namespace sk::geometry

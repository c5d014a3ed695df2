#include "skScreenScale.h"

#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cmath>

namespace {

const char* const ScaleProperty = "_skScale";
// The desktop's own factor for the screen, taken before we first changed it.
const char* const DesktopProperty = "_skDesktopFactor";

} // namespace

namespace sk::scale {

qreal factor(const QScreen* screen)
{
    const QVariant v = screen ? screen->property(ScaleProperty) : QVariant();
    return v.isValid() ? v.toReal() : 1.0;
}

namespace {

qreal desktopFactor(const QScreen* screen)
{
    const QVariant desktop = screen->property(DesktopProperty);
    if (desktop.isValid())
        return desktop.toReal();
    // The screen's part of the device pixel ratio: all of it but QT_SCALE_FACTOR's.
    const qreal global = QHighDpiScaling::factor(static_cast<const QScreen*>(nullptr));
    const qreal own = QHighDpiScaling::factor(screen) / (global > 0 ? global : 1.0);
    const_cast<QScreen*>(screen)->setProperty(DesktopProperty, own);
    return own;
}

} // namespace

qreal wholePixels(const QScreen* screen, qreal value, const QSize& size)
{
    if (!screen || size.isEmpty())
        return value;
    const qreal other =
        QHighDpiScaling::factor(static_cast<const QScreen*>(nullptr)) * desktopFactor(screen);
    const auto survives = [](int units, qreal ratio) {
        return qRound(qRound(units * ratio) / ratio) == units;
    };
    // The width's pixels, one fewer at a time, until the height's survive too.
    const int pixels = int(std::floor(size.width() * value * other + 1e-9));
    for (int n = pixels; n > 0 && n > pixels - 64; --n) {
        const qreal ratio = qreal(n) / size.width();
        if (survives(size.width(), ratio) && survives(size.height(), ratio))
            return ratio / other;
    }
    return value;
}

void setFactor(QScreen* screen, qreal value)
{
    if (!screen)
        return;
    value = std::clamp(value, minimum(), maximum());
    if (qFuzzyCompare(value, factor(screen)))
        return;
    const qreal desktop = desktopFactor(screen);
    // The screen's new ratio changes what the windows' pixels mean: read their sizes first.
    QList<QPair<QPointer<QWindow>, QRect>> shown;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->screen() == screen)
            shown.append({window, window->geometry()});
    QHighDpiScaling::setScreenFactor(screen, desktop * value);
    screen->setProperty(ScaleProperty, value);
    for (const auto& [window, geometry] : std::as_const(shown))
        if (window)
            window->setGeometry(geometry);
}

qreal fitting(const QSize& size, const QSize& room, bool grow)
{
    if (size.isEmpty() || room.isEmpty())
        return 1.0;
    // Rounded down to a thousandth, so that the window's pixels never overrun the room.
    const qreal exact =
        std::min(qreal(room.width()) / size.width(), qreal(room.height()) / size.height());
    const qreal fit = std::floor(exact * 1000.0) / 1000.0;
    return std::clamp(grow ? fit : std::min(fit, 1.0), minimum(), maximum());
}

QRect toUnscaled(const QRect& rect, qreal factor)
{
    return QRect(QPoint(qRound(rect.x() * factor), qRound(rect.y() * factor)),
                 QSize(int(rect.width() * factor), int(rect.height() * factor)));
}

QRect toScaled(const QRect& rect, qreal factor)
{
    return QRect(QPoint(qRound(rect.x() / factor), qRound(rect.y() / factor)),
                 QSize(int(rect.width() / factor), int(rect.height() / factor)));
}

} // namespace sk::scale

/*
 * Filters the events of a widget's native window until its first real exposure, then prints one
 * line and leaves the event loop with code 0.
 */
#include "uExposed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

class TExposeWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        // Expose events also come when a window stops being visible, hence the isExposed test.
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_done) {
            m_done = true;
            std::fputs("exposed\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

void EndWhenExposed(QWidget& window)
{
    window.winId(); // the window exists before it is shown, to be watched
    // The window owns the filter and deletes it.
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(new TExposeWatch(handle));
}

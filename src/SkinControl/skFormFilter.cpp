#include "skFormFilter.h"

#include "skForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

void TSkFormFilter::ensureInstalled()
{
    static QPointer<TSkFormFilter> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = new TSkFormFilter(app);
    app->installEventFilter(installed);
}

bool TSkFormFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* form = qobject_cast<TSkForm*>(static_cast<QWidget*>(watched)->window());
    // A press on a control that drags the window reaches the form through the filter it put on
    // that control.
    if (!form || (event->type() == QEvent::MouseButtonPress && TSkForm::dragsWindow(watched)))
        return false;
    return form->eventFilter(watched, event);
}

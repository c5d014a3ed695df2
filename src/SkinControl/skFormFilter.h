#pragma once

#include <QObject>

// The one application-wide event filter of the program. Every event of a widget in a form's
// window goes to that form's eventFilter before the widget sees it: so a form sees every key of
// its window before the focused control (hot keys, Esc), and screens hear of the mouse entering
// any of their controls. Made once, owned by the application object.
class TSkFormFilter : public QObject
{
    Q_OBJECT
public:
    static void ensureInstalled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

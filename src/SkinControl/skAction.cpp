/*
 * Supplies the default response to a click or Enter, which is the control's own command string,
 * and measures where a control sits on the screen.
 */
#include "skAction.h"

#include <QWidget>

bool TSkActionControl::MakeClickAction(RHelpAction& action, TSkStract&)
{
    action.Command = Action;
    return true;
}

void FillControlPosition(RHelpAction& action, const QWidget* control)
{
    // Without a control the action keeps the position it had.
    if (!control)
        return;
    const QPoint corner = control->mapToGlobal(QPoint(0, 0));
    action.Height = control->height();
    action.X = corner.x();
    action.Y = corner.y();
}

bool TSkActionControl::MakeKeyAction(RHelpAction& action, int key, Qt::KeyboardModifiers,
                                     TSkStract&)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    action.Command = Action;
    return true;
}

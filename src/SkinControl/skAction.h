#pragma once

#include "skCommand.h"

#include <QObject>
#include <QString>
#include <Qt>

class QWidget;
class TSkStract;

// Mixed into every control, menu item and panel that raises a command string. The builder's
// ControlClick finds it with qobject_cast and asks it for the action of a click.
class TSkActionControl
{
public:
    virtual ~TSkActionControl() = default;

    QString Action; // the command string the control raises, empty by default

    // Fills the action of one click (Command; Height, X, Y where the control gives its
    // position). Returning false raises nothing at all. The default raises Action unchanged;
    // controls that insert a value (check box, spin edit) or give their position (buttons)
    // override it.
    virtual bool MakeClickAction(RHelpAction& action, TSkStract& stract);
    // The action of a key (ControlKey). The default raises Action unchanged on Enter.
    virtual bool MakeKeyAction(RHelpAction& action, int key, Qt::KeyboardModifiers shift,
                               TSkStract& stract);
};

Q_DECLARE_INTERFACE(TSkActionControl, "trainer.TSkActionControl")

// Height and the screen position of the top-left corner of the control, for buttons.
void FillControlPosition(RHelpAction& action, const QWidget* control);

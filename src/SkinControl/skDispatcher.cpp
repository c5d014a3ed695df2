/*
 * Runs a command string from left to right, looking up each name in the registry's table. The
 * first name the table lacks goes to the screen's handler together with everything after it, and
 * the run ends there. Clicks and keys come in through the control, which builds the action and may
 * refuse it; errors on that path end in the application's handler.
 */
#include "skDispatcher.h"

#include "Cp1251.h"
#include "TextUtils.h"
#include "skAction.h"
#include "skApplication.h"
#include "skRegistry.h"
#include "skTypeContext.h"
#include "skUseStract_p.h"

#include <QPointer>

void TSkDispatcher::doAction(const RHelpAction& incoming)
{
    const TSkCommand parsed(incoming.Command);
    RHelpAction action = incoming;
    // A handler may destroy the screen, and d with it, so this is checked before d is used again.
    QPointer<TSkStract> self(d.q);
    const TCommandTable& table = d.registry.commands();
    for (int i = 0; i < parsed.Count(); ++i) {
        const RCommand& command = parsed.Commands[size_t(i)];
        if (const TCommandHandler* handler = table.find(command.Name)) {
            // Only a command the table knows takes its parameters here, so an "open_file"
            // meant for the screen asks once, when the screen reads it.
            const QString p1 = commandParam(command.Params, 0);
            const QString p2 = commandParam(command.Params, 1);
            (*handler)(*d.q, command, action, p1, p2);
            if (!self)
                return; // the command closed the screen
            continue;
        }
        // Without a screen handler an unknown name is skipped and the next command still runs.
        if (!d.onAction)
            continue;
        // For form_mini//foo*1//nil the screen gets foo*1//nil in one piece, so the loop must not
        // go on to the tail itself.
        RHelpAction out = action;
        out.Command = parsed.CommandText(i);
        if (!command.Rest.isEmpty())
            out.Command += QStringLiteral("//") + command.Rest;
        d.onAction(out);
        return;
    }
}

void TSkDispatcher::controlClick(QObject* control)
{
    // Called from the controls' signals: an error ends here, in the application's handler.
    try {
        RHelpAction action;
        action.Sender = control;
        // Null when the control's class does not declare the interface to Qt; such a control
        // raises nothing.
        auto* source = qobject_cast<TSkActionControl*>(control);
        if (!source || !source->MakeClickAction(action, *d.q))
            return;
        doAction(action);
    } catch (...) {
        TApplication::HandleCurrentException();
    }
}

void TSkDispatcher::controlKey(QObject* control, int key, Qt::KeyboardModifiers shift)
{
    try {
        RHelpAction action;
        action.Sender = control;
        auto* source = qobject_cast<TSkActionControl*>(control);
        if (!source || !source->MakeKeyAction(action, key, shift, *d.q))
            return;
        doAction(action);
    } catch (...) {
        TApplication::HandleCurrentException();
    }
}

QString TSkDispatcher::commandParam(const QStringList& params, int index)
{
    if (index < 0 || index >= params.size())
        return {};
    const QString& param = params.at(index);
    QString rest = LowerText(param);
    QString head;
    SplitFirst(rest, QStringLiteral("("), head);
    if (head == QLatin1String("open_file")) {
        QString pattern;
        SplitFirst(rest, QStringLiteral(")"), pattern);
        // The asterisk separates parameters and cannot stand in the pattern, so it is put in front
        // here: open_file(.txt) asks for *.txt.
        return sk::TypeContext(*d.q).AskFileName(QLatin1Char('*') + pattern);
    }
    return param;
}

#pragma once

#include "skCommand.h"

#include <QHash>
#include <QString>
#include <functional>

class TSkStract;

// A handler of one generic command. p1 and p2 are the first two parameters with "open_file(...)"
// resolved (CommandParam); action is the incoming action.
using TCommandHandler =
    std::function<void(TSkStract& stract, const RCommand& command, RHelpAction& action,
                       const QString& p1, const QString& p2)>;

// The dispatcher's table from a command name to its handler. SkinControl registers the window,
// screen and control commands; later subsystems add theirs once at start-up. A name the table
// lacks goes to the screen's OnAction.
class TCommandTable
{
public:
    static TCommandTable& global();

    void add(const QString& name, TCommandHandler handler); // name in lower case
    const TCommandHandler* find(const QString& lowerName) const;

private:
    QHash<QString, TCommandHandler> m_handlers;
};

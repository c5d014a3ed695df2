#pragma once

#include "skCommand.h"

#include <QStringList>

class QObject;
class TSkStract;
class TSkStractPrivate;

// Runs the command strings of a screen: the registry's commands here, the rest through the
// screen's action handler.
class TSkDispatcher
{
public:
    explicit TSkDispatcher(TSkStractPrivate& d) : d(d) {}

    void doAction(const RHelpAction& action);
    void controlClick(QObject* control);
    void controlKey(QObject* control, int key, Qt::KeyboardModifiers shift);
    QString commandParam(const QStringList& params, int index);

private:
    TSkStractPrivate& d;
};

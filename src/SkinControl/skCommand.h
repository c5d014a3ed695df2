#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// One command of a command string "name*p1*p2//name2*p".
struct RCommand
{
    QString Name;       // lower case
    QString ParamText;  // everything after the first "*", unsplit
    QStringList Params; // the non-empty parameters in order
    QString Rest;       // what follows this command's "//", unparsed
};

// A parsed command string. Split at the first "//" each time; commands with an empty name are
// skipped, empty parameters dropped. There is no escaping.
class TSkCommand
{
public:
    explicit TSkCommand(const QString& text);
    int Count() const { return int(Commands.size()); }
    // The command rebuilt as name, then "*" and each parameter; empty past the end.
    QString CommandText(int index) const;

    std::vector<RCommand> Commands;
};

// What every control, menu item, hot key and link raises, and DoAction consumes.
struct RHelpAction
{
    QString Command;
    int Height = 0; // height of the raising control, 0 when none
    int X = 0;      // screen position of its top-left corner, 0 when none
    int Y = 0;
    QObject* Sender = nullptr;
};

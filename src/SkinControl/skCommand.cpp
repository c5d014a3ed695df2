/*
 * Cuts a command string into commands from the front and can rebuild one as text. "Open*a**b//nil"
 * first yields the name "open", the parameter text "a**b", the parameters "a" and "b", and "nil"
 * as the rest.
 */
#include "skCommand.h"

#include "Cp1251.h"
#include "TextUtils.h"

TSkCommand::TSkCommand(const QString& text)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        QString head;
        SplitFirst(rest, QStringLiteral("//"), head);
        RCommand command;
        command.Rest = rest;
        QString params = head;
        QString name;
        SplitFirst(params, QStringLiteral("*"), name);
        command.Name = LowerText(name);
        // The loop still ends, as SplitFirst has already shortened rest.
        if (command.Name.isEmpty())
            continue;
        const int star = head.indexOf(QLatin1Char('*'));
        command.ParamText = star < 0 ? QString() : head.mid(star + 1);
        for (const QString& part : command.ParamText.split(QLatin1Char('*')))
            if (!part.isEmpty())
                command.Params << part;
        Commands.push_back(std::move(command));
    }
}

QString TSkCommand::CommandText(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const RCommand& command = Commands[size_t(index)];
    QString text = command.Name;
    // Empty parameters are gone, so "a**b" comes back as "a*b".
    for (const QString& param : command.Params)
        text += QLatin1Char('*') + param;
    return text;
}

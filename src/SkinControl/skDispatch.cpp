/*
 * Runs the command strings of a screen and builds its hot keys and popup menus from ini sections.
 * RunAction, ControlClick and ControlKey all end in DoAction, which works through the parsed
 * commands in order: those in the global table run here, and the first one the table lacks goes to
 * OnAction together with the text after it. The menu and hot key builders read Ini and register
 * keys with Form, so both must be set before they are called.
 */
#include "skUseStract.h"

#include "Convert.h"
#include "Cp1251.h"
#include "PakIniFile.h"
#include "Platform.h"
#include "TextUtils.h"
#include "ValueUtils.h"
#include "skAction.h"
#include "skApplication.h"
#include "skCommands.h"
#include "skForm.h"
#include "skPopMenu.h"

void TSkStract::RunAction(const QString& command)
{
    RHelpAction action;
    action.Command = command;
    DoAction(action);
}

void TSkStract::DoAction(const RHelpAction& incoming)
{
    const TSkCommand parsed(incoming.Command);
    // One copy serves the whole string: handlers take it by reference, so what one of them changes
    // is seen by the later ones and by the action passed to OnAction.
    RHelpAction action = incoming;
    // A handler may destroy this screen. The parsed commands and the action are locals and survive
    // that, but no member may be touched before this pointer is checked.
    QPointer<TSkStract> self(this);
    for (int i = 0; i < parsed.Count(); ++i) {
        const RCommand& command = parsed.Commands[size_t(i)];
        if (const TCommandHandler* handler = TCommandTable::global().find(command.Name)) {
            // Only a command the table knows takes its parameters here, so an "open_file"
            // meant for the screen asks once, when the screen reads it.
            const QString p1 = CommandParam(command.Params, 0);
            const QString p2 = CommandParam(command.Params, 1);
            (*handler)(*this, command, action, p1, p2);
            if (!self)
                return; // the command closed the screen
            continue;
        }
        // With no screen handler an unknown command is skipped and the next one still gets its
        // turn.
        if (!OnAction)
            continue;
        RHelpAction out = action;
        // The command is handed over with its tail, so the screen's handler takes over the rest of
        // the string and the loop must stop. If "b" is unknown in "a//b//c", "a" runs here and
        // OnAction gets "b//c".
        out.Command = parsed.CommandText(i);
        if (!command.Rest.isEmpty())
            out.Command += QStringLiteral("//") + command.Rest;
        OnAction(out);
        return;
    }
}

void TSkStract::ControlClick(QObject* control)
{
    // Called from the controls' signals: an error ends here, in the application's handler.
    try {
        RHelpAction action;
        action.Sender = control;
        // A control that is not a TSkActionControl, or one whose MakeClickAction returns false,
        // runs nothing.
        auto* source = dynamic_cast<TSkActionControl*>(control);
        if (!source || !source->MakeClickAction(action, *this))
            return;
        DoAction(action);
    } catch (...) {
        TApplication::HandleCurrentException();
    }
}

void TSkStract::ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift)
{
    // The same barrier as in ControlClick: no exception may travel back into the signal that
    // brought the key.
    try {
        RHelpAction action;
        action.Sender = control;
        auto* source = dynamic_cast<TSkActionControl*>(control);
        if (!source || !source->MakeKeyAction(action, key, shift, *this))
            return;
        DoAction(action);
    } catch (...) {
        TApplication::HandleCurrentException();
    }
}

QString TSkStract::CommandParam(const QStringList& params, int index)
{
    if (index < 0 || index >= params.size())
        return {};
    const QString& param = params.at(index);
    // The lower-case copy is for recognising "open_file"; any other parameter is returned in its
    // own case. For "open_file(.txt)" the head is "open_file", the pattern is ".txt" and the
    // dialog gets the filter "*.txt".
    QString rest = LowerText(param);
    QString head;
    SplitFirst(rest, QStringLiteral("("), head);
    if (head == QLatin1String("open_file")) {
        QString pattern;
        SplitFirst(rest, QStringLiteral(")"), pattern);
        return AskFileName(QLatin1Char('*') + pattern);
    }
    return param;
}

QString TSkStract::AskFileName(const QString& filter)
{
    return platform::dialogs().openFileName(QString(), filter, QString());
}

QWidget* TSkStract::FindComboByAction(const QString& name) const
{
    for (const auto& w : List(QStringLiteral("combo_box"))) {
        auto* source = dynamic_cast<TSkActionControl*>(w.data());
        // Only the command name before the first "*" is compared, ignoring case, and the first
        // matching combo box wins.
        if (source &&
            TextBefore(source->Action, QStringLiteral("*")).compare(name, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

void TSkStract::MakeHotKeys(const QString& section)
{
    QStringList lines;
    Ini->ReadSectionValues(section, lines);
    for (const QString& line : std::as_const(lines)) {
        // The key names do not matter here, except that "type" describes the section and is
        // skipped. The value starts after the first "=", so a later "=" stays in the command.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 ||
            line.left(eq).trimmed().compare(QLatin1String("type"), Qt::CaseInsensitive) == 0)
            continue;
        Form->AddHotKey(line.mid(eq + 1));
    }
}

void TSkStract::MakeMenu(TSkPopMenu* menu, const QString& section)
{
    QStringList keys;
    Ini->ReadSection(section, keys);
    if (keys.isEmpty())
        return;
    QStringList lower;
    for (const QString& key : std::as_const(keys))
        lower << key.toLower();
    // A menu needs either glob_action or both caption and action; without them the user is told
    // and the menu stays as it was.
    if (!lower.contains(QLatin1String("glob_action")) &&
        (!lower.contains(QLatin1String("caption")) || !lower.contains(QLatin1String("action")))) {
        platform::dialogs().message(QStringLiteral("Для меню ") + section +
                                    QStringLiteral(" надо указать все параметры:\r\n"
                                                   "Caption, Action и можно Key"));
        return;
    }
    auto value = [&](const QString& key) { return Ini->ReadString(section, key, QString()); };
    // The properties are read before any item is added, because addItems falls back on GlobAction.
    for (const QString& key : std::as_const(lower)) {
        const QString v = value(key);
        if (key == QLatin1String("glob_action"))
            menu->GlobAction = v;
        else if (key == QLatin1String("check"))
            menu->CheckedIndex = StrToInt(v);
        else if (key == QLatin1String("menu_system"))
            Form->ActiveSystemMenu = ParseBool(v, false) ? menu : Form->SystemMenu;
        else if (key == QLatin1String("length"))
            menu->CaptionLength = StrToInt(v);
        else if (key == QLatin1String("favorite")) {
            if (ParseBool(v, false))
                FavoriteMenus += (FavoriteMenus.isEmpty() ? QString() : QStringLiteral(";")) +
                                 menu->objectName();
        } else if (key.startsWith(QLatin1String("history_"))) {
            // The value of a history key names the control whose history is shown, and the key
            // itself chooses the part of it. With several such keys the flags add up and the last
            // target stays.
            menu->HistoryTarget = v;
            menu->HistoryBack |= key == QLatin1String("history_back");
            menu->HistoryPrev |= key == QLatin1String("history_prev");
            menu->HistoryFull |= key == QLatin1String("history_full");
        }
    }
    auto addItems = [&](const QString& prefix, int& count) {
        QString captions = value(prefix + QStringLiteral("caption"));
        QString actions = value(prefix + QStringLiteral("action"));
        QString shortcuts = value(prefix + QStringLiteral("key"));
        count = 0;
        const QString semicolon = QStringLiteral(";");
        // The three lists are walked in step and the captions decide the count. With captions
        // "Open;Close" and the single action "a", Open runs "a" and Close runs glob_action.
        while (!captions.isEmpty()) {
            QString caption, action, shortcut;
            SplitFirst(captions, semicolon, caption);
            SplitFirst(actions, semicolon, action);
            SplitFirst(shortcuts, semicolon, shortcut);
            if (action.isEmpty())
                action = menu->GlobAction;
            menu->AddItem(caption, action, shortcut);
            // The shortcut is also registered with the form, as "key*action", so it does not
            // depend on the menu being open.
            if (!shortcut.isEmpty())
                Form->AddHotKey(shortcut + QLatin1Char('*') + action);
            ++count;
        }
    };
    // The order matters: favourites are later inserted at FixedCount, between these items and the
    // "last_" ones.
    addItems(QString(), menu->FixedCount);
    addItems(QStringLiteral("last_"), menu->LastCount);
    // The index counts through both groups, so the item is looked up after both have been added.
    if (TSkItem* item = menu->ItemAt(menu->CheckedIndex)) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}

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

// The dispatcher's table from a command name to its handler. Filled once at start-up
// (RegisterSkinControlCommands first, then the later subsystems') and then frozen, like
// TObjectTypes. A name the table lacks goes to the screen's OnAction.
class TCommandTable
{
public:
    void add(const QString& name, TCommandHandler handler); // name in lower case
    const TCommandHandler* find(const QString& lowerName) const;
    void freeze() { m_frozen = true; }
    bool isFrozen() const { return m_frozen; }

private:
    QHash<QString, TCommandHandler> m_handlers;
    bool m_frozen = false;
};

// The window, screen and control commands of the builder.
void RegisterSkinControlCommands(TCommandTable& table);

// The commands of the trees ("tree_…", "treeex_…") and of the combo box ("combo_load"), defined
// beside their types.
void RegisterTreeCommands(TCommandTable& table);
void RegisterListCommands(TCommandTable& table);

// The image commands ("img_load", "img_save_as", "img_wallpaper", "img_print", "img_visible";
// controls/skPictureTypes.cpp) and the suspension of every image's scaling of one screen while
// its window closes or changes between normal and maximised.
void RegisterPictureCommands(TCommandTable& table);
// "media_*" and "flash_*" (controls/skMediaTypes.cpp).
void RegisterMediaCommands(TCommandTable& table);
void SuspendImages(TSkStract& stract);
void ResumeImages(TSkStract& stract);

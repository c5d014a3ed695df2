#pragma once

#include "uScreenForm.h"

#include <functional>

class TPlayers;
class TSkEditBox;
class TEnterGuard;

// What the two dialogs about a player's name share: the name box, which the keyboard starts
// in; the word under it when the list refuses a name, the dialog staying open; Enter in the box
// as the dialog's button.
class TPlayerNameForm : public TScreenForm
{
    Q_OBJECT
public:
    // What the dialog says about the name; empty while nothing is wrong.
    QString Problem() const;

protected:
    TPlayerNameForm(TPlayers& players, QWidget* owner);
    // The dialog of that structure file, whose button raises command.
    void CreateDialog(const QString& structFile, const QString& command);
    void ScreenBuilt() override;
    void showEvent(QShowEvent* event) override;
    // The dialog knows no other command.
    void UnknownCommand(const QString&, RHelpAction&) override {}
    // The name typed in, given to the list (apply answers what is wrong with it); true when
    // taken, and the dialog then closes with 1.
    bool Submit(const std::function<QString(const QString& typed)>& apply);
    // The name box; null without one.
    TSkEditBox* NameBox() const;
    TPlayers& Players() const { return m_players; }

private:
    // Whether the action is the child's: a button, or Enter pressed in the box.
    bool meant(const RHelpAction& action) const;
    virtual bool Apply() = 0;

    TPlayers& m_players;
    TEnterGuard* m_enter = nullptr; // owned by the name box
};

// «Новый игрок»: the child types a name; a name the list refuses says why under the box and
// the dialog stays open. An accepted name becomes the current player.
class TfrmNewPlayer : public TPlayerNameForm
{
    Q_OBJECT
public:
    explicit TfrmNewPlayer(TPlayers& players, QWidget* owner = nullptr);

    // Adds the player typed in; true when added (the dialog then closes with 1).
    bool AddPlayer();

private:
    bool Apply() override { return AddPlayer(); }
};

// Shows the dialog over the screen that asks; true when a player was added.
bool AskNewPlayer(TPlayers& players);

// «Новое имя»: the child's name in the box, to be changed; a name the list refuses says why
// under the box and the dialog stays open. The player stays the same child, with their games.
class TfrmRenamePlayer : public TPlayerNameForm
{
    Q_OBJECT
public:
    TfrmRenamePlayer(TPlayers& players, QString name, QWidget* owner = nullptr);

    // Gives the player the name typed in; true when done (the dialog then closes with 1).
    bool RenamePlayer();

protected:
    void ScreenBuilt() override;
    void showEvent(QShowEvent* event) override;

private:
    bool Apply() override { return RenamePlayer(); }

    QString m_name;
};

// Shows the dialog; true when the player was renamed.
bool AskRenamePlayer(TPlayers& players, const QString& name);
// Asks first, then takes the player out of the program, their file kept aside; says where it
// went. True when removed.
bool AskRemovePlayer(TPlayers& players, const QString& name);

#pragma once

#include "skForm.h"

#include <memory>

class TPlayers;
class TSkStract;
class TEnterGuard;

// «Новый игрок»: the child types a name; a name the list refuses says why under the box and
// the dialog stays open. An accepted name becomes the current player.
class TfrmNewPlayer : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmNewPlayer(TPlayers& players, QWidget* owner = nullptr);
    ~TfrmNewPlayer() override;

    std::unique_ptr<TSkStract> Screen;

    // Adds the player typed in; true when added (the dialog then closes with 1).
    bool AddPlayer();
    // What the dialog says about the name; empty while nothing is wrong.
    QString Problem() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ScreenAction(RHelpAction& action);

    TPlayers& m_players;
    TEnterGuard* m_enter = nullptr; // owned by the name box
};

// Shows the dialog over the screen that asks; true when a player was added.
bool AskNewPlayer(TPlayers& players);

// «Новое имя»: the child's name in the box, to be changed; a name the list refuses says why
// under the box and the dialog stays open. The player stays the same child, with their games.
class TfrmRenamePlayer : public TSkForm
{
    Q_OBJECT
public:
    TfrmRenamePlayer(TPlayers& players, QString name, QWidget* owner = nullptr);
    ~TfrmRenamePlayer() override;

    std::unique_ptr<TSkStract> Screen;

    // Gives the player the name typed in; true when done (the dialog then closes with 1).
    bool RenamePlayer();
    QString Problem() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ScreenAction(RHelpAction& action);

    TPlayers& m_players;
    QString m_name;
    TEnterGuard* m_enter = nullptr; // owned by the name box
};

// Shows the dialog; true when the player was renamed.
bool AskRenamePlayer(TPlayers& players, const QString& name);
// Asks first, then takes the player out of the program, their file kept aside; says where it
// went. True when removed.
bool AskRemovePlayer(TPlayers& players, const QString& name);

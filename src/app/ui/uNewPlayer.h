#pragma once

#include "skForm.h"

#include <memory>

class TPlayers;
class TSkStract;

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
};

// Shows the dialog over the screen that asks; true when a player was added.
bool AskNewPlayer(TPlayers& players);

#pragma once

#include "skForm.h"

#include <memory>

class TPlayers;
class TSkStract;

// «Мои успехи»: what the player chosen in the menu has played, per exercise, and the best results.
// Built on its first opening; it shows the player's file as it stands each time it is shown.
class TfrmProgress : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmProgress(TPlayers& players, QWidget* owner = nullptr);
    ~TfrmProgress() override;

    std::unique_ptr<TSkStract> Screen;

    // The screen follows the current player's file.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ScreenAction(RHelpAction& action);

    TPlayers& m_players;
};

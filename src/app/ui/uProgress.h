#pragma once

#include "uScreenForm.h"

class TPlayers;

// «Мои успехи»: what the player chosen in the menu has played, per exercise, and the best results.
// Built on its first opening; it shows the player's file as it stands each time it is shown.
class TfrmProgress : public TScreenForm
{
    Q_OBJECT
public:
    explicit TfrmProgress(TPlayers& players, QWidget* owner = nullptr);

    // The screen follows the current player's file.
    void Refresh();
    // The chart of that exercise (1 to 4): its right answers per day, or its last games.
    void ShowChart(int exercise, bool days);
    int Exercise() const { return m_exercise; }
    bool Days() const { return m_days; }
    // The page «Печать» prints: everything the screen shows, for paper.
    QString PrintHtml() const;
    // The page in the print preview; false when the preview did not open.
    bool Print();

protected:
    void ScreenBuilt() override;
    void showEvent(QShowEvent* event) override;

private:
    // Refresh, the records, grid and charts redone only when what they show has changed.
    void refreshChanged();
    // The exercise and the view chosen, their buttons down; false for no such exercise.
    bool chooseChart(int exercise, bool days);
    void showChart();
    void fillGrid();
    QString constText(const QString& name, const QStringList& args = {}) const;

    TPlayers& m_players;
    int m_exercise = 1;
    bool m_days = false;
    QString m_titleFormat; // "%s": the player's name
    QString m_emptyFormat;
    QString m_shownKey;  // what the records and the grid show
    QString m_chartsKey; // what the charts show
};

#pragma once

#include "rules/uStickers.h"
#include "uExerciseForm.h"
#include "uTask3Rules.h"

class QTimer;
class TSkLabel;
class TTableNum;

// Exercise 3: every number from 1 to 100 that the digits make, found against the clock.
class TfrmTask3 : public TExerciseForm
{
    Q_OBJECT
public:
    explicit TfrmTask3(QWidget* owner = nullptr);
    ~TfrmTask3() override;

    // The exercise's rules, which the screen shows.
    TTask3Rules& Rules() { return m_rules; }
    const TTask3Rules& Rules() const { return m_rules; }
    QTimer* Timer() const { return m_timer; } // the clock: one event per second
    TSkLabel* TimeLabel() const { return m_timeLabel; }
    TTableNum* Table() const { return m_table; }

    void NewGame() override;
    // "new_game": a game in progress ends first with the map of what was missed; the next
    // "new_game" starts the new one.
    void NewGameCommand();
    void NeedHelp();
    void CellClick(int number, int& state);
    void UpdateCounters();
    void TimerTimer();
    // The game's clock is on or off; it ticks only while the screen may run its clocks.
    void SetTimerEnabled(bool on);
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type) override;

    // Every visit is a new exercise; leaving ends the game being played.
    void Opened() override { NewGame(); }
    void Closed() override;

protected:
    void ScreenBuilt() override;
    void FocusExercise() override;
    void RunClocks(bool run) override;
    void PauseChanged(bool paused) override;
    void PlayerChanged() override;
    void DiscardGame() override { m_kept = true; }

private:
    // The game into the player's file, once, when it is over or left with something done.
    void keepGame();
    void showTable();
    void showTyped(const QString& typed, int chosen);
    void showPointed(int cell);
    // The game as it stands, for the sticker album: what it earns.
    QStringList reportRound();

    bool m_allFound = false; // told by the rules, congratulated by UpdateCounters
    // This game, for the album: help asked, the numbers help found, a record there before it
    // and one beaten.
    bool m_helped = false;
    int m_helpFound = 0;
    bool m_recordBefore = false;
    bool m_recordTold = false;
    QList<int> m_helpNumbers; // found by help, not by the child
    bool m_kept = false;
    TTask3Rules m_rules;
    QTimer* m_timer = nullptr;
    TSkLabel* m_timeLabel = nullptr;
    TTableNum* m_table = nullptr;
};

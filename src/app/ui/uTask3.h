#pragma once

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

    TTask3Rules Rules;
    QTimer* Timer = nullptr; // the clock: one event per second
    TSkLabel* TimeLabel = nullptr;
    TTableNum* Table = nullptr;

    void NewGame() override;
    void NeedHelp();
    void CellClick(int number, int& state);
    void UpdateCounters();
    void TimerTimer();
    void SetTimerEnabled(bool on);
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type) override;

    // Every visit is a new exercise; the clock stops when it ends.
    void Opened() override { NewGame(); }
    void PauseClocks() override { SetTimerEnabled(false); }

protected:
    void ScreenBuilt() override;
    void FocusExercise() override;

private:
    void showTable();

    bool m_allFound = false; // told by the rules, congratulated by UpdateCounters
};

#pragma once

#include "skForm.h"
#include "uTask3Rules.h"

#include <memory>

class QTimer;
class TSkLabel;
class TSkStract;
class TSkTrackBar;
class TTableNum;

// Exercise 3: every number from 1 to 100 that the digits make, found against the clock.
class TfrmTask3 : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmTask3(QWidget* owner = nullptr);
    ~TfrmTask3() override;

    TTask3Rules Rules;
    QTimer* Timer = nullptr; // the clock: one event per second
    TSkLabel* TimeLabel = nullptr;
    TTableNum* Table = nullptr;
    TSkTrackBar* Level = nullptr; // "track_num"
    std::unique_ptr<TSkStract> Screen;

    void NewGame();
    void NeedHelp();
    void CellClick(int number, int& state);
    void UpdateCounters();
    void LevelChanged(int position);
    void TimerTimer();
    void SetTimerEnabled(bool on);
    void TaskAction(RHelpAction& action);
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type);

protected:
    // Each visit starts with the keyboard on the exercise itself.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void focusExercise();
    void showTable();

    bool m_allFound = false; // told by the rules, congratulated by UpdateCounters
};

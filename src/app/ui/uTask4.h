#pragma once

#include "skForm.h"

#include <memory>

class TGamePole;
class TSkEditBox;
class TSkStract;
class TSkTrackBar;

// Exercise 4: falling examples answered before they reach the bottom.
class TfrmTask4 : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmTask4(QWidget* owner = nullptr);
    ~TfrmTask4() override;

    TSkEditBox* AnswerBox = nullptr; // "ed_input"
    TSkTrackBar* Level = nullptr;    // "track_num"
    std::unique_ptr<TSkStract> Screen;
    TGamePole* Field = nullptr;

    void NewGame();
    // Throws TError when the box holds no whole number; the box then keeps its text.
    void TestInput();
    void MissedChanged(int count);
    void SolvedChanged(int count);
    void LevelChanged(int position);
    void FormActivate();
    void TaskAction(RHelpAction& action);
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type);

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
};

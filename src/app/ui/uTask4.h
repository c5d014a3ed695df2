#pragma once

#include "uExerciseForm.h"

class TGamePole;
class TSkEditBox;

// Exercise 4: falling examples answered before they reach the bottom.
class TfrmTask4 : public TExerciseForm
{
    Q_OBJECT
public:
    explicit TfrmTask4(QWidget* owner = nullptr);
    ~TfrmTask4() override;

    TSkEditBox* AnswerBox = nullptr; // "ed_input"
    TGamePole* Field = nullptr;

    void NewGame() override;
    // Throws TError when the box holds no whole number; the box then keeps its text.
    void TestInput();
    void MissedChanged(int count);
    void SolvedChanged(int count);
    void LevelChanged(int position) override;
    void FormActivate();
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type) override;

    // Every visit starts on an empty running field; the field stops when it ends.
    void Opened() override;
    void PauseClocks() override;

protected:
    bool event(QEvent* event) override;
    void ScreenBuilt() override;
    void FocusExercise() override { FormActivate(); }
};

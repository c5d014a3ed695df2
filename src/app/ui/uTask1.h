#pragma once

#include "uExerciseForm.h"
#include "uTask1Rules.h"

// Exercise 1: operation signs between the numbers of a row.
class TfrmTask1 : public TExerciseForm
{
    Q_OBJECT
public:
    explicit TfrmTask1(QWidget* owner = nullptr);

    TTask1Rules Rules;

    void NewGame() override;
    void RunTest();
    void NeedHelp();

protected:
    void ScreenBuilt() override;
    void FocusExercise() override;

private:
    void signTyped(int k);
};

#pragma once

#include "uExerciseForm.h"
#include "uTask1Rules.h"

class TSkEditBox;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSkEditBox* signBox(int k) const;
    // A key typed into sign box K replaces its sign, as the school writes it.
    void signTyped(int k, const QString& typed);
    void answerChanged();
    void showMessage();
    void markInvalidBox();
    void focusBox(int k);
};

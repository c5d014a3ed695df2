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

    // The exercise's rules, which the screen shows.
    TTask1Rules& Rules() { return m_rules; }
    const TTask1Rules& Rules() const { return m_rules; }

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

    TTask1Rules m_rules;
};

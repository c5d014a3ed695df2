#pragma once

#include "uExerciseForm.h"
#include "uTask2Rules.h"

class TSkLabel;

// Exercise 2: round brackets placed by clicking the numbers of a row.
class TfrmTask2 : public TExerciseForm
{
    Q_OBJECT
public:
    explicit TfrmTask2(QWidget* owner = nullptr);

    // The exercise's rules, which the screen shows.
    TTask2Rules& Rules() { return m_rules; }
    const TTask2Rules& Rules() const { return m_rules; }

    void NewGame() override;
    void RunTest();
    void NeedHelp();
    // The click on a number label; its "tag" property holds the number's index.
    void ToggleBracket(TSkLabel* label);

protected:
    void ScreenBuilt() override;
    void FocusExercise() override;

private:
    void showMessage();
    // The line under the row: what the brackets as they stand give.
    void showValue();

    TTask2Rules m_rules;
};

#pragma once

#include "skForm.h"
#include "uTask2Rules.h"

#include <memory>

class TSkLabel;
class TSkStract;
class TSkTrackBar;

// Exercise 2: round brackets placed by clicking the numbers of a row.
class TfrmTask2 : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmTask2(QWidget* owner = nullptr);
    ~TfrmTask2() override;

    TTask2Rules Rules;
    TSkTrackBar* Level = nullptr; // "track_num"
    std::unique_ptr<TSkStract> Screen;

    void NewGame();
    void RunTest();
    void NeedHelp();
    // The click on a number label; its "tag" property holds the number's index.
    void ToggleBracket(TSkLabel* label);
    void LevelChanged(int position);
    void TaskAction(RHelpAction& action);
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type);

protected:
    // Each visit starts with the keyboard on the exercise itself.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void focusExercise();
};

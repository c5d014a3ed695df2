#pragma once

#include "skForm.h"
#include "uTask1Rules.h"

#include <memory>

class TSkStract;
class TSkTrackBar;

// Exercise 1: operation signs between the numbers of a row.
class TfrmTask1 : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmTask1(QWidget* owner = nullptr);
    ~TfrmTask1() override;

    TTask1Rules Rules;
    TSkTrackBar* Level = nullptr; // "track_num"
    std::unique_ptr<TSkStract> Screen;

    void NewGame();
    void RunTest();
    void NeedHelp();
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
    void signTyped(int k);
};

#pragma once

#include "rules/uStickers.h"
#include "uExerciseForm.h"
#include "uGame4Model.h"

class QLabel;
class TGamePole;
class TSkEditBox;

// Exercise 4: falling examples answered before they reach the bottom.
class TfrmTask4 : public TExerciseForm
{
    Q_OBJECT
public:
    explicit TfrmTask4(QWidget* owner = nullptr);
    ~TfrmTask4() override;

    TSkEditBox* AnswerBox() const { return m_answerBox; } // "ed_input"
    TGamePole* Field() const { return m_field; }
    // The record of the speed played.
    const TGame4Record& Record() const { return m_record; }

    void NewGame() override;
    // An answer that cannot be read is cleared like any other, with a hint in its place.
    void TestInput();
    void MissedChanged(int count);
    void SolvedChanged(int count);
    void LevelChanged(int position) override;
    void FormActivate();
    // The hint shown in the answer box's place; empty while there is none.
    QString AnswerHint() const;
    void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                       const QString& type) override;

    // Every visit starts a new game on an empty field; leaving ends the game being played.
    void Opened() override { NewGame(); }
    void Closed() override;

protected:
    bool event(QEvent* event) override;
    void ScreenBuilt() override;
    void FocusExercise() override { FormActivate(); }
    void RunClocks(bool run) override;
    void PauseChanged(bool paused) override;
    void PlayerChanged() override;
    void DiscardGame() override { m_kept = true; }

private:
    // The game into the player's file, once, when something was solved or fell; what it
    // earned as a whole game is told then.
    void keepGame();
    void showHint(const QString& hint);

    // For the sticker album: a record of this speed stood before the count began, and one was
    // beaten since.
    void recordStarts();
    bool m_recordBefore = false;
    bool m_recordTold = false;
    bool m_kept = false; // this game is in the player's file
    TSkEditBox* m_answerBox = nullptr;
    TGamePole* m_field = nullptr;
    TGame4Record m_record;
};

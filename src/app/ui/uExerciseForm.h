#pragma once

#include "RulesCommon.h"
#include "rules/uPlayers.h"
#include "rules/uStickers.h"
#include "uScreenForm.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IStickerEvents;
class TSkSpeedButton;
class TStickerNote;
struct TStickerEvent;
class TSkTrackBar;
class TPauseCover;

// What every exercise screen shares besides the skeleton of every screen: its level slider, the
// help button, the keyboard's way through it, its pause, what it tells the album and the player's
// file. A screen says what differs in a TExerciseSetup and in the handful of virtuals below.
class TExerciseForm : public TScreenForm
{
    Q_OBJECT
public:
    ~TExerciseForm() override;

    // The level slider, "track_num"; null without one.
    TSkTrackBar* Level() const { return m_level; }

    virtual void NewGame() = 0;
    // The slider moved: by default the level's number and a new problem.
    virtual void LevelChanged(int position);

    // What the main menu asks of an exercise around a visit and while it is active itself.
    virtual void Opened() {}
    void PauseClocks() { RunClocks(false); }
    // The screen is left for the menu: its clocks stop; a game that ends with the visit is kept.
    virtual void Closed() { PauseClocks(); }

    // A game clock runs only while its screen is shown, not minimised, the active window and
    // not paused.
    bool ClocksMayRun() const;
    // The pause of a screen that has one: the clocks stop and the play area is covered, so that
    // nothing can be solved meanwhile; the game goes on where it stopped.
    bool Paused() const { return m_paused; }
    void SetPaused(bool on);
    void TogglePause() { SetPaused(!m_paused); }

    // Where the screen tells what the child did, and how a click on the announcement of a new
    // sticker opens the album at it. Without a book nothing is told.
    void SetStickers(IStickerEvents* book, std::function<void(const QString& id)> openAlbum);
    TStickerNote* StickerNote() const { return m_note; }
    // The player whose finished games and records this screen keeps; null keeps no games and the
    // records in the settings. Another child than before starts on a fresh problem or game: what
    // the last one left open is dropped, never kept for the new one.
    void SetPlayer(TPlayerFile* player);
    TPlayerFile* Player() const { return m_player; }

protected:
    using TCommand = std::function<void()>;

    struct TExerciseSetup
    {
        // The exercise (TExercise::id): its number, its levels and its structure file
        // "struct_<id>.txt" come from its description.
        QString id;
        TApplication::ErrorHandler onError;
        QStringList tabOrder;                     // the controls in the keyboard's order
        QList<QPair<QString, TCommand>> commands; // besides "new_game"
        bool helpButton = true;                   // a speed button "but_help" that takes the focus
        bool startsGame = true;                   // creation ends with NewGame and AttachForm
        bool focusOnShow = true; // each visit starts with the keyboard on the exercise itself
        // The control a pause covers, and the button that pauses ("pause" command); empty for
        // a screen without a pause.
        QString pauseCovers{};
        QString pauseButton{};
        QString recordLabel{}; // where the level's best result is shown
    };

    explicit TExerciseForm(QWidget* owner);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    // Enter presses the button the focus ring is on; elsewhere it is the screen's own key.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The screen's creation, under the application's error handler; called by the constructor of
    // the screen once its own members are ready.
    void Create(TExerciseSetup setup);
    // The screen's own steps once the structure is loaded, before the common ones.
    void ScreenBuilt() override {}
    // Where the keyboard starts on a new problem.
    virtual void FocusExercise() {}
    void EnableHelp(bool on);
    // "lb_message" shows text.
    void ShowMessage(const TConstText& text);
    // The same with the format's placeholders filled from args; the prompt "begin_game" names
    // the check button by the caption the screen gives it.
    void ShowMessage(const TConstText& text, QStringList args);
    // The record label shows text.
    void ShowRecord(const TConstText& text);
    // Starts or stops the screen's own clocks; run is false whenever they must not run.
    virtual void RunClocks(bool run) { Q_UNUSED(run); }
    // Asks the screen to run its clocks if they may.
    void UpdateClocks() { RunClocks(ClocksMayRun()); }
    // The pause began or ended: the screen locks or unlocks its own inputs.
    virtual void PauseChanged(bool paused) { Q_UNUSED(paused); }

    // Tells the sticker book a checked answer of this exercise; what that earns is announced.
    void ReportAnswer(int level, bool right);
    // Tells the book anything; what it earned is left to the caller to announce (after a
    // message box, say).
    QStringList Report(const TStickerEvent& event);
    void Announce(const QStringList& stickers);
    // Another player plays from now on: the screen reads its records from their file.
    virtual void PlayerChanged() {}
    // The game left open by the child who played before is dropped: it is kept for nobody.
    virtual void DiscardGame() {}
    // Keeps a finished round or game in the player's file, with this exercise's number and the
    // time now.
    void RecordGame(TGameRecord game);
    // Exercises 1 and 2, where each problem is a round: a new one is shown; help was given for
    // it; the rules gave their verdict on the child's answer ("good_test" right, "eroor_test"
    // wrong, any other message is none). The verdict is told to the album, unless it repeats
    // one or help made it not the child's, and a right one ends the round in the player's file.
    void ProblemShown(int level);
    void ProblemHelped() { m_answers.helped(); }
    void ReportVerdict(const QString& verdict, int level);
    // A command the table does not hold: its name in a box.
    void UnknownCommand(const QString& name, RHelpAction& action) override;

private:
    void FormCreate(const TExerciseSetup& setup);
    void placeCover();
    TSkSpeedButton* pauseButton() const;
    void ProblemChecked(bool right, bool helped);

    TSkTrackBar* m_level = nullptr;
    bool m_focusOnShow = true;
    bool m_paused = false;
    QString m_pauseCovers;
    QString m_pauseButton;
    QString m_pauseCaption; // the button's caption from the structure file
    QString m_recordLabel;
    TPauseCover* m_cover = nullptr;
    int m_exercise = 0;
    IStickerEvents* m_stickers = nullptr;
    TStickerNote* m_note = nullptr;
    std::function<void(const QString&)> m_openAlbum;
    QString m_lastSticker; // announced last: the album button opens the album there
    TPlayerFile* m_player = nullptr;
    // The file of the player set last, told apart by its path (a removed player's file is gone).
    std::optional<QString> m_playerPath;
    TProblemRound m_round;
    TProblemAnswers m_answers;
};

#pragma once

#include "RulesCommon.h"
#include "skApplication.h"
#include "skUseStract.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class IStickerEvents;
class QSlider;
class QWidget;
class TStickerBook;
class TExerciseForm;
class TSkForm;
class TSkLabel;
class TSounds;
class TfrmHelp;
class TfrmMain;
class TfrmProgress;
class TPlayers;
class TfrmStickers;
class TfrmWorksheets;
class TfrmTask1;
class TfrmTask2;
class TfrmTask3;
class TfrmTask4;

// The screen of an exercise by its id (TExercise::id); null for an id that has none.
using TExerciseMaker = std::unique_ptr<TExerciseForm> (*)();
std::unique_ptr<TExerciseForm> MakeExerciseScreen(const QString& id);
// While it lives, an exercise's id has that screen: how a test adds an exercise's screen.
class TExtraExerciseScreen
{
public:
    TExtraExerciseScreen(const QString& id, TExerciseMaker make);
    ~TExtraExerciseScreen();
    TExtraExerciseScreen(const TExtraExerciseScreen&) = delete;
    TExtraExerciseScreen& operator=(const TExtraExerciseScreen&) = delete;

private:
    QString m_id;
};

// The five screens of the program, while a TScreens holds them; null before and after.
TfrmMain* frmMain();
TfrmTask1* frmTask1();
TfrmTask2* frmTask2();
TfrmTask3* frmTask3();
TfrmTask4* frmTask4();

// What every screen's creation handler does first: its error handler, the program folder as the
// current folder, the archive, its builder with the screen's handlers, the structure.
void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 TApplication::ErrorHandler onError, std::function<void(RHelpAction&)> onAction,
                 TSkStract::UnknownObjectHandler onUnknown);

// The same for a screen of the builder's types only: its errors are reported as crashes, and a
// type it does not know is named in a message.
void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 std::function<void(RHelpAction&)> onAction);

// The two error handlers the screens install.
void ReportCrash(const TError& error);
void IgnoreError(const TError& error);

// Installs the ignoring handler when it goes: around the creation of a screen opened after
// start-up, whose own handler would otherwise stay in force.
class TIgnoreErrorsAfter
{
public:
    TIgnoreErrorsAfter() = default;
    ~TIgnoreErrorsAfter() { TApplication::SetErrorHandler(IgnoreError); }
    TIgnoreErrorsAfter(const TIgnoreErrorsAfter&) = delete;
    TIgnoreErrorsAfter& operator=(const TIgnoreErrorsAfter&) = delete;
};

// "Неизвестный контрол:" and the section's name, in a plain message box.
void ShowUnknownControl(const QString& name);
// The name of an action's first command, lower case; empty when it has none.
QString FirstCommandName(const RHelpAction& action);

// A constant's text shown in a label, in the colour its colour constant names (if any).
void ShowConstText(TSkLabel* label, const TSkForm& form, const TConstText& text);
// The text colour of a label, also under a style sheet that sets colours for all widgets.
void SetTextColor(QWidget* widget, const QColor& color);

// Tick marks under a slider, one per position: a slider the skin styles draws none itself.
void ShowTickMarks(QSlider* slider);
// An exercise's level slider: one step per key press or page, its range, its tick marks.
void SetUpLevelSlider(QSlider* slider, int minimum, int maximum);
// The level's number beside the slider ("lb_number").
void ShowLevelNumber(TSkStract& screen, int level);
// Moves the children of a row sideways so that the visible ones stand in its middle, keeping
// their spacing; again whenever the row changes its width.
void CentreVisibleChildren(QWidget* row);
// The keyboard's way through a screen: the named controls in this order (missing ones skipped).
void SetTabOrder(TSkStract& screen, const QStringList& names);
// Gives the focus to the first of the named controls that can take it now.
void FocusFirst(TSkStract& screen, const QStringList& names);
// Runs action on a press of key on widget, in place of the widget's own handling of it.
void OnKey(QWidget* widget, int key, std::function<void()> action);

// The announcement of new stickers on a screen: its panel "panel_sticker", hidden until a sticker
// is earned, with the animation "gif_sticker" and the label "lb_sticker", whose caption is the
// text with "%s" for the sticker's name. Each sticker is shown for a few seconds, one after
// another; a click on it opens the album there. It takes neither the keyboard nor a drag.
class TStickerNote : public QObject
{
public:
    static constexpr int ShowMs = 4000;

    // Without the panel in the structure file nothing is ever shown.
    TStickerNote(TSkStract& screen, QWidget* owner);

    void setOpenAlbum(std::function<void(const QString& id)> open) { m_open = std::move(open); }
    void announce(const QStringList& ids);
    // The sticker shown now; empty while none is.
    QString shown() const { return m_shown; }
    // Its time is up: the next one, or nothing.
    void due();
    // Nothing shown and nothing waiting (another child plays).
    void clear();
    bool hasPanel() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_label;
    QString m_format;
    QStringList m_queue;
    QString m_shown;
    QTimer m_timer;
    std::function<void(const QString&)> m_open;
};

// The "html" panel type and its commands; once per process, before the first screen.
void RegisterScreenTypes();

// An exercise the main menu opens: the command that opens it ("task1"), which also names its
// button ("but_task1") and its picture ("task1.png"), and its screen.
struct TExerciseEntry
{
    QString name;
    TExerciseForm* form = nullptr;
};

// All five screens, created in their order and destroyed in the reverse one: the menu, then an
// exercise's screen for each exercise described (uExercises) in their order.
class TScreens
{
public:
    TScreens();
    ~TScreens();
    TScreens(const TScreens&) = delete;
    TScreens& operator=(const TScreens&) = delete;

    // The exercises' commands in their order, known before any screen is created.
    static QStringList ExerciseNames();

    TfrmMain* main() const { return m_main.get(); }
    const QList<TExerciseEntry>& exercises() const { return m_exercises; }
    // The screens in their order: the main menu, then the exercises; names() says what each is
    // called ("main", "task1" ...).
    QList<TSkForm*> forms() const;
    QStringList names() const;

    // The screens the menu opens besides the exercises, by their command, built on their first
    // opening; null for a name that is none of them.
    static QStringList ScreenNames()
    {
        return {QStringLiteral("handbook"), QStringLiteral("worksheets"),
                QStringLiteral("stickers"), QStringLiteral("progress")};
    }
    TSkForm* screen(const QString& name);
    // The album's book, which every screen tells what the child did.
    TStickerBook& stickers() const { return *m_stickers; }
    // The children who play and the one playing now.
    TPlayers& players() const { return *m_players; }
    // The album shown over the screen that asks, at that sticker.
    void openAlbum(const QString& id);
    // The handbook shown over the screen that asks, at that page; with none where it was left.
    void openHandbook(const QString& page);
    // Another child plays from now on (TPlayers::current): their stickers, records and games.
    void PlayerChanged();

private:
    // The sticker book kept in the current player's file.
    std::unique_ptr<TStickerBook> playerBook() const;
    // Every screen tells the current player's book and file what the child does.
    void bindPlayer();

    std::unique_ptr<TSounds> m_sounds; // first made, last gone: every screen plays
    std::unique_ptr<TPlayers> m_players;
    std::unique_ptr<TStickerBook> m_stickers;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TfrmHelp> m_help;
    std::unique_ptr<TfrmWorksheets> m_worksheets;
    std::unique_ptr<TfrmStickers> m_album;
    std::unique_ptr<TfrmProgress> m_progress;
    std::vector<std::unique_ptr<TExerciseForm>> m_owned;
    QList<TExerciseEntry> m_exercises;
};

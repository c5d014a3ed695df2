#pragma once

#include "uScreenForm.h"
#include "uScreens.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class TPlayers;

// The main menu: a task button per exercise and an HTML panel with the page of the button under
// the mouse. It shows the exercises modally and is hidden meanwhile.
class TfrmMain : public TScreenForm
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // The panel shows the page of a task button, not the general page.
    bool ShowingTaskPage() const { return m_showingTaskPage; }

    // The exercises the task buttons open, by their command.
    void SetExercises(const QList<TExerciseEntry>& exercises);
    // The other screens the menu opens by their command (TScreens::ScreenNames).
    void SetScreens(std::function<TSkForm*(const QString& name)> open)
    {
        m_openScreen = std::move(open);
    }

    // Who plays: the combo lists the players, then «Новый игрок…», then renaming and (with
    // more than one player) removing the current one; changed is told after each change of
    // the current player.
    void SetPlayers(TPlayers* players, std::function<void()> changed);
    // The combo follows the list of players and the current one.
    void ShowPlayers();
    // The combo's pick: a player, or one of the items after them: a new player, a new name for
    // the current one, or taking them out (asked first).
    void ChoosePlayer(int index);
    static QString NewPlayerItem() { return QStringLiteral("Новый игрок…"); }
    static QString RenameItem(const QString& name)
    {
        return QStringLiteral("Переименовать «%1»…").arg(name);
    }
    static QString RemoveItem(const QString& name)
    {
        return QStringLiteral("Убрать «%1»…").arg(name);
    }

    // The builder's action handler: the menu's own commands, else an exercise or another screen
    // by its command.
    void MenuAction(RHelpAction& action) { ScreenAction(action); }
    void ButtonEnter(QObject* sender);
    // The mouse entered the form or a control on it other than a task button.
    void FormMouseEnter();
    // The mouse left the task buttons for the screen around them, and has not reached the page
    // panel yet: the general page comes back after a moment, unless the mouse gets there, so
    // the task's page can be read and scrolled on the panel.
    bool GeneralPagePending() const { return m_generalPage.isActive(); }
    void GeneralPageDue();
    void FormActivate();

protected:
    void ScreenBuilt() override;
    // An exercise or a screen the menu opens by its command.
    void UnknownCommand(const QString& name, RHelpAction& action) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TExercise
    {
        QString name;
        QPointer<TExerciseForm> form;
    };

    void PlayerPicked();
    void ContrastClicked();
    void SoundClicked();
    void watchPointer();
    void pointerEvent(QObject* watched, QEvent* event);
    bool isTaskButton(QObject* object) const;
    bool isOnPagePanel(QObject* object) const;
    bool pressButton(QObject* watched, QEvent* event);
    void loadPage(const QString& fileName);

    QList<TExercise> m_exercises;
    QList<QObject*> m_taskButtons;
    QObject* m_pointerTap = nullptr; // sees the pointer on the form and its controls
    bool m_inKeyPress = false;       // a key press is being handled: hot keys open exercises later
    QTimer m_generalPage;
    std::function<TSkForm*(const QString&)> m_openScreen;
    TPlayers* m_players = nullptr;
    std::function<void()> m_playerChanged;
    bool m_showingTaskPage = false;
};

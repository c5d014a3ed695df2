/*
 * Runs the dialogs that change the list of players: adding one, renaming one and taking one out.
 * The two name dialogs differ in their structure file, command and list operation. The base form
 * they share carries the typed name from the box through Submit to TPlayers and puts a refusal
 * under the box. An accepted name closes the modal dialog with 1, which the Ask functions turn
 * into true. Removal has no form of its own: it asks a question through the platform's dialogs,
 * then reports the failure or where the file went.
 */
#include "uNewPlayer.h"

#include "controls/skControls.h"
#include "rules/RulesCommon.h"
#include "rules/uPlayers.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QDir>
#include <QKeyEvent>
#include <utility>

namespace dialog = names::newPlayer;

// The name box acts on the release of Enter: a release whose press went elsewhere (the menu's
// list, picking the item that opened the dialog) is not the child's answer.
class TEnterGuard : public QObject
{
public:
    // The box is the parent, so the guard lives as long as the box does; meant() also compares
    // this parent with an action's sender.
    explicit TEnterGuard(QWidget* box) : QObject(box) { box->installEventFilter(this); }
    // True once for each Enter pressed in the box.
    bool take() { return std::exchange(m_pressed, false); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_pressed = true;
        }
        // The key is only noted, not consumed: the box still has to handle it.
        return false;
    }

private:
    bool m_pressed = false;
};

// The list is kept by reference and must outlive the form.
TPlayerNameForm::TPlayerNameForm(TPlayers& players, QWidget* owner)
    : TScreenForm(owner), m_players(players)
{
}

// Called from the derived constructors, not from the base one: by then a virtual call reaches the
// derived class, and its members, such as the name to change, are set.
void TPlayerNameForm::CreateDialog(const QString& structFile, const QString& command)
{
    Create({.structFile = structFile,
            .commands = {{command,
                          [this](const RCommand&, RHelpAction& action) {
                              if (meant(action))
                                  Apply();
                          }}},
            .tabOrder = {dialog::Name, dialog::Add, dialog::Cancel}});
}

// Without a name box the guard stays null, and meant() then lets each action through.
void TPlayerNameForm::ScreenBuilt()
{
    TSkEditBox* box = NameBox();
    if (!box)
        return;
    // Typing stops at the longest name the list takes, and what was wrong with the last name is
    // not said of the one being typed.
    box->setMaxLength(TPlayers::MaxName);
    // textEdited comes from the user's editing only, so filling the box with setText leaves the
    // message alone.
    connect(box, &QLineEdit::textEdited, this, [this] {
        if (TSkLabel* label = Screen()->GetLabel(dialog::Error))
            label->SetCaption(QString());
    });
    m_enter = new TEnterGuard(box);
}

void TPlayerNameForm::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    FocusFirst(*Screen(), {dialog::Name});
}

// The guard is asked last, so a click on the button does not use up an Enter noted in the box. An
// Enter pressed and released in the box passes once; a second release without a new press finds
// the flag cleared and is dropped.
bool TPlayerNameForm::meant(const RHelpAction& action) const
{
    return !m_enter || action.Sender != m_enter->parent() || m_enter->take();
}

TSkEditBox* TPlayerNameForm::NameBox() const
{
    return Screen() ? Screen()->GetEditBox(dialog::Name) : nullptr;
}

bool TPlayerNameForm::Submit(const std::function<QString(const QString&)>& apply)
{
    TSkEditBox* box = NameBox();
    if (!box)
        return false;
    // An empty answer means the list took the name. The label is written either way, so success
    // also clears an earlier refusal.
    const QString problem = apply(box->text());
    if (TSkLabel* label = Screen()->GetLabel(dialog::Error))
        label->SetCaption(problem);
    if (!problem.isEmpty()) {
        // The refused name is selected, so the next key typed replaces it and, through textEdited,
        // clears the message.
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    // Outside a modal loop there is nothing to close, and the caller has just the return value.
    if (InModal())
        CloseModal(1);
    return true;
}

QString TPlayerNameForm::Problem() const
{
    const TSkLabel* label = Screen() ? Screen()->GetLabel(dialog::Error) : nullptr;
    return label ? label->FullCaption : QString();
}

// ---- a new player

TfrmNewPlayer::TfrmNewPlayer(TPlayers& players, QWidget* owner) : TPlayerNameForm(players, owner)
{
    setWindowTitle(QStringLiteral("frmNewPlayer"));
    CreateDialog(QStringLiteral("struct_player.txt"), QStringLiteral("add_player"));
}

bool TfrmNewPlayer::AddPlayer()
{
    return Submit([this](const QString& typed) { return Players().Add(typed); });
}

bool AskNewPlayer(TPlayers& players)
{
    TfrmNewPlayer dialog(players);
    // Its creation installed the crash report; errors are ignored again after start-up.
    TApplication::SetErrorHandler(IgnoreError);
    // Only the 1 from Submit counts as added; with any other result the caller is told nothing
    // changed.
    return dialog.ShowModal() == 1;
}

// ---- a new name

TfrmRenamePlayer::TfrmRenamePlayer(TPlayers& players, QString name, QWidget* owner)
    : TPlayerNameForm(players, owner), m_name(std::move(name))
{
    setWindowTitle(QStringLiteral("frmRenamePlayer"));
    CreateDialog(QStringLiteral("struct_rename.txt"), QStringLiteral("rename_player"));
}

void TfrmRenamePlayer::ScreenBuilt()
{
    // The base goes first: its length limit is then in force when the old name is put in the box.
    TPlayerNameForm::ScreenBuilt();
    // The question names the child: "%s" in its caption.
    if (TSkLabel* ask = Screen()->GetLabel(QStringLiteral("lb_ask")))
        ask->SetCaption(FillArgs(ask->FullCaption, {m_name}));
    if (TSkEditBox* box = NameBox())
        box->setText(m_name);
}

void TfrmRenamePlayer::showEvent(QShowEvent* event)
{
    // The base moves the focus to the box; selecting the old name after that lets typing replace
    // it at once.
    TPlayerNameForm::showEvent(event);
    if (TSkEditBox* box = NameBox())
        box->selectAll();
}

bool TfrmRenamePlayer::RenamePlayer()
{
    // m_name is the name the dialog was made with, not what the box holds now, so the list is told
    // whom to rename.
    return Submit([this](const QString& typed) { return Players().Rename(m_name, typed); });
}

bool AskRenamePlayer(TPlayers& players, const QString& name)
{
    TfrmRenamePlayer dialog(players, name);
    // As for a new player: after start-up errors are ignored again once the dialog stands.
    TApplication::SetErrorHandler(IgnoreError);
    return dialog.ShowModal() == 1;
}

// ---- taking a player out

bool AskRemovePlayer(TPlayers& players, const QString& name)
{
    // The last player is not removed, so the program keeps a current one; the menu offers the item
    // on the same condition.
    if (players.names().size() < 2)
        return false;
    IDialogs& dialogs = platform::dialogs();
    if (!dialogs.confirm(QStringLiteral("Убрать игрока «%1» из программы?\n\nЕго результаты и "
                                        "наклейки не пропадут: файл игрока останется в папке "
                                        "«%2», и его можно будет вернуть.")
                             .arg(name, QDir::toNativeSeparators(players.folder()))))
        return false;
    // Receives the path the file was moved to, which the closing message shows so that the player
    // can be brought back.
    QString aside;
    if (!players.Remove(name, &aside)) {
        dialogs.error(QStringLiteral("Не удалось убрать игрока «%1»: его файл в папке «%2» не "
                                     "удалось переложить.")
                          .arg(name, QDir::toNativeSeparators(players.folder())));
        return false;
    }
    dialogs.message(QStringLiteral("Игрок «%1» убран. Его файл сохранён как «%2». Чтобы вернуть "
                                   "игрока, закройте программу и уберите из имени файла "
                                   "окончание «.removed»; если такое имя уже занято, поставьте "
                                   "вместо номера другой, свободный.")
                        .arg(name, QDir::toNativeSeparators(aside)));
    return true;
}

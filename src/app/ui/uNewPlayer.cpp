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
        return false;
    }

private:
    bool m_pressed = false;
};

namespace {

// Whether the action is the child's: a button, or Enter pressed in the box.
bool Meant(const RHelpAction& action, TEnterGuard* guard)
{
    return !guard || action.Sender != guard->parent() || guard->take();
}

TEnterGuard* GuardEnter(TSkStract& screen)
{
    TSkEditBox* box = screen.GetEditBox(dialog::Name);
    return box ? new TEnterGuard(box) : nullptr;
}

// The name box of both dialogs: typing stops at the longest name the list takes, and what was
// wrong with the last name is not said of the one being typed.
TSkEditBox* PrepareNameBox(TSkStract& screen)
{
    TSkEditBox* box = screen.GetEditBox(dialog::Name);
    if (!box)
        return nullptr;
    box->setMaxLength(TPlayers::MaxName);
    QObject::connect(box, &QLineEdit::textEdited, box, [&screen] {
        if (TSkLabel* label = screen.GetLabel(dialog::Error))
            label->SetCaption(QString());
    });
    return box;
}

} // namespace

TfrmNewPlayer::TfrmNewPlayer(TPlayers& players, QWidget* owner) : TSkForm(owner), m_players(players)
{
    setWindowTitle(QStringLiteral("frmNewPlayer"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmNewPlayer::~TfrmNewPlayer()
{
    Screen.reset();
}

void TfrmNewPlayer::FormCreate()
{
    BeginScreen(*this, Screen, QStringLiteral("struct_player.txt"),
                [this](RHelpAction& action) { ScreenAction(action); });
    Screen->AttachForm();
    PrepareNameBox(*Screen);
    m_enter = GuardEnter(*Screen);
    SetTabOrder(*Screen, {dialog::Name, dialog::Add, dialog::Cancel});
}

void TfrmNewPlayer::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    FocusFirst(*Screen, {dialog::Name});
}

void TfrmNewPlayer::ScreenAction(RHelpAction& action)
{
    if (FirstCommandName(action) == u"add_player" && Meant(action, m_enter))
        AddPlayer();
}

bool TfrmNewPlayer::AddPlayer()
{
    TSkEditBox* box = Screen ? Screen->GetEditBox(dialog::Name) : nullptr;
    if (!box)
        return false;
    const QString problem = m_players.Add(box->text());
    if (TSkLabel* label = Screen->GetLabel(dialog::Error))
        label->SetCaption(problem);
    if (!problem.isEmpty()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    if (InModal())
        CloseModal(1);
    return true;
}

QString TfrmNewPlayer::Problem() const
{
    const TSkLabel* label = Screen ? Screen->GetLabel(dialog::Error) : nullptr;
    return label ? label->FullCaption : QString();
}

bool AskNewPlayer(TPlayers& players)
{
    TfrmNewPlayer dialog(players);
    // Its creation installed the crash report; errors are ignored again after start-up.
    TApplication::SetErrorHandler(IgnoreError);
    return dialog.ShowModal() == 1;
}

// ---- a new name

TfrmRenamePlayer::TfrmRenamePlayer(TPlayers& players, QString name, QWidget* owner)
    : TSkForm(owner), m_players(players), m_name(std::move(name))
{
    setWindowTitle(QStringLiteral("frmRenamePlayer"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmRenamePlayer::~TfrmRenamePlayer()
{
    Screen.reset();
}

void TfrmRenamePlayer::FormCreate()
{
    BeginScreen(*this, Screen, QStringLiteral("struct_rename.txt"),
                [this](RHelpAction& action) { ScreenAction(action); });
    Screen->AttachForm();
    // The question names the child: "%s" in its caption.
    if (TSkLabel* ask = Screen->GetLabel(QStringLiteral("lb_ask")))
        ask->SetCaption(FillArgs(ask->FullCaption, {m_name}));
    if (TSkEditBox* box = PrepareNameBox(*Screen))
        box->setText(m_name);
    m_enter = GuardEnter(*Screen);
    SetTabOrder(*Screen, {dialog::Name, dialog::Add, dialog::Cancel});
}

void TfrmRenamePlayer::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    FocusFirst(*Screen, {dialog::Name});
    if (TSkEditBox* box = Screen->GetEditBox(dialog::Name))
        box->selectAll();
}

void TfrmRenamePlayer::ScreenAction(RHelpAction& action)
{
    if (FirstCommandName(action) == u"rename_player" && Meant(action, m_enter))
        RenamePlayer();
}

bool TfrmRenamePlayer::RenamePlayer()
{
    TSkEditBox* box = Screen ? Screen->GetEditBox(dialog::Name) : nullptr;
    if (!box)
        return false;
    const QString problem = m_players.Rename(m_name, box->text());
    if (TSkLabel* label = Screen->GetLabel(dialog::Error))
        label->SetCaption(problem);
    if (!problem.isEmpty()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    if (InModal())
        CloseModal(1);
    return true;
}

QString TfrmRenamePlayer::Problem() const
{
    const TSkLabel* label = Screen ? Screen->GetLabel(dialog::Error) : nullptr;
    return label ? label->FullCaption : QString();
}

bool AskRenamePlayer(TPlayers& players, const QString& name)
{
    TfrmRenamePlayer dialog(players, name);
    return dialog.ShowModal() == 1;
}

// ---- taking a player out

bool AskRemovePlayer(TPlayers& players, const QString& name)
{
    if (players.names().size() < 2)
        return false;
    IDialogs& dialogs = platform::dialogs();
    if (!dialogs.confirm(QStringLiteral("Убрать игрока «%1» из программы?\n\nЕго результаты и "
                                        "наклейки не пропадут: файл игрока останется в папке "
                                        "«%2», и его можно будет вернуть.")
                             .arg(name, QDir::toNativeSeparators(players.folder()))))
        return false;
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

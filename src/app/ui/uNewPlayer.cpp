#include "uNewPlayer.h"

#include "controls/skControls.h"
#include "rules/uPlayers.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

namespace dialog = names::newPlayer;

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
    if (TSkEditBox* box = Screen->GetEditBox(dialog::Name)) {
        // Typing stops at the longest name the list takes.
        box->setMaxLength(TPlayers::MaxName);
        // What was wrong with the last name is not said of the one being typed.
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (TSkLabel* label = Screen->GetLabel(dialog::Error))
                label->SetCaption(QString());
        });
    }
    SetTabOrder(*Screen, {dialog::Name, dialog::Add, dialog::Cancel});
}

void TfrmNewPlayer::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    FocusFirst(*Screen, {dialog::Name});
}

void TfrmNewPlayer::ScreenAction(RHelpAction& action)
{
    if (FirstCommandName(action) == u"add_player")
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
    return dialog.ShowModal() == 1;
}

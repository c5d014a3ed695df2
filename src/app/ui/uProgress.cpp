#include "uProgress.h"

#include "rules/uPlayers.h"
#include "skUseStract.h"
#include "uScreens.h"

TfrmProgress::TfrmProgress(TPlayers& players, QWidget* owner) : TSkForm(owner), m_players(players)
{
    setWindowTitle(QStringLiteral("frmProgress"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_progress.txt"), ReportCrash,
        [this](RHelpAction& action) { ScreenAction(action); },
        [](QWidget*, const QString& name, const QStringList&, const QString&) {
            ShowUnknownControl(name);
        });
    Screen->AttachForm();
}

void TfrmProgress::ScreenAction(RHelpAction&) {}

void TfrmProgress::Refresh() {}

void TfrmProgress::showEvent(QShowEvent* event)
{
    Refresh();
    TSkForm::showEvent(event);
}

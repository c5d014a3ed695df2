#include "uTask3.h"

#include "controls/skControls.h"
#include "skMessage.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uTableNum.h"

#include <QTimer>

namespace ex = names::exercise;
namespace t3 = names::task3;

TfrmTask3::TfrmTask3(QWidget* owner) : TExerciseForm(owner)
{
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this,
            [this] { TApplication::RunGuarded([this] { TimerTimer(); }); });
    Rules.OnAllFound = [this] { m_allFound = true; };
    Create({.structFile = QStringLiteral("struct_task3.txt"),
            .onError = IgnoreError,
            .minLevel = TTask3Rules::MinLevel,
            .maxLevel = TTask3Rules::MaxLevel,
            .tabOrder = {t3::Table, ex::Help, ex::New, ex::Level, ex::Back},
            .commands = {{QStringLiteral("need_help"), [this] { NeedHelp(); }}}});
}

TfrmTask3::~TfrmTask3()
{
    Timer->stop();
}

void TfrmTask3::ScreenBuilt()
{
    TimeLabel = Screen->GetLabel(t3::Time);
}

void TfrmTask3::SetTimerEnabled(bool on)
{
    Rules.setTimerEnabled(on);
    if (on)
        Timer->start();
    else
        Timer->stop();
}

void TfrmTask3::showTable()
{
    if (!Table)
        return;
    for (int n = 1; n <= TTask3Rules::CellCount && n < Table->Cells.Count(); ++n)
        Table->Cells.Get(n).Value = Rules.cellState(n);
    Table->update();
}

void TfrmTask3::NewGame()
{
    if (Level)
        Rules.setLevel(Level->value());
    m_allFound = false;
    Rules.NewGame();
    if (Table)
        Table->Reset();
    if (TSkLabel* label = Screen->GetLabel(t3::AllAnswers))
        ShowConstText(label, *this, Rules.allAnswersText());
    UpdateCounters();
    if (TSkLabel* label = Screen->GetLabel(t3::Digits))
        label->SetCaption(Rules.digitsText());
    ShowMessage(Rules.message());
    EnableHelp(Rules.helpEnabled());
    SetTimerEnabled(true);
}

void TfrmTask3::FocusExercise()
{
    if (Table)
        Table->setFocus(Qt::OtherFocusReason);
}

void TfrmTask3::CellClick(int number, int& state)
{
    if (Rules.finished())
        return;
    Rules.CellClick(number, state);
    showTable();
    UpdateCounters();
}

void TfrmTask3::NeedHelp()
{
    Rules.NeedHelp();
    showTable();
    UpdateCounters();
}

void TfrmTask3::UpdateCounters()
{
    ShowConstText(Screen->GetLabel(t3::Found), *this, Rules.foundText());
    ShowConstText(Screen->GetLabel(t3::Errors), *this, Rules.errorsText());
    if (!m_allFound)
        return;
    m_allFound = false;
    SetTimerEnabled(false);
    EnableHelp(false);
    ShowMessageBox(Const(QStringLiteral("good")));
}

void TfrmTask3::TimerTimer()
{
    Rules.TimerTimer();
    ShowConstText(TimeLabel, *this, Rules.clockText());
}

void TfrmTask3::UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type)
{
    if (name.compare(t3::Table, Qt::CaseInsensitive) != 0) {
        TExerciseForm::UnknownObject(parent, name, values, type);
        return;
    }
    Table = new TTableNum(this);
    Table->setObjectName(name);
    Table->OnCellClick = [this](int cell, int& state) { CellClick(cell, state); };
    Screen->SetProperty(Table, name, true, type);
}

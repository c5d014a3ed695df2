#include "uTask3.h"

#include "Platform.h"
#include "controls/skControls.h"
#include "skMessage.h"
#include "skUseStract.h"
#include "uScreens.h"
#include "uTableNum.h"

#include <QShowEvent>
#include <QTimer>

TfrmTask3::TfrmTask3(QWidget* owner) : TSkForm(owner)
{
    frmTask3 = this;
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this,
            [this] { TApplication::RunGuarded([this] { TimerTimer(); }); });
    Rules.OnAllFound = [this] { m_allFound = true; };
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmTask3::~TfrmTask3()
{
    Timer->stop();
    Screen.reset();
    if (frmTask3 == this)
        frmTask3 = nullptr;
}

void TfrmTask3::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_task3.txt"), IgnoreError,
        [this](RHelpAction& action) { TaskAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    TimeLabel = Screen->GetLabel(QStringLiteral("lb_time"));
    Level = Screen->GetTrackBar(QStringLiteral("track_num"));
    SetUpLevelSlider(Level, TTask3Rules::MinLevel, TTask3Rules::MaxLevel);
    if (Level)
        connect(Level, &QSlider::valueChanged, this, &TfrmTask3::LevelChanged);
    // The help button is a speed button, which takes no focus of its own.
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setFocusPolicy(Qt::StrongFocus);
    SetTabOrder(*Screen,
                {QStringLiteral("table"), QStringLiteral("but_help"), QStringLiteral("but_new"),
                 QStringLiteral("track_num"), QStringLiteral("but_back")});
    NewGame();
    Screen->AttachForm();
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
    if (TSkLabel* label = Screen->GetLabel(QStringLiteral("lb_answer_all")))
        ShowConstText(label, *this, Rules.allAnswersText());
    UpdateCounters();
    if (TSkLabel* label = Screen->GetLabel(QStringLiteral("lb_numb")))
        label->SetCaption(Rules.digitsText());
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_message")), *this, Rules.message());
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(Rules.helpEnabled());
    SetTimerEnabled(true);
}

void TfrmTask3::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    focusExercise();
}

void TfrmTask3::focusExercise()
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
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_answer")), *this, Rules.foundText());
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_error")), *this, Rules.errorsText());
    if (!m_allFound)
        return;
    m_allFound = false;
    SetTimerEnabled(false);
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(false);
    ShowMessageBox(Const(QStringLiteral("good")));
}

void TfrmTask3::TimerTimer()
{
    Rules.TimerTimer();
    ShowConstText(TimeLabel, *this, Rules.clockText());
}

void TfrmTask3::LevelChanged(int position)
{
    ShowLevelNumber(*Screen, position);
    NewGame();
}

void TfrmTask3::TaskAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    if (name == QLatin1String("new_game")) {
        NewGame();
        focusExercise();
    } else if (name == QLatin1String("need_help"))
        NeedHelp();
    else
        platform::dialogs().message(name);
}

void TfrmTask3::UnknownObject(QWidget*, const QString& name, const QStringList&,
                              const QString& type)
{
    if (name.compare(QLatin1String("table"), Qt::CaseInsensitive) != 0) {
        ShowUnknownControl(name);
        return;
    }
    Table = new TTableNum(this);
    Table->setObjectName(name);
    Table->OnCellClick = [this](int cell, int& state) { CellClick(cell, state); };
    Screen->SetProperty(Table, name, true, type);
}

#include "uTask4.h"

#include "Platform.h"
#include "controls/skControls.h"
#include "skUseStract.h"
#include "uGame4.h"
#include "uScreens.h"

#include <QEvent>

TfrmTask4::TfrmTask4(QWidget* owner) : TSkForm(owner)
{
    frmTask4 = this;
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmTask4::~TfrmTask4()
{
    if (Field)
        Field->SetClockEnabled(false);
    Screen.reset();
    if (frmTask4 == this)
        frmTask4 = nullptr;
}

void TfrmTask4::FormCreate()
{
    // Building the structure creates the game field and starts it.
    BeginScreen(
        *this, Screen, QStringLiteral("struct_task4.txt"), IgnoreError,
        [this](RHelpAction& action) { TaskAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    Level = Screen->GetTrackBar(QStringLiteral("track_num"));
    SetUpLevelSlider(Level, 1, 5);
    if (Level)
        connect(Level, &QSlider::valueChanged, this, &TfrmTask4::LevelChanged);
    SetTabOrder(*Screen, {QStringLiteral("ed_input"), QStringLiteral("but_answer"),
                          QStringLiteral("track_num"), QStringLiteral("but_new"),
                          QStringLiteral("but_back")});
    AnswerBox = Screen->GetEditBox(QStringLiteral("ed_input"));
}

bool TfrmTask4::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TSkForm::event(event);
}

void TfrmTask4::FormActivate()
{
    if (AnswerBox)
        AnswerBox->setFocus();
}

void TfrmTask4::NewGame()
{
    if (Field)
        Field->Reset();
    MissedChanged(0);
    SolvedChanged(0);
    if (AnswerBox)
        AnswerBox->clear();
    if (Field)
        Field->Start();
}

void TfrmTask4::TestInput()
{
    if (!Field || !AnswerBox)
        return;
    Field->SubmitAnswer(AnswerBox->text());
    AnswerBox->clear();
}

void TfrmTask4::MissedChanged(int count)
{
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_error")), *this,
                  {QStringLiteral("answer_eroor"), QString::number(count), {}});
}

void TfrmTask4::SolvedChanged(int count)
{
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_answer")), *this,
                  {QStringLiteral("answer_good"), QString::number(count), {}});
}

void TfrmTask4::LevelChanged(int position)
{
    if (Field)
        Field->SetLevel(position);
    ShowLevelNumber(*Screen, position);
    if (AnswerBox)
        AnswerBox->setFocus();
}

void TfrmTask4::TaskAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    if (name == QLatin1String("new_game")) {
        NewGame();
        FormActivate();
    } else if (name == QLatin1String("test_input")) {
        // The answer button takes the focus when clicked; the next answer is typed at once.
        FormActivate();
        TestInput();
    } else
        platform::dialogs().message(name);
}

void TfrmTask4::UnknownObject(QWidget*, const QString& name, const QStringList&,
                              const QString& type)
{
    if (name.compare(QLatin1String("pole"), Qt::CaseInsensitive) != 0) {
        ShowUnknownControl(name);
        return;
    }
    Field = new TGamePole(this);
    Field->setObjectName(name);
    Field->move(10, 10);
    Field->OnMissed = [this](int count) { MissedChanged(count); };
    Field->OnSolved = [this](int count) { SolvedChanged(count); };
    Field->OnNewExample = [](QString& text, int& value) { MakeExample(text, value); };
    Screen->SetProperty(Field, name, true, type);
    Field->Start();
}

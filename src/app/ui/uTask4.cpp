#include "uTask4.h"

#include "controls/skControls.h"
#include "skUseStract.h"
#include "uGame4.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QEvent>

namespace ex = names::exercise;
namespace t4 = names::task4;

TfrmTask4::TfrmTask4(QWidget* owner) : TExerciseForm(owner)
{
    // Building the structure creates the game field and starts it.
    Create({.structFile = QStringLiteral("struct_task4.txt"),
            .onError = IgnoreError,
            .minLevel = 1,
            .maxLevel = 5,
            .tabOrder = {t4::Answer, t4::AnswerButton, ex::Level, ex::New, ex::Back},
            .commands = {{QStringLiteral("test_input"),
                          [this] {
                              // The answer button takes the focus when clicked; the next answer
                              // is typed at once.
                              FormActivate();
                              TestInput();
                          }}},
            .helpButton = false,
            .startsGame = false,
            .focusOnShow = false});
}

TfrmTask4::~TfrmTask4()
{
    PauseClocks();
}

void TfrmTask4::ScreenBuilt()
{
    AnswerBox = Screen->GetEditBox(t4::Answer);
}

void TfrmTask4::Opened()
{
    if (Field) {
        Field->Reset();
        Field->Start();
    }
}

void TfrmTask4::PauseClocks()
{
    if (Field)
        Field->SetClockEnabled(false);
}

bool TfrmTask4::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TExerciseForm::event(event);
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
    ShowConstText(Screen->GetLabel(t4::Missed), *this,
                  {QStringLiteral("answer_eroor"), QString::number(count), {}});
}

void TfrmTask4::SolvedChanged(int count)
{
    ShowConstText(Screen->GetLabel(t4::Solved), *this,
                  {QStringLiteral("answer_good"), QString::number(count), {}});
}

void TfrmTask4::LevelChanged(int position)
{
    if (Field)
        Field->SetLevel(position);
    ShowLevelNumber(*Screen, position);
    FormActivate();
}

void TfrmTask4::UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type)
{
    if (name.compare(t4::Field, Qt::CaseInsensitive) != 0) {
        TExerciseForm::UnknownObject(parent, name, values, type);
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

#include "uExerciseForm.h"

#include "Platform.h"
#include "controls/skControls.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

namespace ex = names::exercise;

TExerciseForm::TExerciseForm(QWidget* owner) : TSkForm(owner) {}

TExerciseForm::~TExerciseForm()
{
    Screen.reset();
}

void TExerciseForm::Create(TExerciseSetup setup)
{
    m_commands.insert(QStringLiteral("new_game"), [this] {
        NewGame();
        FocusExercise();
    });
    m_focusOnShow = setup.focusOnShow;
    for (auto& [name, command] : setup.commands)
        m_commands.insert(name, std::move(command));
    TApplication::RunGuarded([&] { FormCreate(setup); });
}

void TExerciseForm::FormCreate(const TExerciseSetup& setup)
{
    BeginScreen(
        *this, Screen, setup.structFile, setup.onError,
        [this](RHelpAction& action) { TaskAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    ScreenBuilt();
    Level = Screen->GetTrackBar(ex::Level);
    SetUpLevelSlider(Level, setup.minLevel, setup.maxLevel);
    if (Level)
        connect(Level, &QSlider::valueChanged, this, &TExerciseForm::LevelChanged);
    // The help button is a speed button, which takes no focus of its own.
    if (setup.helpButton) {
        if (TSkSpeedButton* help = Screen->GetSpeedButton(ex::Help))
            help->setFocusPolicy(Qt::StrongFocus);
    }
    SetTabOrder(*Screen, setup.tabOrder);
    if (setup.startsGame) {
        NewGame();
        Screen->AttachForm();
    }
}

void TExerciseForm::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    if (m_focusOnShow)
        FocusExercise();
}

void TExerciseForm::LevelChanged(int position)
{
    ShowLevelNumber(*Screen, position);
    NewGame();
}

void TExerciseForm::TaskAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    if (const auto command = m_commands.constFind(name); command != m_commands.constEnd())
        (*command)();
    else
        platform::dialogs().message(name);
}

void TExerciseForm::UnknownObject(QWidget*, const QString& name, const QStringList&, const QString&)
{
    ShowUnknownControl(name);
}

void TExerciseForm::EnableHelp(bool on)
{
    if (TSkSpeedButton* help = Screen->GetSpeedButton(ex::Help))
        help->setEnabled(on);
}

void TExerciseForm::ShowMessage(const TConstText& text)
{
    ShowConstText(Screen->GetLabel(ex::Message), *this, text);
}

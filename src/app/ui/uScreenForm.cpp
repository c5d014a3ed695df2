/*
 * Builds a screen from its structure file and routes its actions through a table of named
 * commands. Create fills the table before loading the structure; ScreenAction later looks up each
 * action's command there, and unmatched names end in a message.
 */
#include "uScreenForm.h"

#include "skCommand.h"
#include "skUseStract.h"
#include "uScreens.h"

TScreenForm::TScreenForm(QWidget* owner) : TSkForm(owner) {}

TScreenForm::~TScreenForm()
{
    ResetScreen();
}

void TScreenForm::ResetScreen()
{
    m_screen.reset();
}

void TScreenForm::AddCommand(const QString& name, TAction command)
{
    // A name added twice keeps the later command.
    m_commands.insert(name, std::move(command));
}

void TScreenForm::Create(TScreenSetup setup)
{
    for (auto& [name, command] : setup.commands)
        AddCommand(name, std::move(command));
    TApplication::RunGuarded([&] {
        BuildScreen(setup.structFile, setup.onError ? setup.onError : ReportCrash);
        SetTabOrder(*m_screen, setup.tabOrder);
        m_screen->AttachForm();
        // Reaches the override of the class whose constructor is running, not one derived further.
        ScreenBuilt();
    });
}

void TScreenForm::BuildScreen(const QString& structFile, TApplication::ErrorHandler onError)
{
    // m_screen is set before the structure loads, so Screen() already works in handlers called
    // meanwhile.
    BeginScreen(
        *this, m_screen, structFile, std::move(onError),
        [this](RHelpAction& action) { ScreenAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
}

void TScreenForm::ScreenAction(RHelpAction& action)
{
    const TSkCommand parsed(action.Command);
    if (parsed.Commands.empty())
        return;
    // Only the first of several commands is looked up.
    const RCommand& first = parsed.Commands.front();
    if (const auto command = m_commands.constFind(first.Name); command != m_commands.constEnd())
        (*command)(first, action);
    else
        UnknownCommand(first.Name, action);
}

void TScreenForm::UnknownCommand(const QString& name, RHelpAction&)
{
    ShowUnknownControl(name);
}

void TScreenForm::UnknownObject(QWidget*, const QString& name, const QStringList&, const QString&)
{
    ShowUnknownControl(name);
}

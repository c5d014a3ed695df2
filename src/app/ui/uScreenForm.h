#pragma once

#include "skApplication.h"
#include "skForm.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <memory>

class TSkStract;
struct RCommand;

// What every screen shares: its builder, made from its structure file under its error handler,
// and the table of the commands its structure raises. A screen says what differs in a
// TScreenSetup and in ScreenBuilt; an exercise's screen builds on it in TExerciseForm.
class TScreenForm : public TSkForm
{
    Q_OBJECT
public:
    ~TScreenForm() override;

    // The screen's builder; null before the screen is built.
    TSkStract* Screen() const { return m_screen.get(); }

    // The builder's action handler: the screen's command named first, else UnknownCommand.
    void ScreenAction(RHelpAction& action);
    // The builder's handler of unknown types: "Неизвестный контрол:" and the name.
    virtual void UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                               const QString& type);

protected:
    // A command of the screen, with its parameters and the action that raised it.
    using TAction = std::function<void(const RCommand& command, RHelpAction& action)>;

    struct TScreenSetup
    {
        QString structFile;
        // The crash report by default: a screen opened after start-up ignores errors again
        // once it stands (TIgnoreErrorsAfter).
        TApplication::ErrorHandler onError{};
        QList<QPair<QString, TAction>> commands;
        QStringList tabOrder{}; // the controls in the keyboard's order
    };

    explicit TScreenForm(QWidget* owner);
    // The screen's creation under the application's error handler: the builder and its structure,
    // the keyboard's order, the form attached, then ScreenBuilt. Called by the constructor of the
    // screen once its own members are ready.
    void Create(TScreenSetup setup);
    // The screen's own steps once its structure stands.
    virtual void ScreenBuilt() {}
    // A command the table does not hold: "Неизвестный контрол:" and its name.
    virtual void UnknownCommand(const QString& name, RHelpAction& action);

    // The builder alone, with the screen's handlers, for a screen that orders its own steps.
    void BuildScreen(const QString& structFile, TApplication::ErrorHandler onError);
    void AddCommand(const QString& name, TAction command);
    // The builder goes before the screen's own members do.
    void ResetScreen();

private:
    std::unique_ptr<TSkStract> m_screen;
    QHash<QString, TAction> m_commands;
};

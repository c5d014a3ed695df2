#pragma once

#include "RulesCommon.h"
#include "skApplication.h"
#include "skUseStract.h"

#include <QColor>
#include <functional>
#include <memory>

class QSlider;
class QWidget;
class TSkForm;
class TSkLabel;
class TfrmMain;
class TfrmTask1;
class TfrmTask2;
class TfrmTask3;
class TfrmTask4;

// The five screens of the program, set while each is created and valid until the program ends.
extern TfrmMain* frmMain;
extern TfrmTask1* frmTask1;
extern TfrmTask2* frmTask2;
extern TfrmTask3* frmTask3;
extern TfrmTask4* frmTask4;

// What every screen's creation handler does first: its error handler, the program folder as the
// current folder, the archive, its builder with the screen's handlers, the structure.
void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 TApplication::ErrorHandler onError, std::function<void(RHelpAction&)> onAction,
                 TSkStract::UnknownObjectHandler onUnknown);

// The two error handlers the screens install.
void ReportCrash(const TError& error);
void IgnoreError(const TError& error);

// "Неизвестный контрол:" and the section's name, in a plain message box.
void ShowUnknownControl(const QString& name);
// The name of an action's first command, lower case; empty when it has none.
QString FirstCommandName(const RHelpAction& action);

// A constant's text shown in a label, in the colour its colour constant names (if any).
void ShowConstText(TSkLabel* label, const TSkForm& form, const TConstText& text);
// The text colour of a label, also under a style sheet that sets colours for all widgets.
void SetTextColor(QWidget* widget, const QColor& color);

// Tick marks under a slider, one per position: a slider the skin styles draws none itself.
void ShowTickMarks(QSlider* slider);
// An exercise's level slider: one step per key press or page, its range, its tick marks.
void SetUpLevelSlider(QSlider* slider, int minimum, int maximum);
// The level's number beside the slider ("lb_number").
void ShowLevelNumber(TSkStract& screen, int level);
// Moves the children of a row sideways so that the visible ones stand in its middle, keeping
// their spacing; again whenever the row changes its width.
void CentreVisibleChildren(QWidget* row);
// The keyboard's way through a screen: the named controls in this order (missing ones skipped).
void SetTabOrder(TSkStract& screen, const QStringList& names);
// Gives the focus to the first of the named controls that can take it now.
void FocusFirst(TSkStract& screen, const QStringList& names);
// Runs action on a press of key on widget, in place of the widget's own handling of it.
void OnKey(QWidget* widget, int key, std::function<void()> action);

// The "html" panel type and its commands; once per process, before the first screen.
void RegisterScreenTypes();

// All five screens, created in their order and destroyed in the reverse one.
class TScreens
{
public:
    TScreens();
    ~TScreens();
    TScreens(const TScreens&) = delete;
    TScreens& operator=(const TScreens&) = delete;

    // The screens in their order: the main menu, then exercises 1 to 4.
    QList<TSkForm*> forms() const;

private:
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TfrmTask1> m_task1;
    std::unique_ptr<TfrmTask2> m_task2;
    std::unique_ptr<TfrmTask3> m_task3;
    std::unique_ptr<TfrmTask4> m_task4;
};

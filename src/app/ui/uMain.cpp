#include "uMain.h"

#include "TSkHtml.h"
#include "controls/skControls.h"
#include "skUseStract.h"
#include "uGame4.h"
#include "uScreens.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>

TfrmMain::TfrmMain(QWidget* owner) : TSkForm(owner)
{
    frmMain = this;
    setGeometry(123, 93, 870, 640);
    setWindowTitle(QStringLiteral("frmMain"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain()
{
    m_taskButtons.clear();
    Screen.reset();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_main.txt"), ReportCrash,
        [this](RHelpAction& action) { MenuAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    Screen->AttachForm();
    for (const char* name : {"but_task1", "but_task2", "but_task3", "but_task4"}) {
        if (TSkSpeedButton* button = Screen->GetSpeedButton(QString::fromLatin1(name))) {
            m_taskButtons << button;
            // Reached with Tab and opened with Space; reaching one shows its page, as the
            // mouse does.
            button->setFocusPolicy(Qt::StrongFocus);
        }
    }
    SetTabOrder(*Screen, {QStringLiteral("but_task1"), QStringLiteral("but_task2"),
                          QStringLiteral("but_task3"), QStringLiteral("but_task4"),
                          QStringLiteral("but_exit")});
    FocusFirst(*Screen, {QStringLiteral("but_task1")});
}

void TfrmMain::MenuAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    TSkForm* task = nullptr;
    if (name == QLatin1String("task1"))
        task = frmTask1;
    else if (name == QLatin1String("task2"))
        task = frmTask2;
    else if (name == QLatin1String("task3"))
        task = frmTask3;
    else if (name == QLatin1String("task4"))
        task = frmTask4;
    if (!task)
        return;
    if (m_inKeyPress) {
        // Opened by a hot key: the exercise's own loop starts once the key press is done, so the
        // press is not seen again by the menu after the exercise closes.
        QTimer::singleShot(0, this, [this, command = action.Command] {
            RHelpAction again;
            again.Command = command;
            TApplication::RunGuarded([&] { MenuAction(again); });
        });
        return;
    }
    hide();
    QCoreApplication::processEvents();
    // Exercises 3 and 4 start afresh on every visit; 1 and 2 keep their problem.
    if (task == frmTask3)
        frmTask3->NewGame();
    if (task == frmTask4 && frmTask4->Field) {
        frmTask4->Field->Reset();
        frmTask4->Field->Start();
    }
    task->ShowModal();
    if (task == frmTask3 && frmTask3)
        frmTask3->SetTimerEnabled(false);
    if (task == frmTask4 && frmTask4 && frmTask4->Field)
        frmTask4->Field->SetClockEnabled(false);
    show();
}

void TfrmMain::UnknownObject(QWidget*, const QString& name, const QStringList&, const QString&)
{
    ShowUnknownControl(name);
}

void TfrmMain::loadPage(const QString& fileName)
{
    if (TSkHtml* html = GetHtml(*Screen, QStringLiteral("html")))
        html->LoadFile(fileName);
}

void TfrmMain::ButtonEnter(QObject* sender)
{
    ShowingTaskPage = true;
    const auto* button = qobject_cast<TSkActionControl*>(sender);
    loadPage(QStringLiteral("dat\\") + (button ? button->Action : QString()) +
             QStringLiteral(".html"));
}

void TfrmMain::FormMouseEnter()
{
    if (ShowingTaskPage)
        loadPage(QStringLiteral("dat\\global.html"));
    ShowingTaskPage = false;
}

void TfrmMain::FormActivate()
{
    // No exercise clock runs while the menu is the active window.
    if (frmTask3)
        frmTask3->SetTimerEnabled(false);
    if (frmTask4 && frmTask4->Field)
        frmTask4->Field->SetClockEnabled(false);
}

bool TfrmMain::isTaskButton(QObject* object) const
{
    return m_taskButtons.contains(object);
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TSkForm::event(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The form hears of the mouse entering itself and every control on it. Qt tells only the
    // widget entered, and nothing to a parent the mouse comes back to from a child, so leaving
    // a task button counts as entering what lies under it.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        m_inKeyPress = true;
        const bool handled = TSkForm::eventFilter(watched, event);
        m_inKeyPress = false;
        return handled;
    }
    if (type == QEvent::FocusIn && isTaskButton(watched)) {
        // Only Tab counts: the focus the menu starts with leaves the general page in place.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            ButtonEnter(watched);
    }
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (isTaskButton(watched)) {
            if (type == QEvent::Enter)
                ButtonEnter(watched);
            else
                FormMouseEnter();
        } else if (type == QEvent::Enter) {
            FormMouseEnter();
        }
    }
    return TSkForm::eventFilter(watched, event);
}

#include "uScreens.h"

#include "CrashReport.h"
#include "DatPack.h"
#include "HtmlTypes.h"
#include "PathUtils.h"
#include "Platform.h"
#include "ValueUtils.h"
#include "controls/TSkLabel.h"
#include "skCommands.h"
#include "skForm.h"
#include "skObjectTypes.h"
#include "uMain.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QDir>

TfrmMain* frmMain = nullptr;
TfrmTask1* frmTask1 = nullptr;
TfrmTask2* frmTask2 = nullptr;
TfrmTask3* frmTask3 = nullptr;
TfrmTask4* frmTask4 = nullptr;

void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 TApplication::ErrorHandler onError, std::function<void(RHelpAction&)> onAction,
                 TSkStract::UnknownObjectHandler onUnknown)
{
    TApplication::SetErrorHandler(std::move(onError));
    // Started from anywhere, the program reads its files from its own folder.
    QDir::setCurrent(ProgramFolder());
    OpenArchive(QStringLiteral("interface.dat"));
    screen = std::make_unique<TSkStract>(&form, structFile);
    screen->Form = &form;
    // Actions run under the application's error handler, so a malformed answer or constant
    // stops only the action it belongs to.
    screen->OnAction = [handler = std::move(onAction)](RHelpAction& action) {
        TApplication::RunGuarded([&] { handler(action); });
    };
    screen->OnUnknownObject = std::move(onUnknown);
    screen->LoadStructure();
}

void ReportCrash(const TError& error)
{
    CrashReport(error);
}

void IgnoreError(const TError&) {}

void ShowUnknownControl(const QString& name)
{
    platform::dialogs().message(QStringLiteral("Неизвестный контрол:") + name);
}

QString FirstCommandName(const RHelpAction& action)
{
    const TSkCommand command(action.Command);
    return command.Commands.empty() ? QString() : command.Commands.front().Name;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
    // The skin's sheet colours every widget's text; the widget's own sheet comes before it.
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

void ShowConstText(TSkLabel* label, const TSkForm& form, const TConstText& text)
{
    if (!label)
        return;
    label->SetCaption(text.apply(form.Const(text.name)));
    if (!text.colour.isEmpty())
        SetTextColor(label, ParseColor(form.Const(text.colour)));
}

void RegisterScreenTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterHtmlTypes(TObjectTypes::global());
    RegisterHtmlCommands(TCommandTable::global());
}

TScreens::TScreens()
{
    RegisterScreenTypes();
    // Each screen is built completely before the next one is created.
    m_main = std::make_unique<TfrmMain>();
    m_task1 = std::make_unique<TfrmTask1>();
    m_task2 = std::make_unique<TfrmTask2>();
    m_task3 = std::make_unique<TfrmTask3>();
    m_task4 = std::make_unique<TfrmTask4>();
}

TScreens::~TScreens()
{
    m_task4.reset();
    m_task3.reset();
    m_task2.reset();
    m_task1.reset();
    m_main.reset();
    CloseArchive();
}

QList<TSkForm*> TScreens::forms() const
{
    return {m_main.get(), m_task1.get(), m_task2.get(), m_task3.get(), m_task4.get()};
}

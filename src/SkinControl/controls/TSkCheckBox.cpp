/*
 * On a click, sets the enabled state of the controls listed by name to match the check state, then
 * fills in a command built from the action text and that state.
 */
#include "TSkCheckBox.h"

#include "TextUtils.h"
#include "skUseStract.h"

// The skins' pictures of check states, compiled into this library. Outside any namespace, as
// the resource's initialiser is.
static void initIndicators()
{
    Q_INIT_RESOURCE(skIndicators);
}

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // A function-local static is initialised once, so only the first check box built registers the
    // pictures; the comma expression gives the void call a value to store.
    static const bool once = (initIndicators(), true);
    Q_UNUSED(once);
    setFocusPolicy(Qt::StrongFocus);
}

// Names add to those of earlier calls: "A;;B;" appends "a" and "b", with any spaces kept.
void TSkCheckBox::SetEnableControl(const QString& text)
{
    // A trailing ";" names nothing.
    for (const QString& name : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        EnableControls.append(name.toLower());
}

void TSkCheckBox::UpdateEnableControls(const FindControl& find, const ReportError& report) const
{
    const bool on = isChecked();
    for (const QString& name : EnableControls) {
        // An empty find counts as a missing control, and the loop goes on to the remaining names.
        if (QWidget* control = find ? find(name) : nullptr)
            control->setEnabled(on);
        else if (report)
            report(QStringLiteral("Проверте параметр enable_control для чекьокса ") + objectName());
    }
}

QString TSkCheckBox::ClickCommand() const
{
    return InsertParam(Action, isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
}

bool TSkCheckBox::MakeClickAction(RHelpAction& action, TSkStract& stract)
{
    UpdateEnableControls([&stract](const QString& name) { return stract.FindControl(name); },
                         [&stract](const QString& text) { stract.ShowError(text); });
    action.Command = ClickCommand();
    // True even when a listed control was not found.
    return true;
}

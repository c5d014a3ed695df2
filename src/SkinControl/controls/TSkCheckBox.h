#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QCheckBox>
#include <QStringList>
#include <functional>

// A check box that raises its action with "1" or "0" and enables or disables the controls it
// names when it is clicked.
class TSkCheckBox : public QCheckBox, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    using FindControl = std::function<QWidget*(const QString& name)>;
    using ReportError = std::function<void(const QString& text)>;

    explicit TSkCheckBox(QWidget* parent = nullptr);

    void SetEnableControl(const QString& text);
    // Every named control follows the check state; a name that finds nothing is reported and
    // the others are still processed.
    void UpdateEnableControls(const FindControl& find, const ReportError& report) const;
    // The action with "1" (checked) or "0" filled in, appended when it has no "insert".
    QString ClickCommand() const;

    // Updates the named controls first, then raises ClickCommand().
    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

    QStringList EnableControls;
};

SK_OBJECT_TYPE(TSkCheckBox, "check_box")

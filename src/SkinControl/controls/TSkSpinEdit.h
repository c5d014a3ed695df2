#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QDoubleSpinBox>
#include <functional>

// A spin edit holding a floating-point value within Minimum and Maximum. Every change, after
// clamping, calls OnValueChange; the action is raised with the displayed value filled in.
class TSkSpinEdit : public QDoubleSpinBox, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkSpinEdit(QWidget* parent = nullptr);

    void SetMaximum(double v);
    void SetMinimum(double v);
    // The action with the displayed value in place of "insert"; nothing is appended.
    QString ChangeCommand() const;
    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

    double Minimum = -1;
    double Maximum = 1000000;
    std::function<void(TSkSpinEdit* sender)> OnValueChange;

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    void valueChange(double value);
};

SK_OBJECT_TYPE(TSkSpinEdit, "spin_edit")

#include "TSkSpinEdit.h"

#include "Convert.h"
#include "TextUtils.h"

namespace {
// The widget's own range only has to hold every value Minimum and Maximum can take.
constexpr double kOuterLimit = 1e12;
} // namespace

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setDecimals(6);
    setRange(-kOuterLimit, kOuterLimit);
    setValue(0);
    // A typed number counts once it is complete (Enter, leaving the box), so typing 15 into a
    // box with the minimum 10 is not turned into 10 at the first digit.
    setKeyboardTracking(false);
    connect(this, &QDoubleSpinBox::valueChanged, this, &TSkSpinEdit::valueChange);
}

void TSkSpinEdit::SetMaximum(double v)
{
    Maximum = v;
    if (value() > v)
        setValue(v);
}

void TSkSpinEdit::SetMinimum(double v)
{
    Minimum = v;
    if (v > value())
        setValue(v);
}

QString TSkSpinEdit::ChangeCommand() const
{
    return InsertParam(Action, textFromValue(value()), false);
}

bool TSkSpinEdit::MakeClickAction(RHelpAction& action, TSkStract&)
{
    action.Command = ChangeCommand();
    return true;
}

void TSkSpinEdit::valueChange(double v)
{
    double clamped = v < Minimum ? Minimum : v;
    if (clamped > Maximum)
        clamped = Maximum;
    if (clamped != v) {
        setValue(clamped); // comes back here with the clamped value, which then is reported
        return;
    }
    if (OnValueChange)
        OnValueChange(this);
}

QString TSkSpinEdit::textFromValue(double value) const
{
    return FloatToStr(value);
}

double TSkSpinEdit::valueFromText(const QString& text) const
{
    long double v = 0;
    return TryStrToFloat(text, v) ? double(v) : value();
}

QValidator::State TSkSpinEdit::validate(QString& text, int&) const
{
    long double v = 0;
    if (TryStrToFloat(text, v))
        return QValidator::Acceptable;
    // A number being typed: a sign, a separator or an exponent still waiting for its digits.
    if (text.trimmed().isEmpty() || TryStrToFloat(text + QLatin1Char('0'), v) ||
        TryStrToFloat(text + QStringLiteral("1"), v))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

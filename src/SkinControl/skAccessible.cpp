#include "skAccessible.h"

#include "controls/TSkCheckBox.h"
#include "controls/TSkLabel.h"
#include "controls/TSkSpeedButton.h"
#include "controls/TSkTrackBar.h"

#include <QButtonGroup>
#include <QMetaObject>
#include <algorithm>

namespace {

QAccessibleInterface* SkinnedControls(const QString& className, QObject* object)
{
    if (className == u"TSkSpeedButton")
        return new TSkSpeedButtonAccessible(static_cast<TSkSpeedButton*>(object));
    if (className == u"TSkLabel") {
        auto* label = static_cast<TSkLabel*>(object);
        // Reached with Tab and turned with a key: the screen made it a control.
        const bool control = label->focusPolicy() & Qt::TabFocus;
        return new TSkLabelAccessible(label,
                                      control ? QAccessible::Button : QAccessible::StaticText);
    }
    if (className == u"TSkCheckBox")
        return new TSkCheckBoxAccessible(static_cast<TSkCheckBox*>(object));
    // A screen is a window whatever its class; a panel only groups what it holds.
    if (className == u"TSkForm")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == u"TSkPanel")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    if (className == u"TSkTrackBar")
        return new TSkTrackBarAccessible(static_cast<TSkTrackBar*>(object));
    return nullptr;
}

// The caption of the label that names a control, in the same parent: the nearest one just left
// of it on its line ("Сколько цифр:" before the slider), else the nearest one just above it.
// Empty when there is none.
QString LabelBefore(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return {};
    const QRect at = control->geometry();
    const TSkLabel* best = nullptr;
    int bestGap = 0;
    const int reach = 2 * std::max(at.height(), 24);
    for (const bool above : {false, true}) {
        for (const TSkLabel* label : parent->findChildren<TSkLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = label->geometry();
            const bool across = r.left() < at.right() && r.right() > at.left();
            const bool sameLine = r.top() < at.bottom() && r.bottom() > at.top();
            const int gap = above ? at.top() - r.bottom() : at.left() - r.right();
            const bool beside = above ? across && !sameLine : sameLine;
            if (beside && gap >= -4 && gap <= reach && (!best || gap < bestGap)) {
                best = label;
                bestGap = gap;
            }
        }
        if (best)
            break;
    }
    if (!best || best->text().isEmpty())
        return {};
    QString caption =
        sk::accessibility::Caption(best->FullCaption.isEmpty() ? best->text() : best->FullCaption);
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

namespace sk::accessibility {

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(SkinnedControls);
}

QString Caption(const QString& text)
{
    QString caption = text;
    // "&&" shows one ampersand; a single one marks the mnemonic.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    caption = caption.simplified();
    for (const QChar c : caption) {
        if (c.isLetterOrNumber())
            return caption;
    }
    return {};
}

} // namespace sk::accessibility

// --- speed button ------------------------------------------------------------------------------

TSkSpeedButtonAccessible::TSkSpeedButtonAccessible(TSkSpeedButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

TSkSpeedButton* TSkSpeedButtonAccessible::button() const
{
    return static_cast<TSkSpeedButton*>(widget());
}

QAccessible::Role TSkSpeedButtonAccessible::role() const
{
    return button()->menu() ? QAccessible::ButtonMenu : QAccessible::Button;
}

QAccessible::State TSkSpeedButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    // Only a button of a group stays down; the others are plain buttons, checkable or not.
    if (button()->Group() != 0) {
        s.checkable = true;
        s.checked = button()->isChecked();
    }
    if (button()->menu())
        s.hasPopup = true;
    return s;
}

QString TSkSpeedButtonAccessible::text(QAccessible::Text t) const
{
    const QString caption = sk::accessibility::Caption(button()->text());
    switch (t) {
    case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        // A glyph or a sign alone: the hint says what the button does.
        return caption.isEmpty() ? button()->toolTip() : caption;
    case QAccessible::Description:
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        return caption.isEmpty() ? QString() : button()->toolTip();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TSkSpeedButtonAccessible::actionNames() const
{
    if (!widget()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QStringList(pressAction()) << QAccessibleWidget::actionNames();
}

void TSkSpeedButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        // After the call returns, as a mouse click comes: what it opens may run a loop of its own.
        if (widget()->isEnabled())
            button()->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// --- check box ---------------------------------------------------------------------------------

TSkCheckBoxAccessible::TSkCheckBoxAccessible(TSkCheckBox* box)
    : QAccessibleWidget(box, QAccessible::CheckBox)
{
}

TSkCheckBox* TSkCheckBoxAccessible::box() const
{
    return static_cast<TSkCheckBox*>(widget());
}

QAccessible::State TSkCheckBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = box()->isChecked();
    return s;
}

QString TSkCheckBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return sk::accessibility::Caption(box()->text());
    return QAccessibleWidget::text(t);
}

QStringList TSkCheckBoxAccessible::actionNames() const
{
    if (!widget()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QStringList(toggleAction()) << QAccessibleWidget::actionNames();
}

void TSkCheckBoxAccessible::doAction(const QString& actionName)
{
    // A toggle alone would change the box and not what it switches: it is clicked.
    if (actionName == toggleAction() || actionName == pressAction()) {
        if (widget()->isEnabled())
            box()->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// --- label -------------------------------------------------------------------------------------

TSkLabelAccessible::TSkLabelAccessible(TSkLabel* label, QAccessible::Role role)
    : QAccessibleWidget(label, role)
{
}

TSkLabel* TSkLabelAccessible::label() const
{
    return static_cast<TSkLabel*>(widget());
}

QAccessible::State TSkLabelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (role() != QAccessible::Button)
        s.readOnly = true;
    return s;
}

QString TSkLabelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        // The whole caption, not the one cut to the label's width.
        return (label()->FullCaption.isEmpty() ? label()->text() : label()->FullCaption)
            .simplified();
    case QAccessible::Description:
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        return widget()->toolTip();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TSkLabelAccessible::actionNames() const
{
    if (role() != QAccessible::Button || !widget()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QStringList(pressAction()) << QAccessibleWidget::actionNames();
}

void TSkLabelAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && role() == QAccessible::Button) {
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(label(), "clicked", Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// --- track bar ---------------------------------------------------------------------------------

TSkTrackBarAccessible::TSkTrackBarAccessible(TSkTrackBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider)
{
}

TSkTrackBar* TSkTrackBarAccessible::bar() const
{
    return static_cast<TSkTrackBar*>(widget());
}

void* TSkTrackBarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TSkTrackBarAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString label = LabelBefore(widget());
        return label.isEmpty() ? widget()->toolTip() : label;
    }
    case QAccessible::Value:
        return QString::number(bar()->value());
    default:
        return QAccessibleWidget::text(t);
    }
}

QVariant TSkTrackBarAccessible::currentValue() const
{
    return bar()->value();
}

void TSkTrackBarAccessible::setCurrentValue(const QVariant& value)
{
    bar()->setValue(value.toInt());
}

QVariant TSkTrackBarAccessible::maximumValue() const
{
    return bar()->maximum();
}

QVariant TSkTrackBarAccessible::minimumValue() const
{
    return bar()->minimum();
}

QVariant TSkTrackBarAccessible::minimumStepSize() const
{
    return bar()->singleStep();
}

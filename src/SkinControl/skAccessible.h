#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class TSkCheckBox;
class TSkLabel;
class TSkSpeedButton;
class TSkTrackBar;

// What assistive technology is told about the skinned controls whose Qt base says too little or
// the wrong thing: a speed button is a button (Qt calls every checkable one a check box), a label
// that takes the focus and a click is a button, a check box toggled by assistive technology
// raises its action as a click does, a track bar is named after the label beside or
// above it, a screen is a window and a panel a group.
namespace sk::accessibility {

// Installs the factory for the skinned controls; a later call does nothing. A factory installed
// after it (the screens' own) is asked first.
void Install();

// The caption a control shows, without its mnemonic marks; empty when it holds no letter or digit
// (a "★" alone names nothing).
QString Caption(const QString& text);

} // namespace sk::accessibility

class TSkSpeedButtonAccessible : public QAccessibleWidget
{
public:
    explicit TSkSpeedButtonAccessible(TSkSpeedButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TSkSpeedButton* button() const;
};

class TSkCheckBoxAccessible : public QAccessibleWidget
{
public:
    explicit TSkCheckBoxAccessible(TSkCheckBox* box);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TSkCheckBox* box() const;
};

class TSkLabelAccessible : public QAccessibleWidget
{
public:
    // StaticText for a plain caption, Button for a tile the child clicks, StatusBar for the line
    // where verdicts appear.
    TSkLabelAccessible(TSkLabel* label, QAccessible::Role role);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    TSkLabel* label() const;
};

class TSkTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TSkTrackBarAccessible(TSkTrackBar* bar);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TSkTrackBar* bar() const;
};

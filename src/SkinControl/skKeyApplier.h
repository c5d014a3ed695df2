#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TSkPopMenu;
class TSkStractPrivate;
struct TObjectType;

// Applies the keys of a section: the common keys of every control, the form's keys and the
// type's own keys from the registry; reads the sections of hot keys and pop-up menus.
class TSkKeyApplier
{
public:
    explicit TSkKeyApplier(TSkStractPrivate& d) : d(d) {}

    void setProperty(QWidget* control, const QString& name, bool geometryOnly, const QString& type);
    void applyKeys(QWidget* control, const QString& name, bool geometryOnly, const QString& type,
                   const TObjectType* t, const QStringList& lines);
    void applyAnchor(QWidget* control, const QString& value);
    void applySkin(QWidget* control, const QString& value, bool themeObjectFirst, bool themeOnly);
    void makeHotKeys(const QString& section);
    void makeMenu(TSkPopMenu* menu, const QString& section);
    // A key the type's table lacks: reported unless every object has it.
    void unknownKey(const QString& key, const QStringList& known);
    QString currentSection() const { return m_section; }
    // The key being applied, its place in the section and its value.
    QString currentKey() const { return m_key; }
    int currentKeyIndex() const { return m_keyIndex; }
    QString currentValue() const { return m_value; }

private:
    bool applyCommonKey(QWidget* control, const QString& key, const QString& value);
    void applyFormKey(const QString& key, const QString& value);
    // A size or position within the builder's limits; a value outside is reported and clamped.
    int geometry(QWidget* control, const QString& key, const QString& value);
    void reportKey(const QString& text);
    // A theme object the sheet that styles the control has no rule for.
    void checkTheme(QWidget* control, const QString& themeObject, const QString& sheet,
                    const QString& skinName);

    TSkStractPrivate& d;
    QString m_section;
    QString m_type;
    QString m_key;
    QString m_value;
    int m_keyIndex = -1;
};

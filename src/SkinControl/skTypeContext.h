#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QObject;
class QWidget;
class TSkPopMenu;
class TSkStract;

namespace sk {

// What the type tables and commands ask of a screen's builder beyond the look-ups screens use:
// skins, reports of unknown keys, raising a control's action, menus, hot keys and favourites.
// A view on the builder, cheap to make where it is needed.
class TypeContext
{
public:
    explicit TypeContext(TSkStract& stract) : m_stract(stract) {}

    // "skin" of a control: "theme object*skin file" when themeObjectFirst (controls), "skin
    // file*theme object" otherwise (the form); themeOnly ignores the file part.
    void ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst, bool themeOnly);
    // A key the type's table lacks (known: the table's keys): reported with its section, unless
    // it is one the builder reads in every section.
    void UnknownKey(const QString& key, const QStringList& known = {});
    // Raise the control's action, as a click or as a key.
    void ControlClick(QObject* control);
    void ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift);
    QString AskFileName(const QString& filter);
    void MakeHotKeys(const QString& section);
    void MakeMenu(TSkPopMenu* menu, const QString& section);
    // An entry is "caption=target".
    void AddFavorite(const QString& entry);
    void DeleteFavorite(const QString& target);
    void setHelpId(const QString& id);

private:
    TSkStract& m_stract;
};

} // namespace sk

#pragma once

// What the type tables of the controls share: a key table per class and the handlers of the
// keys several types have.

#include "Convert.h"
#include "ValueUtils.h"
#include "skSkin.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <QPalette>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sk::keys {

// One key of a type: what it does to a control of class T.
template <class T> using KeyHandler = std::function<void(TSkStract&, T&, const QString& value)>;

template <class T> using KeyList = std::initializer_list<std::pair<const char*, KeyHandler<T>>>;

// The type pass of one class: look the key up in its table; a key the table lacks goes to
// UnknownKey, which passes over the common keys, "type" and "master" and tells the author of
// any other.
// A dozen keys at most: a plain search beats hashing every key of every object.
template <class T> auto keyTable(KeyList<T> keys)
{
    std::vector<std::pair<QString, KeyHandler<T>>> table;
    QStringList names;
    for (const auto& [name, handler] : keys) {
        table.emplace_back(QString::fromLatin1(name), handler);
        names << table.back().first;
    }
    return [table = std::move(table), names = std::move(names)](
               TSkStract& stract, QWidget* control, const QString& key, const QString& value) {
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&key](const auto& entry) { return entry.first == key; });
        if (it == table.end()) {
            sk::TypeContext(stract).UnknownKey(key, names);
            return;
        }
        if (T* typed = qobject_cast<T*>(control))
            it->second(stract, *typed, value);
    };
}

// Handlers shared by several types.

template <class T> void setAction(TSkStract&, T& c, const QString& v)
{
    c.Action = v;
}

template <class T> void setHint(TSkStract&, T& c, const QString& v)
{
    c.setToolTip(v);
}

template <class T> void setText(TSkStract&, T& c, const QString& v)
{
    c.setText(v);
}

template <class T> void setChecked(TSkStract&, T& c, const QString& v)
{
    c.setChecked(ParseBool(v, false));
}

// A font with an optional colour, which becomes the colour of the caption's role.
template <class T, QPalette::ColorRole Role> void setFont(TSkStract&, T& c, const QString& v)
{
    QFont font = c.font();
    QColor colour;
    ParseFont(font, v, &colour);
    c.setFont(font);
    if (colour.isValid())
        TSkSkin::SetOwnColor(&c, Role, colour);
}

template <class T> void setSkin(TSkStract& s, T& c, const QString& v)
{
    sk::TypeContext(s).ApplySkin(&c, v, true, false);
}

template <class T> void setSkinThemeOnly(TSkStract& s, T& c, const QString& v)
{
    sk::TypeContext(s).ApplySkin(&c, v, true, true);
}

// Size limits; 0 means no limit, as it does for the structure files.
template <class T> void setMinWidth(TSkStract&, T& c, const QString& v)
{
    c.setMinimumWidth(qMax(StrToInt(v), 0));
}

template <class T> void setMinHeight(TSkStract&, T& c, const QString& v)
{
    c.setMinimumHeight(qMax(StrToInt(v), 0));
}

template <class T> void setMaxWidth(TSkStract&, T& c, const QString& v)
{
    const int n = StrToInt(v);
    c.setMaximumWidth(n > 0 ? n : QWIDGETSIZE_MAX);
}

template <class T> void setMaxHeight(TSkStract&, T& c, const QString& v)
{
    const int n = StrToInt(v);
    c.setMaximumHeight(n > 0 ? n : QWIDGETSIZE_MAX);
}

template <class T> QWidget* make(QWidget* parent, const QString& name)
{
    auto* control = new T(parent);
    control->setObjectName(name);
    return control;
}

// Clicks and double clicks go to the builder's click handler while the builder lives.
template <class T, class Signal> void wireClick(TSkStract& stract, QWidget* control, Signal signal)
{
    if (T* typed = qobject_cast<T*>(control))
        QObject::connect(typed, signal, &stract,
                         [&stract, typed] { sk::TypeContext(stract).ControlClick(typed); });
}

} // namespace sk::keys

/*
 * Keeps one set of widgets in three views: creation order, type and name. add() enters a widget in
 * all three and connects to its destroyed signal, which takes it out again, so widgets may be
 * deleted from outside. The entries are QPointers, and the look-ups pass over those that have
 * become null.
 */
#include "skObjectList.h"

#include "TextUtils.h"
#include "controls/TSkSpeedButton.h"
#include "skAction.h"

void TSkObjectList::reserve(qsizetype count)
{
    // count is how many more objects are coming, on top of those already held.
    m_objects.reserve(m_objects.size() + count);
    m_byName.reserve(m_byName.size() + count);
}

void TSkObjectList::add(const QString& type, QWidget* control)
{
    // The name is read once, here: set it before add(), as a later renaming does not move the
    // entry.
    const QString name = control->objectName().toLower();
    m_objects.append(control);
    m_lists[type].append(control);
    m_byName[name].append({control, type});
    // type and name are captured by value to find the right lists again without asking the dying
    // widget. m_context ends the connection together with this object.
    QObject::connect(control, &QObject::destroyed, &m_context, [this, type, name](QObject* gone) {
        if (m_destroying)
            return;
        auto drop = [gone](ObjectList& list) {
            list.removeIf([gone](const QPointer<QWidget>& w) {
                return !w || static_cast<QObject*>(w.data()) == gone;
            });
        };
        drop(m_objects);
        drop(m_lists[type]);
        m_byName[name].removeIf([gone](const Named& n) {
            return !n.widget || static_cast<QObject*>(n.widget.data()) == gone;
        });
    });
}

void TSkObjectList::destroyAll()
{
    // Without the flag each deletion would run the handler above and shrink m_objects under the
    // loop. An entry already gone is null, and deleting null does nothing.
    m_destroying = true;
    // Children were created after their parents: freeing from the end frees each once.
    for (qsizetype i = m_objects.size() - 1; i >= 0; --i)
        delete m_objects[i].data();
    m_objects.clear();
    m_lists.clear();
    m_byName.clear();
}

const TSkObjectList::ObjectList& TSkObjectList::list(const QString& type) const
{
    // An unknown type gets this shared empty list, so the returned reference stays valid and the
    // look-up adds no entry.
    static const ObjectList empty;
    const auto it = m_lists.constFind(type);
    return it == m_lists.constEnd() ? empty : *it;
}

QWidget* TSkObjectList::find(const QString& name) const
{
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        return nullptr;
    // Several objects may share a name; when the first is gone, the next one answers.
    for (const Named& n : *it)
        if (n.widget)
            return n.widget;
    return nullptr;
}

QWidget* TSkObjectList::find(const QString& name, const QString& type) const
{
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        return nullptr;
    // The type must match exactly as it was given to add(); only the name ignores case.
    for (const Named& n : *it)
        if (n.widget && n.type == type)
            return n.widget;
    return nullptr;
}

QWidget* TSkObjectList::findComboByAction(const QString& name) const
{
    for (const auto& w : list(QStringLiteral("combo_box"))) {
        // The cast gives null for a widget that is gone as well as for one without an action.
        auto* source = qobject_cast<TSkActionControl*>(w.data());
        if (source &&
            TextBefore(source->Action, QStringLiteral("*")).compare(name, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

TSkSpeedButton* TSkObjectList::findSpeedButtonByAction(const QString& name,
                                                       const QString& parameters) const
{
    for (const auto& w : list(QStringLiteral("sp_button"))) {
        auto* button = qobject_cast<TSkSpeedButton*>(w.data());
        if (!button)
            continue;
        const QString action = button->Action;
        if (TextBefore(action, QStringLiteral("*")).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int star = action.indexOf(QLatin1Char('*'));
        // Empty parameters accept the first button with the command. Otherwise the text after the
        // first star must match, case included: "open*5" answers to "5", while a plain "open" does
        // not.
        if (parameters.isEmpty() || (star >= 0 && action.mid(star + 1) == parameters))
            return button;
    }
    return nullptr;
}

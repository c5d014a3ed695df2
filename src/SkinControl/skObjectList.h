#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class TSkSpeedButton;

// The objects of one screen: in creation order, by type and by name. An object destroyed by
// anyone leaves every list.
class TSkObjectList
{
public:
    using ObjectList = QList<QPointer<QWidget>>;

    TSkObjectList() = default;

    void reserve(qsizetype count);
    void add(const QString& type, QWidget* control);
    // Frees every object, children after their parents, and empties the lists.
    void destroyAll();

    const ObjectList& all() const { return m_objects; }
    const ObjectList& list(const QString& type) const;
    // By name, ignoring case, the first in creation order.
    QWidget* find(const QString& name) const;
    QWidget* find(const QString& name, const QString& type) const;
    // The first combo box whose action names the command.
    QWidget* findComboByAction(const QString& name) const;
    TSkSpeedButton* findSpeedButtonByAction(const QString& name, const QString& parameters) const;

private:
    struct Named
    {
        QPointer<QWidget> widget;
        QString type;
    };

    QObject m_context; // owns the connections that drop destroyed objects
    ObjectList m_objects;
    QHash<QString, ObjectList> m_lists;    // by type
    QHash<QString, QList<Named>> m_byName; // by lower-case name, creation order
    bool m_destroying = false;
};

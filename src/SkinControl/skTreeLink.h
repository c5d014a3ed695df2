#pragma once

#include <QObject>
#include <QString>

// What a panel needs of a tree whose selection follows its page. The tree classes implement
// it; the panel finds it on the linked widget with qobject_cast, so a tree of any kind, or
// none yet, keeps the panel working.
class TSkTreeLink
{
public:
    virtual ~TSkTreeLink() = default;
    virtual QString GetSelectedValue() const = 0;
    // Selects what FindByValue gives for the value (nothing when it gives none) and brings
    // it into view.
    virtual void SelectByValue(const QString& value) = 0;
};

Q_DECLARE_INTERFACE(TSkTreeLink, "trainer.TSkTreeLink")

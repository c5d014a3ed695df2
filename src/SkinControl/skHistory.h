#pragma once

#include <QObject>
#include <QString>

// What a history menu reads of the object it lists: an HTML panel's pages or a tree's visited
// nodes. Index 0 is the newest entry. The builder finds it with qobject_cast.
class TSkHistorySource
{
public:
    virtual ~TSkHistorySource() = default;
    virtual int historyCount() const = 0;
    virtual int historyCurrent() const = 0;
    virtual QString historyCaption(int index) const = 0;
    // A page's file name; empty for a tree.
    virtual QString historyFile(int index) const = 0;
    // False once the entry's node is gone from its tree.
    virtual bool historyAlive(int index) const = 0;
    // The entry's node is the tree's selected one.
    virtual bool historySelected(int index) const = 0;
};

Q_DECLARE_INTERFACE(TSkHistorySource, "trainer.TSkHistorySource")

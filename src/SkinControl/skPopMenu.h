#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>

// A menu item raising its own command string.
class TSkItem : public QAction, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)
public:
    explicit TSkItem(QObject* owner) : QAction(owner) {}
    QString Key; // the favourite the item stands for; empty otherwise
};

// A pop-up menu built from its section (MakeMenu); also the history and favourites menu.
class TSkPopMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TSkPopMenu(QWidget* owner);
    ~TSkPopMenu() override;

    QWidget* Owner = nullptr;
    QList<TSkItem*> Items; // mirror of the top-level items, in menu order
    QString HistoryTarget;
    bool HistoryBack = false;
    bool HistoryPrev = false;
    bool HistoryFull = false;
    int CheckedIndex = -1;
    QString GlobAction;
    int FixedCount = 0;
    int LastCount = 0;
    int CaptionLength = 0; // 0 = no limit

    TSkItem* ItemAt(int index) const;
    TSkItem* FindByAction(const QString& action) const;
    int DeleteByAction(const QString& action);
    int DeleteByKey(const QString& key);
    void DeleteAt(int index);
    void Clear();
    TSkItem* AddItem(const QString& caption, const QString& action, const QString& shortcut);
    TSkItem* InsertItem(int index, const QString& caption, const QString& shortcut,
                        const QString& action);
    int Count() const { return int(Items.size()); }

Q_SIGNALS:
    void itemClicked(TSkItem* item);

private:
    void setup(TSkItem* item, const QString& caption, const QString& action,
               const QString& shortcut);
};

SK_OBJECT_TYPE(TSkPopMenu, "pop_menu")

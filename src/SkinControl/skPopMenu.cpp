/*
 * Keeps Items in step with the actions QMenu shows: each insertion or removal here changes both.
 * New items pass through setup(), which turns their triggered signal into the menu's itemClicked.
 * Lookups ignore case and stop at the first match; the deleting ones return the index the item
 * had, or -1.
 */
#include "skPopMenu.h"

#include "TextUtils.h"
#include "skHotKey.h"

#include <QKeySequence>

TSkPopMenu::TSkPopMenu(QWidget* owner) : QMenu(owner), Owner(owner) {}

TSkPopMenu::~TSkPopMenu()
{
    Clear();
}

TSkItem* TSkPopMenu::ItemAt(int index) const
{
    return index >= 0 && index < Count() ? Items.at(index) : nullptr;
}

TSkItem* TSkPopMenu::FindByAction(const QString& action) const
{
    for (TSkItem* item : Items)
        if (item->Action.compare(action, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

int TSkPopMenu::DeleteByAction(const QString& action)
{
    for (int i = 0; i < Count(); ++i) {
        if (Items.at(i)->Action.compare(action, Qt::CaseInsensitive) == 0) {
            DeleteAt(i);
            return i;
        }
    }
    return -1;
}

int TSkPopMenu::DeleteByKey(const QString& key)
{
    for (int i = 0; i < Count(); ++i) {
        if (Items.at(i)->Key.compare(key, Qt::CaseInsensitive) == 0) {
            DeleteAt(i);
            return i;
        }
    }
    return -1;
}

void TSkPopMenu::DeleteAt(int index)
{
    if (index < 0 || index >= Count())
        return;
    removeAction(Items.takeAt(index)); // the item stays owned by the menu
}

void TSkPopMenu::Clear()
{
    // QMenu::clear() deletes the actions it owns; ours go first, explicitly, and once.
    const QList<TSkItem*> items = Items;
    // Emptied before the deletions, so Items never holds a pointer to a deleted item.
    Items.clear();
    for (TSkItem* item : items) {
        removeAction(item);
        delete item;
    }
    clear();
}

void TSkPopMenu::setup(TSkItem* item, const QString& caption, const QString& action,
                       const QString& shortcut)
{
    item->Action = action;
    // CaptionLength is read here only; changing it later leaves the captions of existing items as
    // they are.
    item->setText(CutText(caption, CaptionLength));
    // The key fires through the form's hot-key table; the menu only shows it.
    item->setShortcut(QKeySequence(TextToShortCut(shortcut)));
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, this, [this, item] { Q_EMIT itemClicked(item); });
}

TSkItem* TSkPopMenu::AddItem(const QString& caption, const QString& action, const QString& shortcut)
{
    auto* item = new TSkItem(this);
    setup(item, caption, action, shortcut);
    Items.append(item);
    addAction(item);
    return item;
}

TSkItem* TSkPopMenu::InsertItem(int index, const QString& caption, const QString& shortcut,
                                const QString& action)
{
    // With no items the index does not matter. AddItem takes action before shortcut, the reverse
    // of this method's order.
    if (Items.isEmpty())
        return AddItem(caption, action, shortcut);
    // Out-of-range positions go to the nearer end: with 4 items, -3 becomes 0 and 99 becomes 4.
    index = std::clamp(index, 0, Count());
    auto* item = new TSkItem(this);
    setup(item, caption, action, shortcut);
    // Must precede Items.insert: Items.at(index) still has to be the item to insert before. A null
    // one makes insertAction append.
    insertAction(index < Count() ? Items.at(index) : nullptr, item);
    Items.insert(index, item);
    return Items.at(index);
}

/*
 * Runs a tree of values with optional check boxes, in which selecting an item can open its branch
 * and, unless silenced, raises treeClick. LoadFile reads lines with the same parser and placer as
 * TSkTree and adds a record for a line that carries a value; the item stores the index of its
 * record. The record holds the checked state, which setChecked and itemChecked keep in step with
 * the box. Selection changes end in onSelectionChanged, where m_autoExpand and m_silent decide
 * whether the branch opens and the click is raised.
 */
#include "TSkTreeEx.h"

#include "TSkTree.h"
#include "TextUtils.h"
#include "skSkin.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int RecordRole = Qt::UserRole;

// The item under the mouse on the track colour.
class TrackDelegate : public QStyledItemDelegate
{
public:
    explicit TrackDelegate(TSkTreeEx* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QColor track = m_tree->TrackColor();
        if (!track.isValid() || !(option.state & QStyle::State_MouseOver) ||
            (option.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The fill goes first and the base then draws without the hover state, which keeps the
        // style from painting its own hover background over the track colour.
        painter->fillRect(option.rect, track);
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_MouseOver;
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    TSkTreeEx* m_tree;
};

// Selection changes while it lives raise nothing.
class Silence
{
public:
    // The former value is kept and restored, so one Silence inside another doesn't end the outer
    // one early.
    explicit Silence(bool& silent) : m_silent(silent), m_was(silent) { m_silent = true; }
    ~Silence() { m_silent = m_was; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    bool& m_silent;
    bool m_was;
};

} // namespace

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false); // no expand buttons: a branch opens when it is selected
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false); // a double click checks
    setItemDelegate(new TrackDelegate(this));

    connect(this, &QTreeWidget::itemSelectionChanged, this, &TSkTreeEx::onSelectionChanged);
    connect(this, &QTreeWidget::itemChanged, this, &TSkTreeEx::itemChecked);
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTreeEx::branchExpanded);
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        // A press that selected an item has raised the action through the selection already.
        if (m_selectionChanges == m_changesAtPress)
            Q_EMIT treeClick();
    });
}

TSkTreeEx::~TSkTreeEx()
{
    blockSignals(true);
    QTreeWidget::clear();
}

void TSkTreeEx::Clear()
{
    QTreeWidget::clear();
    m_records.clear();
}

void TSkTreeEx::LoadFile(const QString& name)
{
    Clear();
    const QStringList lines = sk::tree::ContentLines(name);
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    sk::tree::TPlacer placer;
    for (const QString& line : lines) {
        const sk::tree::TLine parts = sk::tree::SplitLine(line);
        QTreeWidgetItem* item = placer.place(*this, parts.level);
        if (item) {
            item->setText(0, parts.caption);
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable); // until it gets a value
        } else {
            item = placer.last();
        }
        if (parts.value.isEmpty())
            continue;
        // The record must exist before setCheckBox runs, because that reads the checked state
        // through it and the itemChanged it causes writes back into it. The value is everything
        // after the first semicolon: "Intro;a;b" keeps "a;b".
        m_records.push_back({parts.value, item, 0});
        item->setData(0, RecordRole, int(m_records.size() - 1));
        setCheckBox(item, m_showCheckBoxes);
    }
    setUpdatesEnabled(updates);
}

int TSkTreeEx::recordOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    bool ok = false;
    const int record = item->data(0, RecordRole).toInt(&ok);
    // An item whose line had no value has no index stored; ok tells that case from a real index 0.
    return ok && record >= 0 && record < int(m_records.size()) ? record : -1;
}

QString TSkTreeEx::ItemValue(const QTreeWidgetItem* item) const
{
    const int record = recordOf(item);
    return record < 0 ? QString() : m_records[record].value;
}

QString TSkTreeEx::GetSelectedValue() const
{
    return ItemValue(Selected());
}

QTreeWidgetItem* TSkTreeEx::FindByValue(const QString& value) const
{
    for (const TData& record : m_records)
        if (record.value.compare(value, Qt::CaseInsensitive) == 0)
            return record.item;
    return nullptr;
}

QTreeWidgetItem* TSkTreeEx::Selected() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TSkTreeEx::SelectByValue(const QString& value)
{
    // A silenced change still opens the selected branch; only treeClick is held back.
    const Silence silence(m_silent);
    QTreeWidgetItem* item = FindByValue(value);
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

// Unlike SelectByValue, it raises treeClick when the selection changes, and an unknown value
// leaves the selection as it is.
void TSkTreeEx::GoToValue(const QString& value)
{
    setFocus();
    if (QTreeWidgetItem* item = FindByValue(value)) {
        scrollToItem(item);
        setCurrentItem(item);
    }
}

void TSkTreeEx::SelectPrev()
{
    QTreeWidgetItem* item = Selected();
    QTreeWidgetItem* prev = item ? itemAbove(item) : nullptr;
    if (!prev)
        return;
    // Stepping raises treeClick but opens no branch. With automatic opening, a step onto a closed
    // branch would open it, and the next step down would enter it instead of going past. The
    // selection change is handled before setCurrentItem returns, so the flag can be put back right
    // after.
    m_autoExpand = false;
    setCurrentItem(prev);
    m_autoExpand = true;
}

void TSkTreeEx::SelectNext()
{
    QTreeWidgetItem* item = Selected();
    QTreeWidgetItem* next = item ? itemBelow(item) : nullptr;
    if (!next)
        return;
    m_autoExpand = false;
    setCurrentItem(next);
    m_autoExpand = true;
}

void TSkTreeEx::drawBranches(QPainter*, const QRect&, const QModelIndex&) const
{
    // No expand buttons: a branch opens when it is selected.
}

void TSkTreeEx::ShowOrHide()
{
    // isHidden() is the widget's own flag; isVisible() is also false under a hidden parent and
    // would not tell the two states apart there.
    setVisible(isHidden());
}

bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) const
{
    return item && item->data(0, Qt::CheckStateRole).isValid();
}

bool TSkTreeEx::IsChecked(const QTreeWidgetItem* item) const
{
    return HasCheckBox(item) && item->checkState(0) == Qt::Checked;
}

bool TSkTreeEx::RecordChecked(const QTreeWidgetItem* item) const
{
    const int record = recordOf(item);
    return record >= 0 && m_records[record].checked != 0;
}

// The checked state outlives the box. For a checked item, hiding clears the role and itemChecked
// then ignores the change, as no box is left, so the record keeps 1; showing the box again
// restores the tick from it.
void TSkTreeEx::setCheckBox(QTreeWidgetItem* item, bool shown)
{
    if (shown) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, RecordChecked(item) ? Qt::Checked : Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TSkTreeEx::setChecked(QTreeWidgetItem* item, bool value)
{
    // This also turns away a null item. Boxes are given only to items with a record, so recordOf
    // cannot return -1 past this check.
    if (!HasCheckBox(item))
        return;
    item->setCheckState(0, value ? Qt::Checked : Qt::Unchecked);
    // Set here too: the item sends no change when the state is the same.
    m_records[recordOf(item)].checked = value ? 1 : 0;
}

void TSkTreeEx::SetShowCheckBoxes(bool value)
{
    m_showCheckBoxes = value;
    for (const TData& record : m_records)
        setCheckBox(record.item, value);
}

void TSkTreeEx::CheckAll()
{
    for (const TData& record : m_records)
        setChecked(record.item, true);
}

void TSkTreeEx::UnCheckAll()
{
    for (const TData& record : m_records)
        setChecked(record.item, false);
}

void TSkTreeEx::SetSelectedChecked(bool value)
{
    setChecked(Selected(), value);
}

void TSkTreeEx::ToggleChecked()
{
    QTreeWidgetItem* item = Selected();
    setChecked(item, !IsChecked(item));
}

void TSkTreeEx::itemChecked(QTreeWidgetItem* item)
{
    // itemChanged comes for text and flags as well; the tests for a record and a box let through
    // just the items that have a state to store.
    const int record = recordOf(item);
    if (record >= 0 && HasCheckBox(item))
        m_records[record].checked = item->checkState(0) == Qt::Checked ? 1 : 0;
}

void TSkTreeEx::onSelectionChanged()
{
    ++m_selectionChanges;
    QTreeWidgetItem* item = Selected();
    if (!item)
        return;
    if (m_autoExpand && item->childCount() > 0)
        expandItem(item);
    if (!m_silent)
        Q_EMIT treeClick();
}

void TSkTreeEx::branchExpanded(QTreeWidgetItem* item)
{
    if (item->parent() || m_collapsing)
        return;
    // One top-level branch open at a time: the rest of the tree closes.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    m_collapsing = true;
    // The walk covers nested items too, also those under the opened branch, so that branch shows
    // its inner branches closed.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (*it != item && (*it)->isExpanded())
            (*it)->setExpanded(false);
    m_collapsing = false;
    setUpdatesEnabled(updates);
}

void TSkTreeEx::SetTrackColor(const QColor& colour)
{
    m_trackColor = colour;
    viewport()->setAttribute(Qt::WA_Hover, colour.isValid());
    viewport()->update();
}

void TSkTreeEx::SetScrollColor(const QColor& colour)
{
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
            TSkSkin::SetOwnColor(bar, role, colour);
}

bool TSkTreeEx::MakeClickAction(RHelpAction& action, TSkStract&)
{
    const QString value = GetSelectedValue();
    // No selection, or an item without a value, gives no action.
    if (value.isEmpty())
        return false;
    action.Command = InsertParam(Action, value, true);
    return true;
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event)
{
    // Space checks once; the item view's own Space would check a second time.
    if (event->key() == Qt::Key_Space && HasCheckBox(Selected())) {
        SetSelectedChecked(!IsChecked(Selected()));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TSkTreeEx::mousePressEvent(QMouseEvent* event)
{
    // Taken before the base handles the press and moves the selection. If the count then goes from
    // 4 to 5, the selection change has been handled and the click adds nothing; a press on the
    // item already selected leaves it at 4, so the click raises the action.
    m_changesAtPress = m_selectionChanges;
    QTreeWidget::mousePressEvent(event);
}

void TSkTreeEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The release ending a double click would check the box a second time.
    if (m_skipRelease) {
        m_skipRelease = false;
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The flag lasts for one release, which mouseReleaseEvent then keeps from the base.
    m_skipRelease = true;
    event->accept();
    ToggleChecked();
}

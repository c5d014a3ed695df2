/*
 * Parses indented content files and runs a tree of their nodes with values, pictures and a
 * selection history. LoadFile takes each line through SplitLine and TPlacer::place, and setRecord
 * then ties the node to its entry in m_nodes by an index stored in the node. A selection change
 * goes through onSelectionChanged, which records history and refreshes the two bound buttons,
 * while treeClick is a separate signal sent by clicks, key releases and the navigation methods.
 * The pointers in m_nodes and in the history are valid only as long as the widget's items, so
 * Clear must empty them all together.
 */
#include "TSkTree.h"

#include "Errors.h"
#include "LoadPicture.h"
#include "Log.h"
#include "PakIniFile.h"
#include "TSkSpeedButton.h"
#include "TextUtils.h"
#include "skUseStract.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace sk::tree {

QStringList ContentLines(const QString& fileName)
{
    QStringList lines = LoadText(fileName).split(QStringLiteral("\r\n"));
    lines.removeLast(); // every line ends with a break, the last one too
    return lines;
}

// Each leading tab or space counts as one level, mixed freely: two tabs and a space give level 3.
// One tab followed by "Intro;intro.htm;book.bmp" gives level 1, caption "Intro" and value
// "intro.htm;book.bmp"; later semicolons are left for the caller.
TLine SplitLine(const QString& line)
{
    TLine out;
    while (out.level < line.size() &&
           (line.at(out.level) == QLatin1Char('\t') || line.at(out.level) == QLatin1Char(' ')))
        ++out.level;
    const QString rest = line.mid(out.level);
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    out.caption = rest.left(semicolon);
    if (semicolon >= 0)
        out.value = rest.mid(semicolon + 1);
    return out;
}

// m_lastLevel is the depth really given to m_last, not the indentation read, so the steps up
// through the parents stay within the tree. A null return leaves both members as they were, and
// the next line is compared with the same node.
QTreeWidgetItem* TPlacer::place(QTreeWidget& tree, int level)
{
    QTreeWidgetItem* parent = nullptr;
    int newLevel = 0;
    if (!m_last) {
        // The first line is a top-level node however far it is indented.
    } else if (level == m_lastLevel) {
        parent = m_last->parent();
        newLevel = level;
    } else if (level == m_lastLevel + 1) {
        parent = m_last;
        newLevel = level;
    } else if (level > m_lastLevel + 1) {
        return nullptr;
    } else {
        // With the last node at depth 3 and a line at level 1, ancestor starts at depth 2 and the
        // loop lifts it once, to depth 1. The new node becomes its sibling under the parent at
        // depth 0. At level 0 the parent comes out null, which makes a top-level node.
        QTreeWidgetItem* ancestor = m_last->parent();
        int ancestorLevel = m_lastLevel - 1;
        while (ancestorLevel > level) {
            ancestor = ancestor->parent();
            --ancestorLevel;
        }
        parent = ancestor->parent();
        newLevel = ancestorLevel;
    }
    m_last = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    m_lastLevel = newLevel;
    return m_last;
}

} // namespace sk::tree

namespace {

constexpr int RecordRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

// The selected node in the tree's select colour and font; the selection stays as bright when
// the tree loses the focus.
class SelectedNodeDelegate : public QStyledItemDelegate
{
public:
    explicit SelectedNodeDelegate(TSkTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    // A select font larger than the tree's would need a taller row once the node is selected. The
    // hint is the larger of the plain and the selected size, so rows keep their height when the
    // selection moves.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem selected = option;
        selected.state |= QStyle::State_Selected;
        return size.expandedTo(QStyledItemDelegate::sizeHint(selected, index));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        option->font = m_tree->SelectFont();
        option->fontMetrics = QFontMetrics(option->font);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, m_tree->SelectColor());
            option->palette.setColor(group, QPalette::HighlightedText, m_tree->SelectTextColor());
        }
    }

private:
    TSkTree* m_tree;
};

// Selection changes made while it lives go into the history or not, as it says.
class HistoryPause
{
public:
    explicit HistoryPause(bool& record) : m_record(record) { m_record = false; }
    ~HistoryPause() { m_record = true; }
    HistoryPause(const HistoryPause&) = delete;
    HistoryPause& operator=(const HistoryPause&) = delete;

private:
    bool& m_record;
};

// Stops repainting during bulk changes and puts back the state it found rather than true, so
// brackets can nest and a widget whose updates were already off stays that way.
class UpdateBracket
{
public:
    explicit UpdateBracket(QWidget* w) : m_widget(w), m_enabled(w->updatesEnabled())
    {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdateBracket() { m_widget->setUpdatesEnabled(m_enabled); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    QWidget* m_widget;
    bool m_enabled;
};

} // namespace

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false); // the double click toggles the node itself
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new SelectedNodeDelegate(this));
    m_selectFont = font();
    m_selectColor = palette().color(QPalette::Active, QPalette::Highlight);

    connect(this, &QTreeWidget::itemSelectionChanged, this, &TSkTree::onSelectionChanged);
    connect(this, &QTreeWidget::itemClicked, this, [this] { Q_EMIT treeClick(); });
    // What is visible below and above the selected node changes with the branches.
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTree::UpdateButtons);
    connect(this, &QTreeWidget::itemCollapsed, this, &TSkTree::UpdateButtons);
}

TSkTree::~TSkTree()
{
    // The nodes go while the lists the handlers use still exist, and raise nothing.
    blockSignals(true);
    QTreeWidget::clear();
}

// The widget's clear() deletes the items, so the lists that point to them are emptied with it. The
// loaded pictures and their indexes stay, and a later LoadFile finds them without reading the
// files again.
void TSkTree::Clear()
{
    QTreeWidget::clear();
    m_nodes.clear();
    m_historyNodes.clear();
    m_historyCaptions.clear();
    m_historyPos = 0;
}

void TSkTree::LoadFile(const QString& name)
{
    Clear();
    const QStringList lines = sk::tree::ContentLines(name);
    UpdateBracket bracket(this);
    sk::tree::TPlacer placer;
    for (const QString& line : lines) {
        const sk::tree::TLine parts = sk::tree::SplitLine(line);
        QString rest = parts.value;
        QString value;
        SplitFirst(rest, QStringLiteral(";"), value);
        QTreeWidgetItem* node = placer.place(*this, parts.level);
        if (node)
            node->setText(0, parts.caption);
        else
            node = placer.last(); // two levels deeper: the line's value finds the node before
        // A line that made no node still gets a record, on the node placed last: its value and
        // picture replace what NodeValue and the icon showed, while FindByValue still finds the
        // node by the earlier value too. last() is not null here, since the first line always
        // makes a node.
        setRecord(node, value.trimmed(), rest);
    }
    // Done after the loop, because expandAll reaches only nodes that exist.
    applyOpenBlock();
}

void TSkTree::setRecord(QTreeWidgetItem* node, const QString& value, const QString& picture)
{
    m_nodes.push_back({value, node});
    node->setData(0, RecordRole, int(m_nodes.size() - 1));
    // Reset first, since the node may have taken a picture from an earlier line; if this line
    // names none, it ends with none.
    node->setData(0, ImageRole, -1);
    node->setIcon(0, QIcon());
    if (picture.trimmed().isEmpty())
        return;
    const int index = GetImageIndex(picture);
    node->setData(0, ImageRole, index);
    if (index >= 0)
        node->setIcon(0, QIcon(m_images.at(index)));
}

// Returns -1 for a picture that fails to load, and that result is cached too. The key is lower
// case, so names that differ only in case share one entry, loaded under whichever spelling came
// first.
int TSkTree::GetImageIndex(const QString& name)
{
    const QString key = name.trimmed().toLower();
    const auto found = m_imageIndexes.constFind(key);
    if (found != m_imageIndexes.constEnd())
        return *found;
    // Read under the name as written: a disk's names may differ in case.
    QPixmap picture;
    try {
        picture = QPixmap::fromImage(LoadPicture(name.trimmed()));
    } catch (const TError& error) {
        // A picture that cannot be read costs its nodes their picture, not the rest of the
        // tree; it is reported once and not read again.
        m_imageIndexes.insert(key, -1);
        if (TSkStract* builder = TSkStract::building())
            builder->ShowError(error.message());
        else
            WriteLog(error.message());
        return -1;
    }
    // The first picture loaded sets the icon size for the whole tree; later ones don't change it.
    if (m_images.isEmpty())
        setIconSize(picture.size());
    m_images.append(picture);
    const int index = int(m_images.size() - 1);
    m_imageIndexes.insert(key, index);
    return index;
}

int TSkTree::NodeImageIndex(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    const QVariant index = node->data(0, ImageRole);
    return index.isValid() ? index.toInt() : -1;
}

QString TSkTree::NodeValue(const QTreeWidgetItem* node) const
{
    if (!node)
        return {};
    bool ok = false;
    const int record = node->data(0, RecordRole).toInt(&ok);
    // ok is false when the role was never set; without that test the 0 from toInt would pass for
    // the first record.
    return ok && record >= 0 && record < int(m_nodes.size()) ? m_nodes[record].value : QString();
}

QString TSkTree::GetSelectedValue() const
{
    return NodeValue(Selected());
}

QTreeWidgetItem* TSkTree::FindByValue(const QString& value) const
{
    for (const TData& record : m_nodes)
        if (record.value.compare(value, Qt::CaseInsensitive) == 0)
            return record.node;
    return nullptr;
}

// Sends no treeClick. A value that isn't found clears the selection instead of keeping the old
// one.
void TSkTree::SelectByValue(const QString& value)
{
    QTreeWidgetItem* node = FindByValue(value);
    SetSelected(node);
    if (node)
        scrollToItem(node);
}

QTreeWidgetItem* TSkTree::Selected() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TSkTree::SetSelected(QTreeWidgetItem* node)
{
    if (node) {
        setCurrentItem(node);
        return;
    }
    // clearSelection leaves the current item in place, so it is dropped separately; otherwise the
    // arrow keys would go on from the old node.
    clearSelection();
    setCurrentItem(nullptr);
}

void TSkTree::SelectAndRaise(QTreeWidgetItem* node)
{
    if (!node)
        return;
    SetSelected(node);
    Q_EMIT treeClick();
}

void TSkTree::SelectPrev()
{
    QTreeWidgetItem* node = Selected();
    if (QTreeWidgetItem* prev = node ? itemAbove(node) : nullptr)
        SelectAndRaise(prev);
}

void TSkTree::SelectNext()
{
    QTreeWidgetItem* node = Selected();
    if (QTreeWidgetItem* next = node ? itemBelow(node) : nullptr)
        SelectAndRaise(next);
}

void TSkTree::UpdateButtons()
{
    QTreeWidgetItem* node = Selected();
    if (!node)
        return;
    if (m_nextButton)
        m_nextButton->setEnabled(itemBelow(node) != nullptr);
    if (m_prevButton)
        m_prevButton->setEnabled(itemAbove(node) != nullptr);
}

void TSkTree::onSelectionChanged()
{
    if (m_recordHistory) {
        m_historyPos = 0;
        if (QTreeWidgetItem* node = Selected()) {
            // The two lists run in opposite directions. After A, B and C are selected the nodes
            // are A, B, C and the captions C, B, A, so the 21st entry pushes the oldest off the
            // front of one and the back of the other. A node selected again later is listed again.
            m_historyNodes.append(node);
            m_historyCaptions.prepend(node->text(0));
            if (m_historyNodes.size() > MaxHistory) {
                m_historyNodes.removeFirst();
                m_historyCaptions.removeLast();
            }
        }
    }
    UpdateButtons();
}

int TSkTree::AbsoluteIndex(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<TSkTree*>(this)); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

// The inverse of AbsoluteIndex; an index past the last node gives null because the iterator ends
// there. Both walk the tree from its start on each call.
QTreeWidgetItem* TSkTree::NodeAt(int absoluteIndex) const
{
    if (absoluteIndex < 0)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<TSkTree*>(this));
    for (int i = 0; *it && i < absoluteIndex; ++i)
        ++it;
    return *it;
}

void TSkTree::GoHistory(int pos)
{
    if (topLevelItemCount() == 0 || pos < 0 || pos >= HistoryCount())
        return;
    // The click may select again (a page that follows its tree); that is no new entry either.
    HistoryPause pause(m_recordHistory);
    // Set while recording is off, as onSelectionChanged would otherwise put the position back to
    // 0.
    m_historyPos = pos;
    SetSelected(HistoryNode(pos));
    Q_EMIT treeClick();
}

QTreeWidgetItem* TSkTree::HistoryNode(int pos) const
{
    if (pos < 0 || pos >= HistoryCount())
        return nullptr;
    // Turns a position counted from the newest into an index counted from the oldest: with 5
    // entries, 0 gives index 4 and 4 gives index 0.
    return m_historyNodes.at(HistoryCount() - 1 - pos);
}

QString TSkTree::HistoryCaption(int pos) const
{
    return m_historyCaptions.value(pos);
}

bool TSkTree::historyAlive(int index) const
{
    // Entries go with their nodes (Clear), so a listed entry is alive.
    return HistoryNode(index) != nullptr;
}

bool TSkTree::historySelected(int index) const
{
    QTreeWidgetItem* node = HistoryNode(index);
    return node && node == Selected();
}

void TSkTree::ShowOrHide()
{
    sk::geometry::ShowOrHide(*this, m_saved);
}

// Turning the block off brings the buttons back but leaves the branches expanded as they stand.
void TSkTree::SetOpenBlock(bool value)
{
    m_openBlock = value;
    UpdateBracket bracket(this);
    applyOpenBlock();
}

void TSkTree::applyOpenBlock()
{
    // No expand buttons: none drawn (drawBranches), none to click.
    setRootIsDecorated(!m_openBlock);
    setItemsExpandable(!m_openBlock);
    viewport()->update();
    if (m_openBlock)
        expandAll();
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!m_openBlock)
        QTreeWidget::drawBranches(painter, rect, index);
}

void TSkTree::FullExpand()
{
    {
        UpdateBracket bracket(this);
        expandAll();
    }
    if (QTreeWidgetItem* node = Selected())
        scrollToItem(node);
}

void TSkTree::FullCollapse()
{
    UpdateBracket bracket(this);
    collapseAll();
}

void TSkTree::SetNextButton(TSkSpeedButton* button)
{
    m_nextButton = button;
    UpdateButtons();
}

void TSkTree::SetPrevButton(TSkSpeedButton* button)
{
    m_prevButton = button;
    UpdateButtons();
}

void TSkTree::SetSelectFont(const QFont& font, const QColor& colour)
{
    m_selectFont = font;
    m_ownSelectFont = true;
    if (colour.isValid())
        m_selectTextColor = colour;
    viewport()->update();
}

void TSkTree::SetSelectColor(const QColor& colour)
{
    m_selectColor = colour;
    viewport()->update();
}

// Without a selected node, or with an empty value, it returns false and leaves the action
// untouched.
bool TSkTree::MakeClickAction(RHelpAction& action, TSkStract&)
{
    const QString value = GetSelectedValue();
    if (value.isEmpty())
        return false;
    action.Command = InsertParam(Action, value, true);
    return true;
}

void TSkTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = Selected();
    QTreeWidget::keyPressEvent(event);
    // Only noted here; treeClick follows at the key's release, so holding an arrow key through ten
    // nodes raises one click, for the last of them.
    if (Selected() != before)
        m_keyMovedSelection = true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_enterPressed = true;
}

void TSkTree::keyReleaseEvent(QKeyEvent* event)
{
    QTreeWidget::keyReleaseEvent(event);
    // A key that only brought the focus here (Tab, Shift) raises nothing: the page stays.
    if (event->isAutoRepeat() || !(m_keyMovedSelection || m_enterPressed))
        return;
    m_keyMovedSelection = false;
    m_enterPressed = false;
    Q_EMIT treeClick();
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base would take the release that follows for a click; the expand button has toggled
    // the node at the first click already.
    m_skipRelease = true;
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    // The branch area lies left of the item's rectangle, so a smaller x in a row with children
    // means the expand button. With the block open there are no buttons to hit.
    const bool onButton = !m_openBlock && index.isValid() && model()->hasChildren(index) &&
                          event->position().x() < visualRect(index).left();
    if (onButton)
        return;
    QTreeWidgetItem* node = Selected();
    if (!node)
        return;
    UpdateBracket bracket(this);
    node->setExpanded(!node->isExpanded());
}

void TSkTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_skipRelease) {
        m_skipRelease = false;
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TSkTree::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    // Until SetSelectFont is called, the select font follows the tree's own.
    if (event->type() == QEvent::FontChange && !m_ownSelectFont)
        m_selectFont = font();
}

#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QColor>
#include <QTreeWidget>
#include <vector>

// The panel's side of the link lives with the panel; the interface has no other dependency.
#include "skTreeLink.h"

// A tree with check boxes in front of the items that have a value, one top-level branch open
// at a time and branches that open when selected. Selecting an item raises the tree's action
// with the item's value appended.
class TSkTreeEx : public QTreeWidget, public TSkActionControl, public TSkTreeLink
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkTreeLink)

public:
    explicit TSkTreeEx(QWidget* parent = nullptr);
    ~TSkTreeEx() override;

    // Replaces every item with the lines of the file (archive first, disk second); the value
    // is all after the first ";", blanks kept.
    void LoadFile(const QString& name);
    void Clear();
    int RecordCount() const { return int(m_records.size()); }

    QString GetSelectedValue() const override;
    QTreeWidgetItem* FindByValue(const QString& value) const;
    QString ItemValue(const QTreeWidgetItem* item) const;
    // Selects and shows the item of the value without raising the action: the panel that asks
    // loads the page itself.
    void SelectByValue(const QString& value) override;
    QTreeWidgetItem* Selected() const;
    // Focuses the tree and selects the item of the value, bringing it into view; the action
    // follows the selection. Nothing is selected when no item has the value.
    void GoToValue(const QString& value);
    void SelectPrev();
    void SelectNext();
    void ShowOrHide();

    void CheckAll();
    void UnCheckAll();
    void SetSelectedChecked(bool value);
    void ToggleChecked();
    bool HasCheckBox(const QTreeWidgetItem* item) const;
    bool IsChecked(const QTreeWidgetItem* item) const;
    // The checked flag the item's record keeps.
    bool RecordChecked(const QTreeWidgetItem* item) const;

    // Check boxes in front of the items with a value ("check").
    void SetShowCheckBoxes(bool value);
    bool ShowCheckBoxes() const { return m_showCheckBoxes; }
    // A selected branch opens.
    void SetAutoExpand(bool value) { m_autoExpand = value; }
    bool AutoExpand() const { return m_autoExpand; }

    void SetTrackColor(const QColor& colour);
    QColor TrackColor() const { return m_trackColor; }
    void SetScrollColor(const QColor& colour);

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;
    // Space checks here; no other key raises anything.
    bool MakeKeyAction(RHelpAction&, int, Qt::KeyboardModifiers, TSkStract&) override
    {
        return false;
    }

Q_SIGNALS:
    // A selection change that leaves an item selected, or a click that changed nothing: the
    // builder raises the action from it.
    void treeClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    struct TData
    {
        QString value;
        QTreeWidgetItem* item = nullptr;
        quint8 checked = 0;
    };

    int recordOf(const QTreeWidgetItem* item) const;
    void setCheckBox(QTreeWidgetItem* item, bool shown);
    void setChecked(QTreeWidgetItem* item, bool value);
    void onSelectionChanged();
    void itemChecked(QTreeWidgetItem* item);
    void branchExpanded(QTreeWidgetItem* item);

    std::vector<TData> m_records; // load order
    bool m_showCheckBoxes = true;
    bool m_autoExpand = true;
    bool m_silent = false; // selection changes raise nothing
    bool m_collapsing = false;
    int m_selectionChanges = 0;
    int m_changesAtPress = 0;
    bool m_skipRelease = false;
    QColor m_trackColor;
};

SK_OBJECT_TYPE(TSkTreeEx, "tree_ex")

#pragma once

#include "PanelGeometry.h"
#include "TSkSpeedButton.h"
#include "skAction.h"
#include "skHistory.h"
#include "skTypeName.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <vector>

// The panel's side of the link lives with the panel; the interface has no other dependency.
#include "skTreeLink.h"

// The content files of both trees: one node a line, its level the number of leading tabs and
// spaces, the caption up to the first ";".
namespace sk::tree {

// The lines of a content file (archive first, disk second).
QStringList ContentLines(const QString& fileName);

struct TLine
{
    int level = 0;
    QString caption;
    QString value; // all after the first ";", untouched
};
TLine SplitLine(const QString& line);

// Places the nodes of one file. The level of a line is compared with the depth of the node
// placed before it: the same depth makes a sibling, one more a child, less a node under the
// nearest ancestor no deeper than the line; a line two or more levels deeper makes no node.
class TPlacer
{
public:
    // The new node, or none when the line belongs to last().
    QTreeWidgetItem* place(QTreeWidget& tree, int level);
    QTreeWidgetItem* last() const { return m_last; }

private:
    QTreeWidgetItem* m_last = nullptr;
    int m_lastLevel = 0;
};

} // namespace sk::tree

// A table of contents: nodes loaded from a content file (indentation gives the level, ";"
// separates caption, value and picture), pictures per node, a browsing history of the selected
// nodes and previous/next navigation bound to two speed buttons. Selecting a node with the
// mouse or a key raises the tree's action with the node's value appended.
class TSkTree : public QTreeWidget,
                public TSkActionControl,
                public TSkTreeLink,
                public TSkHistorySource
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl TSkTreeLink TSkHistorySource)

public:
    static constexpr int MaxHistory = 20;

    explicit TSkTree(QWidget* parent = nullptr);
    ~TSkTree() override;

    // Replaces every node, and empties the history, with the lines of the file (archive
    // first, disk second). Throws TError when a node's picture cannot be read; the lines before
    // it stay loaded.
    void LoadFile(const QString& name);
    // Removes every node, its record and the history.
    void Clear();
    // The index in the tree's pictures of the picture file, loaded on first use; the name is
    // compared trimmed and ignoring case.
    int GetImageIndex(const QString& name);
    int ImageCount() const { return int(m_images.size()); }
    // The picture index of a node, -1 when it has none.
    int NodeImageIndex(const QTreeWidgetItem* node) const;

    QString GetSelectedValue() const override;
    // The node of the first record, in file order, whose value equals value ignoring case.
    QTreeWidgetItem* FindByValue(const QString& value) const;
    // The value of a node's record, empty for none.
    QString NodeValue(const QTreeWidgetItem* node) const;
    void SelectByValue(const QString& value) override;

    QTreeWidgetItem* Selected() const;
    // Selects the node (none clears the selection); recorded in the history like any change.
    void SetSelected(QTreeWidgetItem* node);
    // Selects the node and raises the tree's click, as a click on it would.
    void SelectAndRaise(QTreeWidgetItem* node);
    void SelectPrev();
    void SelectNext();
    void UpdateButtons();

    // Pre-order position among all nodes, expanded or not; -1 for none.
    int AbsoluteIndex(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeAt(int absoluteIndex) const;

    // Selects the history entry pos (0 the newest) without recording it and raises the click.
    void GoHistory(int pos);
    QTreeWidgetItem* HistoryNode(int pos) const;
    QString HistoryCaption(int pos) const;
    int HistoryCount() const { return int(m_historyNodes.size()); }
    int HistoryPos() const { return m_historyPos; }

    void ShowOrHide();
    int SavedLeft() const { return m_saved.left; }
    int SavedTop() const { return m_saved.top; }
    void SetOpenBlock(bool value);
    bool OpenBlock() const { return m_openBlock; }
    void FullExpand();
    void FullCollapse();

    void SetNextButton(TSkSpeedButton* button);
    void SetPrevButton(TSkSpeedButton* button);
    TSkSpeedButton* NextButton() const { return m_nextButton; }
    TSkSpeedButton* PrevButton() const { return m_prevButton; }

    // Font, text colour and background of the selected node.
    void SetSelectFont(const QFont& font, const QColor& colour = {});
    QFont SelectFont() const { return m_selectFont; }
    QColor SelectTextColor() const { return m_selectTextColor; }
    void SetSelectColor(const QColor& colour);
    QColor SelectColor() const { return m_selectColor; }

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;
    // Keys raise the click themselves (treeClick); the builder's key path adds nothing.
    bool MakeKeyAction(RHelpAction&, int, Qt::KeyboardModifiers, TSkStract&) override
    {
        return false;
    }

    int historyCount() const override { return HistoryCount(); }
    int historyCurrent() const override { return m_historyPos; }
    QString historyCaption(int index) const override { return HistoryCaption(index); }
    QString historyFile(int) const override { return {}; }
    bool historyAlive(int index) const override;
    bool historySelected(int index) const override;

Q_SIGNALS:
    // The tree's click: a click on a node, a key that moved the selection, Enter, and the
    // navigation operations. The builder raises the action from it.
    void treeClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    struct TData
    {
        QString value;
        QTreeWidgetItem* node = nullptr;
    };

    void onSelectionChanged();
    void setRecord(QTreeWidgetItem* node, const QString& value, const QString& picture);
    void applyOpenBlock();

    QList<QPixmap> m_images;
    QHash<QString, int> m_imageIndexes; // trimmed lower-case file name -> index in m_images
    std::vector<TData> m_nodes;         // file order
    sk::geometry::SavedPosition m_saved;
    bool m_openBlock = false;
    int m_historyPos = 0;
    bool m_recordHistory = true;
    QStringList m_historyCaptions;          // newest first
    QList<QTreeWidgetItem*> m_historyNodes; // oldest first
    QPointer<TSkSpeedButton> m_nextButton;
    QPointer<TSkSpeedButton> m_prevButton;
    QFont m_selectFont;
    bool m_ownSelectFont = false; // until "font_select", the selected node keeps the tree's font
    QColor m_selectTextColor = Qt::white;
    QColor m_selectColor;
    bool m_keyMovedSelection = false;
    bool m_enterPressed = false;
    bool m_skipRelease = false;
};

SK_OBJECT_TYPE(TSkTree, "tree")

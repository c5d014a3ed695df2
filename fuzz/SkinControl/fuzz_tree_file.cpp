// Arbitrary bytes as the content file of both trees, offscreen, then selection, stepping,
// history and checks over what they made: nothing may crash, hang or keep a dangling node.
#include "Errors.h"
#include "FuzzEnvironment.h"
#include "PlatformStubs.h"
#include "controls/TSkTree.h"
#include "controls/TSkTreeEx.h"
#include "skApplication.h"

#include <QFile>
#include <QImageWriter>
#include <cstdint>
#include <cstdlib>

namespace {

const QString FileName = QStringLiteral("fuzz_tree.txt");

// A picture the seeds name, so that lines with pictures load one.
struct Environment : FuzzEnvironment
{
    // The base constructor has already run, so the program folder can be asked for here.
    Environment()
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QImageWriter(platform->system.programFolder() + QStringLiteral("p.png"), "PNG")
            .write(image);
    }
};

// Stops the run if the file cannot be opened, since the trees would otherwise read the previous
// input's text.
void write(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

void exercise(TSkTree& tree)
{
    TApplication::RunGuarded([&] { tree.LoadFile(FileName); });
    for (int i = 0; i < 64; ++i) {
        QTreeWidgetItem* node = tree.NodeAt(i);
        if (!node)
            break;
        // The index must survive the round trip through its node. The value need only find some
        // node, so two nodes with equal values pass.
        if (tree.AbsoluteIndex(node) != i || tree.FindByValue(tree.NodeValue(node)) == nullptr)
            std::abort();
        tree.SetSelected(node);
    }
    tree.SelectNext();
    tree.SelectPrev();
    tree.FullExpand();
    tree.SelectNext();
    tree.GoHistory(1);
    // The positions are taken from the current one with no range check, so GoHistory may be handed
    // one before the first entry or past the last.
    tree.GoHistory(tree.HistoryPos() + 1);
    tree.GoHistory(tree.HistoryPos() - 1);
    tree.SetOpenBlock(true);
    tree.SelectByValue(tree.GetSelectedValue());
    tree.SetOpenBlock(false);
    tree.FullCollapse();
    if (tree.HistoryCount() > TSkTree::MaxHistory)
        std::abort();
    // Each history entry must still be alive and have an index in the tree, even after the moves
    // and the full collapse above.
    for (int i = 0; i < tree.HistoryCount(); ++i)
        if (!tree.historyAlive(i) || tree.AbsoluteIndex(tree.HistoryNode(i)) < 0)
            std::abort();
    // A reload leaves no entry behind.
    TApplication::RunGuarded([&] { tree.LoadFile(FileName); });
    if (tree.HistoryCount() != 0 || tree.HistoryNode(0))
        std::abort();
    // The history is known to be empty here, so position 0 names no entry.
    tree.GoHistory(0);
}

void exercise(TSkTreeEx& tree)
{
    TApplication::RunGuarded([&] { tree.LoadFile(FileName); });
    if (tree.topLevelItemCount() > 0)
        tree.setCurrentItem(tree.topLevelItem(0));
    // Ends after 64 steps, when nothing is selected, or when SelectNext leaves the selection where
    // it was.
    for (int i = 0; i < 64 && tree.Selected(); ++i) {
        QTreeWidgetItem* before = tree.Selected();
        tree.ToggleChecked();
        // For a node with a check box, the state shown and the state in its record must agree
        // after the toggle.
        if (tree.HasCheckBox(before) && tree.IsChecked(before) != tree.RecordChecked(before))
            std::abort();
        tree.SelectNext();
        if (tree.Selected() == before)
            break;
    }
    tree.SelectPrev();
    tree.CheckAll();
    tree.UnCheckAll();
    // CheckAll also runs while the boxes are hidden, and they are then shown again over the
    // changed states.
    tree.SetShowCheckBoxes(false);
    tree.CheckAll();
    tree.SetShowCheckBoxes(true);
    tree.SelectByValue(tree.GetSelectedValue());
    // Expanding the second top-level node must leave the first one collapsed.
    if (tree.topLevelItemCount() > 1) {
        tree.expandItem(tree.topLevelItem(0));
        tree.expandItem(tree.topLevelItem(1));
        if (tree.topLevelItem(0)->isExpanded())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    env.platform->dialogs.clear();
    // Written before either tree exists, because both load this same file. Each tree has its own
    // block, so the first is destroyed before the second is made.
    write(env.platform->system.programFolder() + FileName, data, size);
    {
        TSkTree tree;
        tree.resize(200, 300);
        exercise(tree);
    }
    {
        TSkTreeEx tree;
        tree.resize(200, 300);
        exercise(tree);
    }
    return 0;
}

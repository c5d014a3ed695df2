// The structure-file types "tree" and "tree_ex", the speed-button keys that bind a button to a
// tree, and the tree commands.
#include "Convert.h"
#include "TSkSpeedButton.h"
#include "TSkTree.h"
#include "TSkTreeEx.h"
#include "ValueUtils.h"
#include "skCommands.h"
#include "skFavorites.h"
#include "skKeyTable.h"
#include "skObjectTypes.h"
#include "skSkin.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace sk::keys;

template <class T> void setLoad(TSkStract&, T& c, const QString& v)
{
    c.LoadFile(v);
}

// Chooses between the styled frame and none. T needs QFrame's setFrameShape, which both tree
// classes provide.
template <class T> void setBorder(TSkStract&, T& c, const QString& v)
{
    c.setFrameShape(ParseBool(v, true) ? QFrame::StyledPanel : QFrame::NoFrame);
}

// The role is a template argument, so one body serves "color" of a tree and the four palette
// colours of a tree_ex, and each instance still has the signature of a KeyHandler.
template <class T, QPalette::ColorRole Role> void setColor(TSkStract&, T& c, const QString& v)
{
    TSkSkin::SetOwnColor(&c, Role, ParseColor(v));
}

template <class T> void wireTreeClick(TSkStract& stract, QWidget* control)
{
    if (T* tree = qobject_cast<T*>(control))
        QObject::connect(tree, &T::treeClick, &stract,
                         [&stract, tree] { sk::TypeContext(stract).ControlClick(tree); });
}

TObjectType treeType()
{
    TObjectType t;
    t.name = QStringLiteral("tree");
    t.themed = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) -> QWidget* {
        auto* tree = new TSkTree(parent);
        tree->setObjectName(name);
        return tree;
    };
    t.wire = wireTreeClick<TSkTree>;
    using T = TSkTree;
    // Size limits treat small numbers differently: "-5" as min_width becomes 0, while "-5" or "0"
    // as max_width removes the limit by setting QWIDGETSIZE_MAX.
    t.applyKey = keyTable<T>({
        {"min_width", setMinWidth<T>},
        {"min_height", setMinHeight<T>},
        {"max_width", setMaxWidth<T>},
        {"max_height", setMaxHeight<T>},
        {"action", setAction<T>},
        {"load", setLoad<T>},
        {"bordur", setBorder<T>},
        {"open_block",
         [](TSkStract&, T& c, const QString& v) { c.SetOpenBlock(ParseBool(v, false)); }},
        {"color", setColor<T, QPalette::Base>},
        {"font", setFont<T, QPalette::Text>},
        {"color_select",
         [](TSkStract&, T& c, const QString& v) { c.SetSelectColor(ParseColor(v)); }},
        {"font_select",
         [](TSkStract&, T& c, const QString& v) {
             // Starts from the current selection font, which ParseFont then edits in place. The
             // colour is handed over in the same call, also when the value names none and it is
             // still invalid.
             QFont font = c.SelectFont();
             QColor colour;
             ParseFont(font, v, &colour);
             c.SetSelectFont(font, colour);
         }},
        {"but_next",
         [](TSkStract& s, T& c, const QString& v) {
             // The button has to be known to the builder when this key is applied; otherwise
             // nothing is bound. "but_next_tree" makes the same link from the button's side.
             if (TSkSpeedButton* button = s.Get<TSkSpeedButton>(v))
                 c.SetNextButton(button);
         }},
        {"but_prev",
         [](TSkStract& s, T& c, const QString& v) {
             if (TSkSpeedButton* button = s.Get<TSkSpeedButton>(v))
                 c.SetPrevButton(button);
         }},
        {"skin", setSkinThemeOnly<T>},
    });
    return t;
}

// Takes its colours from separate keys for background, text, track and scroll bar. This table has
// no "skin", "font" or maximum size key, so it passes those over.
TObjectType treeExType()
{
    TObjectType t;
    t.name = QStringLiteral("tree_ex");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) -> QWidget* {
        auto* tree = new TSkTreeEx(parent);
        tree->setObjectName(name);
        return tree;
    };
    t.wire = wireTreeClick<TSkTreeEx>;
    using T = TSkTreeEx;
    t.applyKey = keyTable<T>({
        {"action", setAction<T>},
        {"load", setLoad<T>},
        {"min_width", setMinWidth<T>},
        {"min_height", setMinHeight<T>},
        {"color_bg", setColor<T, QPalette::Base>},
        {"color_bg_select", setColor<T, QPalette::Highlight>},
        {"color_text", setColor<T, QPalette::Text>},
        {"color_text_select", setColor<T, QPalette::HighlightedText>},
        {"color_track", [](TSkStract&, T& c, const QString& v) { c.SetTrackColor(ParseColor(v)); }},
        {"color_scroll",
         [](TSkStract&, T& c, const QString& v) { c.SetScrollColor(ParseColor(v)); }},
        {"check",
         [](TSkStract&, T& c, const QString& v) { c.SetShowCheckBoxes(ParseBool(v, true)); }},
        {"bordur", setBorder<T>},
    });
    return t;
}

// "but_next_tree", "but_prev_tree" of a speed button: the named tree's next or previous button.
bool speedButtonTreeKey(TSkStract& stract, QWidget* control, const QString& key,
                        const QString& value)
{
    // Tells the two keys apart once; any other key returns false before a lookup is made.
    const bool next = key == QLatin1String("but_next_tree");
    if (!next && key != QLatin1String("but_prev_tree"))
        return false;
    auto* button = qobject_cast<TSkSpeedButton*>(control);
    TSkTree* tree = stract.Get<TSkTree>(value);
    if (button && tree) {
        if (next)
            tree->SetNextButton(button);
        else
            tree->SetPrevButton(button);
    }
    // True says that the key was one of the two, not that a link was made: an unknown tree name
    // ends here as well.
    return true;
}

using P = const QString&;

// T stands first because the caller has to name it, while Op is deduced from the lambda. op also
// receives the builder, which the favourite commands need to store and delete entries.
template <class T, class Op> TCommandHandler TreeCommand(Op op)
{
    return [op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (T* tree = s.Get<T>(p1))
            op(s, *tree, p2);
    };
}

} // namespace

void RegisterTreeControls(TObjectTypes& types)
{
    types.add(treeType());
    types.add(treeExType());
    // The speed button gains its tree keys here, beside the trees they act on.
    types.addKeys(QStringLiteral("sp_button"), speedButtonTreeKey);
}

void RegisterTreeCommands(TCommandTable& t)
{
    using T = TSkTree;
    t.add(QStringLiteral("tree_go"), TreeCommand<T>([](TSkStract&, T& tree, P v) {
              tree.setFocus();
              tree.SetSelected(tree.FindByValue(v));
          }));
    // A position that is no integer throws, and the action ends in the application's handler.
    t.add(QStringLiteral("tree_go_history"),
          TreeCommand<T>([](TSkStract&, T& tree, P v) { tree.GoHistory(StrToInt(v)); }));
    t.add(QStringLiteral("tree_back"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.GoHistory(tree.HistoryPos() + 1); }));
    t.add(QStringLiteral("tree_forward"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.GoHistory(tree.HistoryPos() - 1); }));
    t.add(QStringLiteral("tree_next"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.SelectNext(); }));
    t.add(QStringLiteral("tree_prev"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.SelectPrev(); }));
    t.add(QStringLiteral("tree_show_or_hide"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.ShowOrHide(); }));
    t.add(QStringLiteral("tree_expand"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.FullExpand(); }));
    t.add(QStringLiteral("tree_collapse"),
          TreeCommand<T>([](TSkStract&, T& tree, P) { tree.FullCollapse(); }));
    t.add(QStringLiteral("tree_add_favorite"), TreeCommand<T>([](TSkStract& s, T& tree, P) {
              if (QTreeWidgetItem* node = tree.Selected())
                  sk::TypeContext(s).AddFavorite(sk::favorite::MakeEntry(
                      node->text(0),
                      tree.Action + QLatin1Char('*') + QString::number(tree.AbsoluteIndex(node))));
          }));
    // A favourite of a tree is its action, "*" and the node's place: the tree with that action
    // selects the node and raises its action, as a click would.
    t.add(QStringLiteral("tree_go_favorite"),
          [](TSkStract& s, const RCommand& command, RHelpAction&, P, P) {
              QString action = command.ParamText;
              const qsizetype star = action.lastIndexOf(QLatin1Char('*'));
              if (star < 0)
                  return;
              bool ok = false;
              const int index = action.mid(star + 1).toInt(&ok);
              action.truncate(star);
              if (!ok)
                  return;
              for (const auto& w : s.List(QStringLiteral("tree"))) {
                  auto* tree = qobject_cast<T*>(w.data());
                  if (tree && tree->Action.compare(action, Qt::CaseInsensitive) == 0) {
                      if (QTreeWidgetItem* node = tree->NodeAt(index)) {
                          tree->setFocus();
                          tree->SelectAndRaise(node);
                      }
                      return;
                  }
              }
          });
    t.add(QStringLiteral("tree_del_favorite"), TreeCommand<T>([](TSkStract& s, T& tree, P) {
              if (QTreeWidgetItem* node = tree.Selected())
                  sk::TypeContext(s).DeleteFavorite(tree.Action + QLatin1Char('*') +
                                                    QString::number(tree.AbsoluteIndex(node)));
          }));

    using X = TSkTreeEx;
    t.add(QStringLiteral("treeex_go"),
          TreeCommand<X>([](TSkStract&, X& tree, P v) { tree.GoToValue(v); }));
    t.add(QStringLiteral("treeex_next"),
          TreeCommand<X>([](TSkStract&, X& tree, P) { tree.SelectNext(); }));
    t.add(QStringLiteral("treeex_prev"),
          TreeCommand<X>([](TSkStract&, X& tree, P) { tree.SelectPrev(); }));
    t.add(QStringLiteral("treeex_show_or_hide"),
          TreeCommand<X>([](TSkStract&, X& tree, P) { tree.ShowOrHide(); }));
    t.add(QStringLiteral("treeex_check_all"),
          TreeCommand<X>([](TSkStract&, X& tree, P) { tree.CheckAll(); }));
    t.add(QStringLiteral("treeex_un_check_all"),
          TreeCommand<X>([](TSkStract&, X& tree, P) { tree.UnCheckAll(); }));
    t.add(QStringLiteral("treeex_add_favorite"), TreeCommand<X>([](TSkStract& s, X& tree, P) {
              const QString value = tree.GetSelectedValue();
              if (!value.isEmpty())
                  sk::TypeContext(s).AddFavorite(
                      sk::favorite::MakeEntry(tree.Selected()->text(0), value));
          }));
}

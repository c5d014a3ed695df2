// The object commands of the simple controls.
#include "ValueUtils.h"
#include "controls/skControls.h"
#include "skCommands.h"
#include "skTypeContext.h"
#include "skUseStract.h"

namespace {
using P = const QString&;

// Wraps an operation on one kind of control as a command handler. The control is looked up by the
// first parameter each time the command runs, so no pointer to it is kept; when the lookup finds
// no T, nothing happens. The second parameter goes to op as its value.
template <class T, class Op> TCommandHandler ObjectCommand(Op op)
{
    return [op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (T* control = s.Get<T>(p1))
            op(s, control, p2);
    };
}
} // namespace

void RegisterControlCommands(TCommandTable& t)
{
    // Only the second parameter becomes the caption: label*title*one*two shows one, and
    // label*title alone sets an empty caption.
    t.add(QStringLiteral("label"),
          ObjectCommand<TSkLabel>([](TSkStract&, TSkLabel* l, P v) { l->SetCaption(v); }));
    // Raises the button's own action, as a mouse click on it would.
    t.add(QStringLiteral("click_but"), ObjectCommand<TSkButton>([](TSkStract& s, TSkButton* b, P) {
              sk::TypeContext(s).ControlClick(b);
          }));
    t.add(QStringLiteral("click_spbut"),
          ObjectCommand<TSkSpeedButton>(
              [](TSkStract& s, TSkSpeedButton* b, P) { sk::TypeContext(s).ControlClick(b); }));
    t.add(QStringLiteral("spbutton_down"),
          ObjectCommand<TSkSpeedButton>(
              [](TSkStract&, TSkSpeedButton* b, P v) { b->SetDown(ParseBool(v, true)); }));
    t.add(QStringLiteral("sbutton_down"),
          ObjectCommand<TSkSpeedButton>([](TSkStract&, TSkSpeedButton* b, P) { b->ToggleDown(); }));
    // The null pointer passed in only carries the control type to the template and is never
    // dereferenced.
    auto showOrHide = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return ObjectCommand<T>([](TSkStract&, T* c, P) { c->ShowOrHide(); });
    };
    t.add(QStringLiteral("spbutton_show_or_hide"),
          showOrHide(static_cast<TSkSpeedButton*>(nullptr)));
    t.add(QStringLiteral("button_show_or_hide"), showOrHide(static_cast<TSkButton*>(nullptr)));
    t.add(QStringLiteral("panel_show_or_hide"), showOrHide(static_cast<TSkPanel*>(nullptr)));
    t.add(QStringLiteral("parpanel_show_or_hide"), showOrHide(static_cast<TParentPanel*>(nullptr)));
    t.add(QStringLiteral("split_show_or_hide"), showOrHide(static_cast<TSkSplitter*>(nullptr)));
}

// The object commands and typed look-ups of the simple controls.
#include "TextUtils.h"
#include "ValueUtils.h"
#include "skAction.h"
#include "skCommands.h"
#include "skPopMenu.h"
#include "skUseStract.h"

#include <QScrollArea>

#if __has_include("controls/skControls.h")
#include "controls/skControls.h"
#define SK_HAVE_SIMPLE_CONTROLS 1
#endif

namespace {

template <class T> T* As(QWidget* w)
{
    return qobject_cast<T*>(w);
}

} // namespace

QScrollArea* TSkStract::GetScrollBox(const QString& name)
{
    return As<QScrollArea>(GetComponent(name, QStringLiteral("scroll_box")));
}

TSkPopMenu* TSkStract::GetPopMenu(const QString& name)
{
    return As<TSkPopMenu>(GetComponent(name, QStringLiteral("pop_menu")));
}

#ifdef SK_HAVE_SIMPLE_CONTROLS

// clang-format off
TSkButton* TSkStract::GetButton(const QString& n) { return As<TSkButton>(GetComponent(n, QStringLiteral("button"))); }
TSkSpeedButton* TSkStract::GetSpeedButton(const QString& n) { return As<TSkSpeedButton>(GetComponent(n, QStringLiteral("sp_button"))); }
TSkPanel* TSkStract::GetPanel(const QString& n) { return As<TSkPanel>(GetComponent(n, QStringLiteral("panel"))); }
TParentPanel* TSkStract::GetParentPanel(const QString& n) { return As<TParentPanel>(GetComponent(n, QStringLiteral("parent_panel"))); }
TSkLabel* TSkStract::GetLabel(const QString& n) { return As<TSkLabel>(GetComponent(n, QStringLiteral("label"))); }
TSkSplitter* TSkStract::GetSplitter(const QString& n) { return As<TSkSplitter>(GetComponent(n, QStringLiteral("split"))); }
TSkTrackBar* TSkStract::GetTrackBar(const QString& n) { return As<TSkTrackBar>(GetComponent(n, QStringLiteral("track_bar"))); }
TSkProgressBar* TSkStract::GetProgressBar(const QString& n) { return As<TSkProgressBar>(GetComponent(n, QStringLiteral("progress_bar"))); }
TSkCheckBox* TSkStract::GetCheckBox(const QString& n) { return As<TSkCheckBox>(GetComponent(n, QStringLiteral("check_box"))); }
TSkRadioButton* TSkStract::GetRadioButton(const QString& n) { return As<TSkRadioButton>(GetComponent(n, QStringLiteral("r_button"))); }
TSkEditBox* TSkStract::GetEditBox(const QString& n) { return As<TSkEditBox>(GetComponent(n, QStringLiteral("edit_box"))); }
TSkSpinEdit* TSkStract::GetSpinEdit(const QString& n) { return As<TSkSpinEdit>(GetComponent(n, QStringLiteral("spin_edit"))); }
// clang-format on

TSkSpeedButton* TSkStract::FindSpeedButtonByAction(const QString& name,
                                                   const QString& parameters) const
{
    for (const auto& w : List(QStringLiteral("sp_button"))) {
        auto* button = As<TSkSpeedButton>(w.data());
        if (!button)
            continue;
        const QString action = button->Action;
        if (TextBefore(action, QStringLiteral("*")).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int star = action.indexOf(QLatin1Char('*'));
        if (parameters.isEmpty() || (star >= 0 && action.mid(star + 1) == parameters))
            return button;
    }
    return nullptr;
}

namespace {
using P = const QString&;

template <class Get, class Op> TCommandHandler ObjectCommand(Get get, Op op)
{
    return [get, op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (auto* control = (s.*get)(p1))
            op(s, control, p2);
    };
}
} // namespace

void RegisterControlCommands(TCommandTable& t)
{
    t.add(QStringLiteral("label"),
          ObjectCommand(&TSkStract::GetLabel,
                        [](TSkStract&, TSkLabel* l, P v) { l->SetCaption(v); }));
    t.add(QStringLiteral("click_but"),
          ObjectCommand(&TSkStract::GetButton,
                        [](TSkStract& s, TSkButton* b, P) { s.ControlClick(b); }));
    t.add(QStringLiteral("click_spbut"),
          ObjectCommand(&TSkStract::GetSpeedButton,
                        [](TSkStract& s, TSkSpeedButton* b, P) { s.ControlClick(b); }));
    t.add(QStringLiteral("spbutton_down"),
          ObjectCommand(&TSkStract::GetSpeedButton, [](TSkStract&, TSkSpeedButton* b, P v) {
              b->SetDown(ParseBool(v, true));
          }));
    t.add(QStringLiteral("sbutton_down"),
          ObjectCommand(&TSkStract::GetSpeedButton,
                        [](TSkStract&, TSkSpeedButton* b, P) { b->ToggleDown(); }));
    auto showOrHide = [](auto get) {
        return ObjectCommand(get, [](TSkStract&, auto* c, P) { c->ShowOrHide(); });
    };
    t.add(QStringLiteral("spbutton_show_or_hide"), showOrHide(&TSkStract::GetSpeedButton));
    t.add(QStringLiteral("button_show_or_hide"), showOrHide(&TSkStract::GetButton));
    t.add(QStringLiteral("panel_show_or_hide"), showOrHide(&TSkStract::GetPanel));
    t.add(QStringLiteral("parpanel_show_or_hide"), showOrHide(&TSkStract::GetParentPanel));
    t.add(QStringLiteral("split_show_or_hide"), showOrHide(&TSkStract::GetSplitter));
}

#else

// Until the simple controls exist their look-ups find nothing.
// clang-format off
TSkButton* TSkStract::GetButton(const QString& n) { GetComponent(n, QStringLiteral("button")); return nullptr; }
TSkSpeedButton* TSkStract::GetSpeedButton(const QString& n) { GetComponent(n, QStringLiteral("sp_button")); return nullptr; }
TSkPanel* TSkStract::GetPanel(const QString& n) { GetComponent(n, QStringLiteral("panel")); return nullptr; }
TParentPanel* TSkStract::GetParentPanel(const QString& n) { GetComponent(n, QStringLiteral("parent_panel")); return nullptr; }
TSkLabel* TSkStract::GetLabel(const QString& n) { GetComponent(n, QStringLiteral("label")); return nullptr; }
TSkSplitter* TSkStract::GetSplitter(const QString& n) { GetComponent(n, QStringLiteral("split")); return nullptr; }
TSkTrackBar* TSkStract::GetTrackBar(const QString& n) { GetComponent(n, QStringLiteral("track_bar")); return nullptr; }
TSkProgressBar* TSkStract::GetProgressBar(const QString& n) { GetComponent(n, QStringLiteral("progress_bar")); return nullptr; }
TSkCheckBox* TSkStract::GetCheckBox(const QString& n) { GetComponent(n, QStringLiteral("check_box")); return nullptr; }
TSkRadioButton* TSkStract::GetRadioButton(const QString& n) { GetComponent(n, QStringLiteral("r_button")); return nullptr; }
TSkEditBox* TSkStract::GetEditBox(const QString& n) { GetComponent(n, QStringLiteral("edit_box")); return nullptr; }
TSkSpinEdit* TSkStract::GetSpinEdit(const QString& n) { GetComponent(n, QStringLiteral("spin_edit")); return nullptr; }
// clang-format on
TSkSpeedButton* TSkStract::FindSpeedButtonByAction(const QString&, const QString&) const
{
    return nullptr;
}
void RegisterControlCommands(TCommandTable&) {}

#endif

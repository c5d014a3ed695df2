#include "skControls.h"

#include "Convert.h"
#include "ValueUtils.h"
#include "skForm.h"
#include "skKeyTable.h"
#include "skPopMenu.h"
#include "skSkin.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace sk::keys;

// The stored functions capture nothing, so one descriptor serves any number of buttons.
TObjectType buttonType()
{
    TObjectType t;
    t.name = QStringLiteral("button");
    t.themed = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkButton>(parent, name);
    };
    // The control arrives as a plain QWidget, so the template argument has to name the class that
    // declares the signal; it must be the class the creator makes.
    t.wire = [](TSkStract& s, QWidget* c) { wireClick<TSkButton>(s, c, &TSkButton::clicked); };
    // The font key is given ButtonText here and WindowText for labels, the palette roles in which
    // Qt writes button and label text. A wrong role would colour text the control does not draw.
    t.applyKey = keyTable<TSkButton>({
        {"text_align",
         [](TSkStract&, TSkButton& c, const QString& v) { c.SetTextAlign(ParseTextAlign(v)); }},
        {"transparent",
         [](TSkStract&, TSkButton& c, const QString& v) { c.SetTransparent(ParseBool(v, true)); }},
        {"word_wrap",
         [](TSkStract&, TSkButton& c, const QString& v) { c.SetWordWrap(ParseBool(v, false)); }},
        {"action", setAction<TSkButton>},
        {"caption", setText<TSkButton>},
        {"hint", setHint<TSkButton>},
        {"font", setFont<TSkButton, QPalette::ButtonText>},
        {"skin", setSkin<TSkButton>},
    });
    return t;
}

TObjectType speedButtonType()
{
    TObjectType t;
    t.name = QStringLiteral("sp_button");
    t.themed = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkSpeedButton>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        wireClick<TSkSpeedButton>(s, c, &TSkSpeedButton::clicked);
    };
    using B = TSkSpeedButton;
    // The two state hints are plain fields, so setting them runs no code in the button; the other
    // keys go through setters or shared helpers.
    t.applyKey = keyTable<B>({
        {"bmp", [](TSkStract&, B& c, const QString& v) { c.LoadGlyph(v); }},
        {"transparent",
         [](TSkStract&, B& c, const QString& v) { c.SetTransparent(ParseBool(v, true)); }},
        {"hint_down", [](TSkStract&, B& c, const QString& v) { c.HintDown = v; }},
        {"hint_up", [](TSkStract&, B& c, const QString& v) { c.HintUp = v; }},
        {"action", setAction<B>},
        {"caption", [](TSkStract&, B& c, const QString& v) { c.SetCaption(v); }},
        {"hint", setHint<B>},
        {"group", [](TSkStract&, B& c, const QString& v) { c.SetGroup(StrToInt(v)); }},
        {"down", [](TSkStract&, B& c, const QString& v) { c.SetDown(ParseBool(v, false)); }},
        {"font", setFont<B, QPalette::ButtonText>},
        {"menu",
         [](TSkStract& s, B& c, const QString& v) {
             // The menu is looked up by name when the key is applied, not when the button is
             // pressed. If the look-up gives no menu, the button keeps the drop menu it had.
             if (TSkPopMenu* menu = s.GetPopMenu(v))
                 c.SetDropMenu(menu);
         }},
        {"skin", setSkinThemeOnly<B>},
    });
    return t;
}

// A panel raises its action on a double click, unlike the buttons and the label, which are wired
// to a single one.
TObjectType panelType()
{
    TObjectType t;
    t.name = QStringLiteral("panel");
    t.container = true;
    t.themed = true;
    t.dragsWindow = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkPanel>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) { wireClick<TSkPanel>(s, c, &TSkPanel::doubleClicked); };
    using P = TSkPanel;
    t.applyKey = keyTable<P>({
        {"visible_ex",
         [](TSkStract&, P& c, const QString& v) {
             // This calls a toggle, not a setter: a value read as true calls ShowOrHide once, and
             // a value read as false leaves the panel as it is instead of hiding it.
             if (ParseBool(v, true))
                 c.ShowOrHide();
         }},
        {"action", setAction<P>},
        {"min_width", setMinWidth<P>},
        {"max_width", setMaxWidth<P>},
        {"min_height", setMinHeight<P>},
        // "caption" is known but has no effect: a panel shows no caption.
        {"caption", [](TSkStract&, P&, const QString&) {}},
        {"skin", setSkinThemeOnly<P>},
    });
    return t;
}

// Close to the panel: it also holds other controls and is wired to its double click. It is not
// marked as themed, though, and takes a "color" key where the panel takes "skin". It is also wired
// after its keys, which the panel is not.
TObjectType parentPanelType()
{
    TObjectType t;
    t.name = QStringLiteral("parent_panel");
    t.container = true;
    t.dragsWindow = true;
    t.wireAfterKeys = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TParentPanel>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        wireClick<TParentPanel>(s, c, &TParentPanel::doubleClicked);
    };
    using P = TParentPanel;
    t.applyKey = keyTable<P>({
        {"action", setAction<P>},
        {"min_width", setMinWidth<P>},
        {"min_height", setMinHeight<P>},
        {"max_width", setMaxWidth<P>},
        {"color", [](TSkStract&, P& c, const QString& v) { c.SetColor(ParseColor(v)); }},
    });
    return t;
}

TObjectType labelType()
{
    TObjectType t;
    t.name = QStringLiteral("label");
    t.themed = true;
    t.dragsWindow = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkLabel>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) { wireClick<TSkLabel>(s, c, &TSkLabel::clicked); };
    using L = TSkLabel;
    t.applyKey = keyTable<L>({
        {"url", [](TSkStract&, L& c, const QString& v) { c.SetUrl(ParseBool(v, false)); }},
        {"action", setAction<L>},
        {"cut_length",
         [](TSkStract&, L& c, const QString& v) { c.SetCutLength(ParseBool(v, false)); }},
        {"caption", [](TSkStract&, L& c, const QString& v) { c.SetCaption(v); }},
        {"hint", setHint<L>},
        {"font", setFont<L, QPalette::WindowText>},
        {"text_align",
         [](TSkStract&, L& c, const QString& v) {
             // setAlignment replaces horizontal and vertical flags together, so the label's
             // present vertical part is masked out and put back. For example, a label at left and
             // vertically centred that is given right becomes right and still vertically centred;
             // without the mask the centring would be lost.
             c.setAlignment(ParseTextAlign(v) | (c.alignment() & Qt::AlignVertical_Mask));
         }},
        {"word_wrap",
         [](TSkStract&, L& c, const QString& v) { c.setWordWrap(ParseBool(v, false)); }},
        {"auto_size",
         [](TSkStract&, L& c, const QString& v) { c.SetAutoSize(ParseBool(v, false)); }},
        {"skin", setSkinThemeOnly<L>},
    });
    return t;
}

TObjectType splitterType()
{
    TObjectType t;
    t.name = QStringLiteral("split");
    t.themed = true;
    t.repeatAnchor = false;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        // The alignment is set in the creator, before any key can be applied to the new widget, so
        // a later setting replaces it and not the other way round.
        QWidget* splitter = make<TSkSplitter>(parent, name);
        // A splitter stands at the left edge until its section says otherwise.
        sk::layout::setAlign(splitter, TAlign::Left);
        return splitter;
    };
    t.applyKey = keyTable<TSkSplitter>({{"skin", setSkinThemeOnly<TSkSplitter>}});
    return t;
}

// There is no wire function and no "action" key, so nothing in this descriptor links a move of the
// bar to the stract. The same holds for the progress bar.
TObjectType trackBarType()
{
    TObjectType t;
    t.name = QStringLiteral("track_bar");
    t.themed = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        // The downcast is valid because make was asked for this very class. The pointer is cast
        // back on return so that the lambda's result type is QWidget*, like that of the other
        // creators.
        auto* bar = static_cast<TSkTrackBar*>(make<TSkTrackBar>(parent, name));
        bar->setValue(0);
        return static_cast<QWidget*>(bar);
    };
    t.applyKey = keyTable<TSkTrackBar>({
        {"hint", setHint<TSkTrackBar>},
        {"skin", setSkinThemeOnly<TSkTrackBar>},
    });
    return t;
}

TObjectType progressBarType()
{
    TObjectType t;
    t.name = QStringLiteral("progress_bar");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkProgressBar>(parent, name);
    };
    t.applyKey = keyTable<TSkProgressBar>({{"hint", setHint<TSkProgressBar>}});
    return t;
}

TObjectType editBoxType()
{
    TObjectType t;
    t.name = QStringLiteral("edit_box");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        auto* box = static_cast<TSkEditBox*>(make<TSkEditBox>(parent, name));
        // Text cleared before the keys; a new box is empty already, and clearing it anyway
        // costs a text layout and an accessibility update per box.
        if (!box->text().isEmpty())
            box->clear();
        return static_cast<QWidget*>(box);
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        if (auto* box = qobject_cast<TSkEditBox*>(c))
            QObject::connect(box, &TSkEditBox::keyReleased, &s,
                             [&s, box](int key, Qt::KeyboardModifiers modifiers) {
                                 sk::TypeContext(s).ControlKey(box, key, modifiers);
                             });
    };
    using E = TSkEditBox;
    t.applyKey = keyTable<E>({
        {"action", setAction<E>},
        {"hint", setHint<E>},
        {"only_number",
         [](TSkStract&, E& c, const QString& v) { c.OnlyNumber = ParseBool(v, false); }},
        {"min_link", [](TSkStract& s, E& c, const QString& v) { c.SetMinLink(s.GetEditBox(v)); }},
    });
    return t;
}

TObjectType checkBoxType()
{
    TObjectType t;
    t.name = QStringLiteral("check_box");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        auto* box = static_cast<TSkCheckBox*>(make<TSkCheckBox>(parent, name));
        box->setText(name); // until "caption" says otherwise
        return static_cast<QWidget*>(box);
    };
    // The signal is clicked, not toggled: in Qt, setChecked emits toggled but not clicked, so a
    // state set from code does not count as a click.
    t.wire = [](TSkStract& s, QWidget* c) { wireClick<TSkCheckBox>(s, c, &TSkCheckBox::clicked); };
    using C = TSkCheckBox;
    // "enable_control" hands over the text unchanged; no control is looked up here, in contrast to
    // the edit box's "min_link".
    t.applyKey = keyTable<C>({
        {"action", setAction<C>},
        {"hint", setHint<C>},
        {"caption", setText<C>},
        {"check", setChecked<C>},
        {"enable_control", [](TSkStract&, C& c, const QString& v) { c.SetEnableControl(v); }},
    });
    return t;
}

// Unlike the check box, it has no wire function and no "action" key, and its creator does not use
// the object's name as the caption.
TObjectType radioButtonType()
{
    TObjectType t;
    t.name = QStringLiteral("r_button");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkRadioButton>(parent, name); // with no caption until "caption"
    };
    using R = TSkRadioButton;
    t.applyKey = keyTable<R>({
        {"hint", setHint<R>},
        {"caption", setText<R>},
        {"check", setChecked<R>},
    });
    return t;
}

TObjectType spinEditType()
{
    TObjectType t;
    t.name = QStringLiteral("spin_edit");
    t.wireAfterKeys = true; // the limits set by the keys raise nothing
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkSpinEdit>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        if (auto* spin = qobject_cast<TSkSpinEdit*>(c)) {
            QPointer<TSkStract> stract(&s);
            spin->OnValueChange = [stract](TSkSpinEdit* sender) {
                if (stract)
                    sk::TypeContext(*stract).ControlClick(sender);
            };
        }
    };
    using S = TSkSpinEdit;
    t.applyKey = keyTable<S>({
        {"hint", setHint<S>},
        {"max", [](TSkStract&, S& c, const QString& v) { c.SetMaximum(StrToInt(v)); }},
        {"min", [](TSkStract&, S& c, const QString& v) { c.SetMinimum(StrToInt(v)); }},
        {"action", setAction<S>},
    });
    return t;
}

} // namespace

// A type built above becomes known only through the list here, so a new builder must be added to
// it as well.
void RegisterSimpleControls(TObjectTypes& types)
{
    // The braces form one list only because the builders share a signature: no parameters, and a
    // TObjectType returned by value.
    for (TObjectType (*type)() :
         {buttonType, speedButtonType, panelType, parentPanelType, labelType, splitterType,
          trackBarType, progressBarType, editBoxType, checkBoxType, radioButtonType, spinEditType})
        types.add(type());
}

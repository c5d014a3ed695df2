/*
 * Adds the "list_img" object type to the screen builder: a create function makes the TListImg
 * strip, and a key table turns each key's text value into a setter call on it.
 * RegisterListImgTypes puts both into one record and hands it to the type registry. The two button
 * keys differ from the rest, as they find another widget of the same screen by name and tie it to
 * the strip.
 */
#include "HtmlTypes.h"
#include "TListImg.h"
#include "ValueUtils.h"
#include "controls/skKeyTable.h"
#include "skObjectTypes.h"
#include "skUseStract.h"

#include <QAbstractButton>

namespace {

using namespace sk::keys;

// A button or a speed button of the screen, built before the strip; any other name is passed
// over.
QAbstractButton* StripButton(TSkStract& stract, const QString& name)
{
    // "button" is tried first, so it wins when a "sp_button" has the same name.
    QWidget* button = stract.FindComponent(name, QStringLiteral("button"));
    if (!button)
        button = stract.FindComponent(name, QStringLiteral("sp_button"));
    // The cast gives null both for a missing widget and for one that is no QAbstractButton, so
    // callers need a single test.
    return qobject_cast<QAbstractButton*>(button);
}

} // namespace

void RegisterListImgTypes(TObjectTypes& types)
{
    TObjectType t;
    t.name = QStringLiteral("list_img");
    t.create = [](TSkStract& stract, QWidget* parent, const QString& name) -> QWidget* {
        auto* strip = new TListImg(parent);
        strip->setObjectName(name);
        // Picks go straight to the screen's dispatcher.
        strip->SetOnAction(ScreenDispatch(stract));
        return strip;
    };
    using L = TListImg;
    t.applyKey = keyTable<L>({
        {"action", [](TSkStract&, L& l, const QString& v) { l.SetActionPrefix(v); }},
        {"color", [](TSkStract&, L& l, const QString& v) { l.SetColor(ParseColor(v)); }},
        {"center", [](TSkStract&, L& l, const QString& v) { l.SetCenter(ParseBool(v, false)); }},
        {"scroll", [](TSkStract&, L& l, const QString& v) { l.SetScroll(ParseBool(v, false)); }},
        {"load", [](TSkStract&, L& l, const QString& v) { l.Load(v); }},
        {"next_button",
         [](TSkStract& s, L& l, const QString& v) {
             // Without a match neither the button's clicks nor the strip's setting are touched.
             if (QAbstractButton* button = StripButton(s, v)) {
                 s.TakeOverClicks(button);
                 l.SetNextButton(button);
             }
         }},
        {"prev_button",
         [](TSkStract& s, L& l, const QString& v) {
             if (QAbstractButton* button = StripButton(s, v)) {
                 s.TakeOverClicks(button);
                 l.SetPrevButton(button);
             }
         }},
        {"next_gif", [](TSkStract&, L& l, const QString& v) { l.SetNextGif(v); }},
        {"prev_gif", [](TSkStract&, L& l, const QString& v) { l.SetPrevGif(v); }},
    });
    // The record is moved into the registry, so nothing more may be set on it after this line.
    types.add(std::move(t));
}

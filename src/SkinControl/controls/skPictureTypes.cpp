// The structure-file types "image", "gif" and "pic", and the image commands.
#include "Convert.h"
#include "TSkGif.h"
#include "TSkImage.h"
#include "TSkPic.h"
#include "ValueUtils.h"
#include "skCommands.h"
#include "skForm.h"
#include "skKeyTable.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skUseStract.h"

namespace {

using namespace sk::keys;

// Unlike "gif" and "pic" below, this type has an "action" key and a wire callback, so a click
// reaches the builder's ControlClick.
TObjectType imageType()
{
    TObjectType t;
    t.name = QStringLiteral("image");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkImage>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) { wireClick<TSkImage>(s, c, &TSkImage::clicked); };
    using I = TSkImage;
    // An error from "load" is not caught here and passes to whoever applies the key; img_load
    // catches its own. The two scale limits go to their setters as parsed, without a range check.
    t.applyKey = keyTable<I>({
        {"action", setAction<I>},
        {"load", [](TSkStract&, I& c, const QString& v) { c.LoadImage(v); }},
        {"scale", [](TSkStract&, I& c, const QString& v) { c.SetScale(ParseBool(v, false)); }},
        {"max_scale", [](TSkStract&, I& c, const QString& v) { c.SetMaxScale(StrToInt(v)); }},
        {"min_scale", [](TSkStract&, I& c, const QString& v) { c.SetMinScale(StrToInt(v)); }},
        {"menu",
         [](TSkStract& s, I& c, const QString& v) {
             if (TSkPopMenu* menu = s.GetPopMenu(v))
                 c.SetPopupMenu(menu);
         }},
        {"center", [](TSkStract&, I& c, const QString& v) { c.SetCenter(ParseBool(v, false)); }},
        {"move",
         [](TSkStract& s, I& c, const QString& v) {
             // A false value detaches explicitly, so applying the key again can undo an earlier
             // true.
             if (ParseBool(v, false))
                 s.form()->AttachMoving(&c);
             else
                 s.form()->DetachMoving(&c);
         }},
    });
    return t;
}

// Sets no wire callback and has no "action" key: this description connects no click to the
// builder.
TObjectType gifType()
{
    TObjectType t;
    t.name = QStringLiteral("gif");
    t.dragsWindow = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkGif>(parent, name);
    };
    using G = TSkGif;
    t.applyKey = keyTable<G>({
        {"load", [](TSkStract&, G& c, const QString& v) { c.LoadFile(v); }},
    });
    return t;
}

// One key is enough here. setSkinThemeOnly differs from setSkin in passing true as the last
// argument of ApplySkin.
TObjectType picType()
{
    TObjectType t;
    t.name = QStringLiteral("pic");
    t.dragsWindow = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkPic>(parent, name);
    };
    t.applyKey = keyTable<TSkPic>({{"skin", setSkinThemeOnly<TSkPic>}});
    return t;
}

using P = const QString&;

// p1 names the image and p2 goes to op. The name is resolved at each run, so a command for an
// image the screen lacks simply does nothing.
template <class Op> TCommandHandler ImageCommand(Op op)
{
    return [op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (TSkImage* image = s.GetImage(p1))
            op(*image, p2);
    };
}

// Calls one member function without arguments on the builder's images. An entry that is null or no
// TSkImage is skipped, as qobject_cast gives null for both.
void ForEachImage(TSkStract& stract, void (TSkImage::*op)())
{
    for (const auto& w : stract.List(QStringLiteral("image")))
        if (auto* image = qobject_cast<TSkImage*>(w.data()))
            (image->*op)();
}

} // namespace

void RegisterPictureControls(TObjectTypes& types)
{
    types.add(imageType());
    types.add(gifType());
    types.add(picType());
}

void RegisterPictureCommands(TCommandTable& t)
{
    t.add(QStringLiteral("img_load"),
          ImageCommand([](TSkImage& image, P file) { image.LoadImage(file); }));
    t.add(QStringLiteral("img_save_as"), ImageCommand([](TSkImage& image, P) { image.SaveAs(); }));
    t.add(QStringLiteral("img_wallpaper"),
          ImageCommand([](TSkImage& image, P) { image.SetAsWallpaper(); }));
    t.add(QStringLiteral("img_print"),
          ImageCommand([](TSkImage& image, P) { image.PrintImage(); }));
    t.add(QStringLiteral("img_visible"),
          ImageCommand([](TSkImage& image, P v) { image.setVisible(ParseBool(v, true)); }));
}

// Comes before a change to the window: form_maxi suspends, toggles the size and then resumes,
// while form_close suspends and leaves it at that.
void SuspendImages(TSkStract& stract)
{
    ForEachImage(stract, &TSkImage::SuspendScale);
}

// Goes through the list as it stands now, so an image added since SuspendImages gets a resume
// without a suspend before it.
void ResumeImages(TSkStract& stract)
{
    ForEachImage(stract, &TSkImage::ResumeScale);
}

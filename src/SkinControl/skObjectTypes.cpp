/*
 * Fills and serves the table that tells the builder how to make and configure each structure-file
 * type. Registration functions build TObjectType records, mostly out of lambdas, and pass them to
 * add(), which stores them in a vector with a hash from lower-case name to position. The lambdas
 * run later, when the builder meets an object of that type, and reach the builder's services
 * through sk::TypeContext. Registration has to end before freeze(), as add() and addKeys() throw
 * afterwards, while find() works at any time.
 */
#include "skObjectTypes.h"

#include "Errors.h"
#include "ValueUtils.h"
#include "skForm.h"
#include "skPopMenu.h"
#include "skScrollBox.h"
#include "skSkin.h"
#include "skUseStract.h"

#include "controls/skControls.h"
#include "skTypeContext.h"

#include <stdexcept>

namespace {

void RegisterBuilderTypes(TObjectTypes& types)
{
    TObjectType form;
    form.name = QStringLiteral("form");
    form.isForm = true;
    types.add(form);

    TObjectType scroll;
    scroll.name = QStringLiteral("scroll_box");
    scroll.container = true;
    scroll.themed = true;
    scroll.create = [](TSkStract&, QWidget* parent, const QString& name) -> QWidget* {
        // Children go into the content widget, which scrolls when they do not fit.
        auto* box = new TSkScrollBox(parent);
        box->setObjectName(name);
        box->widget()->setObjectName(name + QStringLiteral("_area"));
        return box;
    };
    scroll.applyKey = [](TSkStract& s, QWidget* control, const QString& key, const QString& value) {
        if (key == QLatin1String("color")) {
            const QColor color = ParseColor(value);
            // The unchecked cast relies on create above, which makes only TSkScrollBox objects for
            // this type.
            auto* box = static_cast<QScrollArea*>(control);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, color);
            box->setPalette(palette);
            box->widget()->setPalette(palette);
            // A plain child widget does not paint its palette's Window colour unless auto-fill is
            // on.
            box->widget()->setAutoFillBackground(true);
        } else if (key == QLatin1String("skin")) {
            sk::TypeContext(s).ApplySkin(control, value, true, true);
        } else {
            sk::TypeContext(s).UnknownKey(key, {QStringLiteral("color"), QStringLiteral("skin")});
        }
    };
    types.add(scroll);

    TObjectType hotKey;
    hotKey.name = QStringLiteral("hot_key");
    hotKey.create = [](TSkStract& s, QWidget*, const QString& name) -> QWidget* {
        sk::TypeContext(s).MakeHotKeys(name);
        return nullptr;
    };
    types.add(hotKey);

    TObjectType none;
    none.name = QStringLiteral("none");
    none.create = [](TSkStract&, QWidget*, const QString&) -> QWidget* { return nullptr; };
    types.add(none);

    TObjectType menu;
    menu.name = QStringLiteral("pop_menu");
    menu.applyKeys = false;
    menu.create = [](TSkStract& s, QWidget*, const QString& name) -> QWidget* {
        // Owned by the screen's form, not by the parent passed in.
        auto* popMenu = new TSkPopMenu(s.form());
        popMenu->setObjectName(name);
        // With the builder as context the connection ends with it, so the captured reference is
        // not used after the builder is gone.
        QObject::connect(popMenu, &TSkPopMenu::itemClicked, &s,
                         [&s](TSkItem* item) { sk::TypeContext(s).ControlClick(item); });
        try {
            sk::TypeContext(s).MakeMenu(popMenu, name);
        } catch (const TError& error) {
            s.ShowError(error.message()); // the items read so far stay
        }
        return popMenu;
    };
    types.add(menu);
}

} // namespace

void RegisterSkinControlTypes(TObjectTypes& types)
{
    RegisterBuilderTypes(types);
    RegisterSimpleControls(types);
    RegisterTreeControls(types);
    RegisterListControls(types);
    RegisterPictureControls(types);
    RegisterChartControls(types);
    RegisterMediaControls(types);
}

void TObjectTypes::checkOpen() const
{
    if (m_frozen)
        throw std::logic_error("TObjectTypes: the table is frozen");
}

// A repeated name, in whatever case, keeps its position but replaces the whole record, including
// handlers that addKeys() had attached.
void TObjectTypes::add(TObjectType type)
{
    checkOpen();
    const QString key = type.name.toLower();
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_types[size_t(*it)] = std::move(type);
        return;
    }
    // The index is taken before the push: with three types stored, the new one gets 3.
    m_index.insert(key, int(m_types.size()));
    m_types.push_back(std::move(type));
}

// The type must already be registered, so the order of registration matters; handlers are kept in
// the order they were added.
void TObjectTypes::addKeys(const QString& typeName, TObjectType::KeyHandler handler)
{
    checkOpen();
    const auto it = m_index.constFind(typeName.toLower());
    if (it == m_index.constEnd())
        throw std::logic_error("TObjectTypes::addKeys: no such type");
    m_types[size_t(*it)].extraKeys.push_back(std::move(handler));
}

// The name is not folded here, so "Form" finds nothing. The pointer leads into the vector, and a
// later add() may invalidate it.
const TObjectType* TObjectTypes::find(const QString& lowerName) const
{
    const auto it = m_index.constFind(lowerName);
    return it == m_index.constEnd() ? nullptr : &m_types[size_t(*it)];
}

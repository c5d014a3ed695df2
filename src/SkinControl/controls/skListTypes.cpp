#include "Convert.h"
#include "TSkComboBox.h"
#include "TSkListBox.h"
#include "ValueUtils.h"
#include "skCommands.h"
#include "skKeyTable.h"
#include "skObjectTypes.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace sk::keys;

TObjectType comboBoxType()
{
    TObjectType t;
    t.name = QStringLiteral("combo_box");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkComboBox>(parent, name); // a new box has no text to clear
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        if (auto* box = qobject_cast<TSkComboBox*>(c))
            box->Attach(s);
    };
    using C = TSkComboBox;
    // count_line is raised to at least 1, so "0" and "-3" both give one visible row.
    t.applyKey = keyTable<C>({
        {"action", setAction<C>},
        {"count_line",
         [](TSkStract&, C& c, const QString& v) { c.setMaxVisibleItems(qMax(StrToInt(v), 1)); }},
        {"load",
         [](TSkStract&, C& c, const QString& v) {
             // The items must exist before one can be selected, so the file is read first.
             c.LoadFile(v);
             c.setCurrentIndex(0);
         }},
        {"read_only",
         [](TSkStract&, C& c, const QString& v) { c.SetReadOnly(ParseBool(v, false)); }},
        {"skin", setSkin<C>},
    });
    return t;
}

TObjectType listBoxType()
{
    TObjectType t;
    t.name = QStringLiteral("list_box");
    t.themed = true;
    t.wireAfterKeys = true;
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkListBox>(parent, name);
    };
    t.wire = [](TSkStract& s, QWidget* c) {
        if (auto* list = qobject_cast<TSkListBox*>(c))
            QObject::connect(list, &QListWidget::itemDoubleClicked, &s,
                             [&s, list] { sk::TypeContext(s).ControlClick(list); });
    };
    using L = TSkListBox;
    t.applyKey = keyTable<L>({
        {"action", setAction<L>},
        {"load", [](TSkStract&, L& c, const QString& v) { c.LoadFile(v); }},
        {"multiselect",
         [](TSkStract&, L& c, const QString& v) {
             c.setSelectionMode(ParseBool(v, false) ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
         }},
        {"skin", setSkinThemeOnly<L>},
    });
    return t;
}

} // namespace

void RegisterListControls(TObjectTypes& types)
{
    types.add(comboBoxType());
    types.add(listBoxType());
}

void RegisterListCommands(TCommandTable& table)
{
    // Through no item to the first: one change, also when an empty file left the items.
    table.add(QStringLiteral("combo_load"), [](TSkStract& s, const RCommand&, RHelpAction&,
                                               const QString& p1, const QString& p2) {
        // A name with no combo box behind it leaves everything as it was, without a message.
        if (TSkComboBox* box = s.Get<TSkComboBox>(p1)) {
            box->LoadFile(p2);
            box->setCurrentIndex(-1);
            box->setCurrentIndex(0);
        }
    });
}

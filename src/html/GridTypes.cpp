#include "Convert.h"
#include "DatPack.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "TSkGrid.h"
#include "TskHtmlGrid.h"
#include "ValueUtils.h"
#include "controls/skKeyTable.h"
#include "skCommands.h"
#include "skObjectTypes.h"
#include "skUseStract.h"

namespace {

using namespace sk::keys;

// A font text with its optional colour, on top of the font the grid has.
std::pair<QFont, QColor> GridFont(const QFont& current, const QString& value)
{
    QFont font = current;
    QColor colour;
    ParseFont(font, value, &colour);
    return {font, colour};
}

TObjectType gridType()
{
    TObjectType t;
    t.name = QStringLiteral("grid");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TSkGrid>(parent, name);
    };
    using G = TSkGrid;
    t.applyKey = keyTable<G>({
        {"font_fix",
         [](TSkStract&, G& g, const QString& v) {
             const auto [font, colour] = GridFont(g.FixedFont(), v);
             g.SetFixedFont(font, colour);
         }},
        {"font_cell",
         [](TSkStract&, G& g, const QString& v) {
             const auto [font, colour] = GridFont(g.CellFont(), v);
             g.SetCellFont(font, colour);
         }},
        {"color_noteven",
         [](TSkStract&, G& g, const QString& v) {
             g.SetOddColor(ParseColor(v));
             g.SetOwnDrawing(true);
         }},
        {"color_even",
         [](TSkStract&, G& g, const QString& v) {
             g.SetEvenColor(ParseColor(v));
             g.SetOwnDrawing(true);
         }},
        {"color_fix",
         [](TSkStract&, G& g, const QString& v) {
             g.SetFixedColor(ParseColor(v));
             g.SetOwnDrawing(true);
         }},
        {"draw_line",
         [](TSkStract&, G& g, const QString& v) { g.SetAlternateByRows(ParseBool(v, false)); }},
        {"width_fix", [](TSkStract&, G& g, const QString& v) { g.SetFirstColWidth(StrToInt(v)); }},
        {"print_column",
         [](TSkStract&, G& g, const QString& v) { g.SetPrintColumns(StrToInt(v)); }},
        {"width_cell", [](TSkStract&, G& g, const QString& v) { g.SetCellWidth(StrToInt(v)); }},
        {"skin", setSkinThemeOnly<G>},
    });
    return t;
}

TObjectType htmlGridType()
{
    TObjectType t;
    t.name = QStringLiteral("html_grid");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        auto* grid = new TskHtmlGrid(parent);
        grid->setObjectName(name);
        // Built and shown once, after the last key.
        grid->SetAutoRender(false);
        return grid;
    };
    t.afterKeys = [](TSkStract&, QWidget* control) {
        if (auto* grid = qobject_cast<TskHtmlGrid*>(control))
            grid->SetAutoRender(true);
    };
    using H = TskHtmlGrid;
    t.applyKey = keyTable<H>({
        {"width_table",
         [](TSkStract&, H& h, const QString& v) { h.Table().SetTableWidth(StrToInt(v)); }},
        {"height_table",
         [](TSkStract&, H& h, const QString& v) { h.Table().SetTableHeight(StrToInt(v)); }},
        {"center", [](TSkStract&, H& h, const QString& v) { h.SetCentered(ParseBool(v, false)); }},
        {"load",
         [](TSkStract&, H& h, const QString& v) {
             const std::unique_ptr<TPack> pack = OpenPack(v);
             h.LoadTable(*pack);
         }},
        {"line", [](TSkStract&, H& h, const QString& v) { h.Table().SetRowCount(StrToInt(v)); }},
        {"row", [](TSkStract&, H& h, const QString& v) { h.Table().SetColCount(StrToInt(v)); }},
        {"color_even", [](TSkStract&, H& h, const QString& v) { h.Table().SetEvenColor(v); }},
        {"color_noteven", [](TSkStract&, H& h, const QString& v) { h.Table().SetOddColor(v); }},
        {"color_line", [](TSkStract&, H& h,
                          const QString& v) { h.Table().SetAlternateByRows(ParseBool(v, true)); }},
        {"size_bordur",
         [](TSkStract&, H& h, const QString& v) { h.Table().SetCellSpacing(StrToInt(v)); }},
        {"font_name", [](TSkStract&, H& h, const QString& v) { h.Viewer->setDefFontName(v); }},
        {"font_size",
         [](TSkStract&, H& h, const QString& v) { h.Viewer->setDefFontSize(StrToInt(v)); }},
        {"width_one_row",
         [](TSkStract&, H& h, const QString& v) { h.Table().SetFirstColWidth(StrToInt(v)); }},
        {"width_row",
         [](TSkStract&, H& h, const QString& v) { h.Table().SetColWidth(StrToInt(v)); }},
    });
    return t;
}

} // namespace

void RegisterGridTypes(TObjectTypes& types)
{
    types.add(gridType());
    types.add(htmlGridType());
}

void RegisterGridCommands(TCommandTable& commands)
{
    commands.add(QStringLiteral("grid_print"), [](TSkStract& s, const RCommand&, RHelpAction&,
                                                  const QString& p1, const QString&) {
        if (TSkGrid* grid = GetGrid(s, p1))
            grid->PrintGrid();
    });
}

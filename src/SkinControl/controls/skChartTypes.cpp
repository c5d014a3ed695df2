// The structure-file type "diagram": a bar chart loaded from a data file.
#include "TskDiagram.h"
#include "skKeyTable.h"
#include "skObjectTypes.h"

namespace {

using namespace sk::keys;
using T = TskDiagram;

// A font text may leave the colour out; the font's own stays then.
void setChartFont(const TChartFont& current, const QString& v,
                  void (T::*set)(const QFont&, const QColor&), T& c)
{
    // The text is parsed into a copy of the font in use, so the chart changes only through the
    // setter, which also repaints the bars already loaded.
    QFont font = current.Font;
    QColor colour;
    // A default-built QColor is invalid. If it is still invalid after this call, the setter is
    // given the colour in use.
    ParseFont(font, v, &colour);
    (c.*set)(font, colour.isValid() ? colour : current.Color);
}

TObjectType diagramType()
{
    TObjectType t;
    t.name = QStringLiteral("diagram");
    t.create = [](TSkStract&, QWidget* parent, const QString& name) {
        return make<TskDiagram>(parent, name);
    };
    // The moment a key is applied matters. Colours, margin and separator height reach only bars
    // added later, so they must precede "load"; fonts and line height also reach existing bars.
    // "load" resets the maximum: with a largest number of 40, a "max" of 100 ends as 40 if applied
    // before it and as 100 if applied after.
    t.applyKey = keyTable<T>({
        {"hint", setHint<T>},
        {"max", [](TSkStract&, T& c, const QString& v) { c.SetMax(StrToInt(v)); }},
        {"height_line", [](TSkStract&, T& c, const QString& v) { c.SetLineHeight(StrToInt(v)); }},
        {"color_separat",
         [](TSkStract&, T& c, const QString& v) { c.SetSeparatorColor(ParseColor(v)); }},
        {"color_polosa", [](TSkStract&, T& c, const QString& v) { c.SetBarColor(ParseColor(v)); }},
        {"font_caption",
         [](TSkStract&, T& c, const QString& v) {
             setChartFont(c.CaptionFont(), v, &T::SetCaptionFont, c);
         }},
        {"font_number",
         [](TSkStract&, T& c, const QString& v) {
             setChartFont(c.NumberFont(), v, &T::SetNumberFont, c);
         }},
        {"margin", [](TSkStract&, T& c, const QString& v) { c.SetMargin(StrToInt(v)); }},
        {"separate", [](TSkStract&, T& c, const QString& v) { c.SetSeparatorHeight(StrToInt(v)); }},
        {"load", [](TSkStract&, T& c, const QString& v) { c.LoadFile(v); }},
    });
    return t;
}

} // namespace

void RegisterChartControls(TObjectTypes& types)
{
    types.add(diagramType());
}

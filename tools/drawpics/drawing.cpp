/*
 * Loads the regular and bold font files and builds fonts and text outlines from them; loadFonts
 * has to succeed before sans is called, because sans takes its family name from the variable
 * loadFonts fills.
 */
#include "drawing.h"

#include <QFontDatabase>
#include <cstdio>

namespace drawpics {

namespace {

const QString fontFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

QString family;

} // namespace

bool loadFonts()
{
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(fontFolder + QLatin1String(file));
        if (id < 0) {
            std::fprintf(stderr, "drawpics: cannot load %s%s\n", qPrintable(fontFolder), file);
            return false;
        }
        // Both files carry the same family name, so the last one serves both weights.
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return true;
}

QFont sans(int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath outline(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

} // namespace drawpics

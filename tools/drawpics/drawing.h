// The palette, fonts and text outlines every picture of drawpics shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QString>

namespace drawpics {

// The colours of content/dat/style.css and of the skin.
inline const QColor ink(QRgb{0x1d3557});
inline const QColor blue(QRgb{0x457b9d});
inline const QColor sky(QRgb{0x7aa7d6});
inline const QColor teal(QRgb{0x2a9d8f});
inline const QColor sand(QRgb{0xf4a261});
inline const QColor coral(QRgb{0xe76f51});
inline const QColor exampleBack(QRgb{0xeaf4fb}); // .example, the pictures sit on it
inline const QColor found(QRgb{0x8fd694});
inline const QColor wrong(QRgb{0xf28b82});
inline const QColor white(Qt::white);
inline const QColor sun(QRgb{0xffd166});  // the handbook's star and bulb
inline const QColor pale(QRgb{0xb8c7d6}); // the lines of a page, a crossed-out dot

// The school's signs.
inline const QString minus = QString(QChar(0x2212));
inline const QString times = QString(QChar(0x00b7));

// Loads DejaVu Sans and DejaVu Sans Bold from the system's font folder; false (and a message)
// when a file is missing.
bool loadFonts();

// DejaVu Sans at a pixel size, unhinted: no hinting setting of the machine changes a pixel.
QFont sans(int pixels, bool bold);

// The text's outline with its baseline at y = 0.
QPainterPath outline(const QString& text, const QFont& font);

} // namespace drawpics

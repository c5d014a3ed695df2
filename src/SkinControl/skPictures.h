#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

class QWidget;

// What the picture controls and the picture viewer share: printing through the preview of the
// HTML layer, the wallpaper, and writing a picture file.

// Prints the picture file (read through the archive) through the print preview. The HTML layer
// installs the entry at start-up; without one nothing is printed.
using TPrintPictureEntry = std::function<void(QWidget* owner, const QString& fileName)>;
void PrintPicture(QWidget* owner, const QString& fileName);
// Returns the entry installed before.
TPrintPictureEntry SetPrintPictureEntry(TPrintPictureEntry entry);

// Decodes the picture (archive first, by its first bytes), writes it as bmpName in the system's
// wallpaper folder and makes that the untiled wallpaper. Every failure (no such picture, not a
// picture, the file cannot be written, no desktop that takes a wallpaper) is told to the user;
// false then.
bool SetPictureAsWallpaper(const QString& picture, const QString& bmpName);

// The picture encoded as path's extension asks: ".png", ".bmp", anything else JPEG at quality 90
// with transparency flattened onto white. Empty for a null image.
QByteArray EncodePictureFor(const QString& path, const QImage& image);

// Writes the bytes to path atomically (QSaveFile); a failure is told to the user, false then.
bool WritePictureFile(const QString& path, const QByteArray& bytes);

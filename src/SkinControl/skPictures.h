#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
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
// with transparency flattened onto white (BMP too). Empty for a null image.
QByteArray EncodePictureFor(const QString& path, const QImage& image);

// Writes the bytes to path whole or not at all, never through a link (WriteWholeFile); a
// failure is told to the user, false then.
bool WritePictureFile(const QString& path, const QByteArray& bytes);

// A picture file decoded no larger than it can be shown: at most the largest screen, or the
// size asked for when that is larger. It is read again, larger, only when it must be shown
// larger than it was decoded and the file has more to give.
class TPictureSource
{
public:
    // Throws TError when the bytes are no picture, the source unchanged then. The caller tells a
    // missing file itself (ArchiveFileExists), so that it is told once. An empty wanted decodes
    // the whole picture.
    void Load(const QString& fileName, const QSize& wanted);
    // The picture at least as large as wanted, as far as the file has it; when reading it again
    // fails the picture decoded before serves, silently.
    const QImage& ImageFor(const QSize& wanted);
    const QImage& Image() const { return m_image; }
    QSize OriginalSize() const { return m_original; }
    QString FileName() const { return m_fileName; }
    void Clear();

    // The largest size any screen can show, (0, 0) without a screen.
    static QSize ScreenBound();

private:
    QString m_fileName;
    QImage m_image;
    QSize m_original;
};

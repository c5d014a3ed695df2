/*
 * Encodes pictures and writes them to disk, sets one as the wallpaper, and holds a decoded picture
 * that is read again when a larger view needs more pixels. The wallpaper path runs from the
 * archive through decoding, encoding by the target's extension and writing to the desktop call,
 * and stops at the first step that fails. Printing is only passed on to an entry installed from
 * outside and kept in one shared slot.
 */
#include "skPictures.h"

#include "DatPack.h"
#include "Errors.h"
#include "ImageUtils.h"
#include "LoadPicture.h"
#include "PathUtils.h"
#include "Platform.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QScreen>

namespace {

TPrintPictureEntry& PrintEntry()
{
    // Built on the first call, so an entry can be installed even during static initialisation.
    static TPrintPictureEntry entry;
    return entry;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {};
    return bytes;
}

QImage OnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    // The new image's pixels start uninitialised, so the white fill must come before the drawing.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

void PrintPicture(QWidget* owner, const QString& fileName)
{
    // Calling an empty std::function would throw, hence the test.
    if (PrintEntry())
        PrintEntry()(owner, fileName);
}

TPrintPictureEntry SetPrintPictureEntry(TPrintPictureEntry entry)
{
    TPrintPictureEntry previous = std::move(PrintEntry());
    // The moved-from slot has an unspecified value until this assignment.
    PrintEntry() = std::move(entry);
    return previous;
}

QByteArray EncodePictureFor(const QString& path, const QImage& image)
{
    if (image.isNull())
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Encode(image, "png");
    if (suffix == QLatin1String("bmp"))
        return Encode(OnWhite(image), "bmp");
    return BitmapToJpeg(OnWhite(image), 90);
}

bool WritePictureFile(const QString& path, const QByteArray& bytes)
{
    // Whole or not at all, and never through a link into another file.
    if (bytes.isEmpty() || !WriteWholeFile(path, bytes)) {
        platform::dialogs().error(QStringLiteral("Не удалось записать файл ") + path);
        return false;
    }
    return true;
}

bool SetPictureAsWallpaper(const QString& picture, const QString& bmpName)
{
    // The archive's own message for a missing file would come before the reader's: one is enough.
    if (!ArchiveFileExists(picture)) {
        platform::dialogs().error(QStringLiteral("Не найден файл ") + picture);
        return false;
    }
    QImage image;
    try {
        image = LoadPicture(picture);
    } catch (const TError& error) {
        platform::dialogs().error(error.message());
        return false;
    }
    const QString target = WindowsFolder() + bmpName;
    // An image that could not be encoded arrives as empty bytes and is reported as a failed write.
    if (!WritePictureFile(target, EncodePictureFor(target, image)))
        return false;
    if (!SetWallpaper(target, false)) {
        platform::dialogs().message(
            QStringLiteral("Картинка сохранена в файле %1, но рабочий стол этой системы не "
                           "принимает обои от программ. Поставьте её обоями в настройках "
                           "рабочего стола.")
                .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

// Width and height grow separately, in device pixels: screens of 1920x1080 and 1080x1920 give
// 1920x1920.
QSize TPictureSource::ScreenBound()
{
    QSize bound(0, 0);
    for (const QScreen* screen : QGuiApplication::screens())
        bound = bound.expandedTo(screen->geometry().size() * screen->devicePixelRatio());
    return bound;
}

void TPictureSource::Load(const QString& fileName, const QSize& wanted)
{
    QSize original;
    const QSize largest = wanted.isEmpty() ? QSize() : wanted.expandedTo(ScreenBound());
    // Decoded into locals first, so that a throw leaves the members as they were.
    QImage image = LoadPicture(fileName, largest, &original);
    m_fileName = fileName;
    m_image = std::move(image);
    m_original = original;
}

const QImage& TPictureSource::ImageFor(const QSize& wanted)
{
    // Capped by the original size: an 800 wide file fully decoded is not read again for 2000,
    // while a 4000 wide one decoded at 1920 is. After Clear the original is -1x-1, so nothing is
    // read.
    const bool wider = m_image.width() < std::min(wanted.width(), m_original.width());
    const bool taller = m_image.height() < std::min(wanted.height(), m_original.height());
    if ((wider || taller) && ArchiveFileExists(m_fileName)) {
        try {
            Load(m_fileName, wanted);
        } catch (const TError&) {
            // The file changed under us; what was decoded before still shows.
        }
    }
    return m_image;
}

void TPictureSource::Clear()
{
    m_fileName.clear();
    m_image = QImage();
    m_original = QSize();
}

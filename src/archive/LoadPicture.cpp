#include "LoadPicture.h"

#include "DatPack.h"
#include "Errors.h"

#include <QImageReader>

namespace {

// The extension after the last dot of the last path element, either separator counting.
QString lowerExtension(const QString& fileName)
{
    const qsizetype slash =
        qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? fileName.mid(dot).toLower() : QString();
}

} // namespace

QImage LoadPicture(const QString& fileName)
{
    const QByteArray format = lowerExtension(fileName) == QLatin1String(".bmp") ? "BMP" : "JPG";
    TPack pack(fileName);
    QImageReader reader(&pack, format);
    reader.setAutoDetectImageFormat(false); // a GIF named .gif is read as a JPEG, and fails
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw TError(QStringLiteral("%1: %2 (%3)")
                         .arg(fileName, reader.errorString(), QString::fromLatin1(format)));
    return image;
}

/*
 * Encodes a QImage as JPEG in memory through a QBuffer; an empty array stands for a null image or
 * a failed encode.
 */
#include "ImageUtils.h"

#include <QBuffer>
#include <QImageWriter>

QByteArray BitmapToJpeg(const QImage& bitmap, int quality)
{
    if (bitmap.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(qBound(1, quality, 100));
    if (!writer.write(bitmap))
        return {};
    return bytes;
}

#pragma once

#include <QByteArray>
#include <QImage>

// The picture as JPEG bytes at the given quality (1..100); empty for a null image.
QByteArray BitmapToJpeg(const QImage& bitmap, int quality);

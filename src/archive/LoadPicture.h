#pragma once

#include <QImage>
#include <QString>

// ".bmp" as a Windows bitmap, anything else as a JPEG. Throws TError with the reader's
// message when the bytes are not such a picture.
QImage LoadPicture(const QString& fileName);

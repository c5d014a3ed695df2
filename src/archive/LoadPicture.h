#pragma once

#include <QImage>
#include <QString>

// A PNG, JPEG, BMP or GIF picture read through the archive, its format told by its first bytes
// whatever its name says; a picture that would take more than 64 MB is refused. Throws TError
// with the reader's message when the bytes are no such picture.
QImage LoadPicture(const QString& fileName);

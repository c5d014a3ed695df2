#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// What a decoded picture may take; a larger one is refused.
inline constexpr int PictureAllocationLimitMb = 64;

// The format of picture bytes by their signature ("PNG", "JPG", "GIF" or "BMP"); null for
// anything else. Names never decide: a PNG named .jpg is a PNG.
const char* PictureFormat(const QByteArray& bytes);

// Picture bytes decoded by their signature within the limit (the first frame of an animation);
// throws TError naming the file when they are no such picture.
QImage DecodePicture(const QByteArray& bytes, const QString& fileName);

// A PNG, JPEG, BMP or GIF picture read through the archive, its format told by its first bytes
// whatever its name says; a picture that would take more than the limit is refused. Throws TError
// with the reader's message when the bytes are no such picture.
QImage LoadPicture(const QString& fileName);

// The same, decoded no larger than largest (the aspect kept, at least 1 x 1) when the picture is
// larger; a smaller one comes at its own size. An empty largest decodes the whole picture.
// originalSize, when given, receives the size the picture has in the file.
QImage LoadPicture(const QString& fileName, const QSize& largest, QSize* originalSize = nullptr);

// What keeps a picture file from being shown, found without decoding it: the message LoadPicture
// would throw (no such file, not a picture it reads, a header that tells no size); empty for a
// picture that reads.
QString PictureProblem(const QString& fileName);

// The size w x h fitted into largest, the aspect kept, each side at least 1; unchanged when it
// fits already.
QSize FitWithin(const QSize& size, const QSize& largest);

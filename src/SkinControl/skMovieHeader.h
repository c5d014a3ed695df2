#pragma once

#include <QByteArray>
#include <QString>

// The header of a movie file ("FWS" plain, "CWS" zlib, "ZWS" LZMA): what the movie stand-in
// needs to keep a timeline. Read from the first bytes only; the length the file declares is
// reported, never used to size anything.
struct TMovieHeader
{
    enum class Compression
    {
        None,
        Zlib,
        Lzma
    };
    Compression compression = Compression::None;
    int version = 0;
    quint32 declaredLength = 0;
    int width = 0; // pixels, from the frame rectangle in twips
    int height = 0;
    double frameRate = 0; // frames a second (8.8 fixed point)
    int frameCount = 0;
};

// How much of a file is ever read, and how many bytes of a compressed body are inflated: the
// frame rectangle, the rate and the count fit in 21.
constexpr qsizetype MovieHeaderPrefix = 64 * 1024;

// False with a reason in error (Russian, for the user) when the bytes are no movie header, are
// cut short or use a compression that is not read.
bool ReadMovieHeader(const QByteArray& prefix, TMovieHeader& header, QString* error = nullptr);
// The first MovieHeaderPrefix bytes of the file, then ReadMovieHeader.
bool ReadMovieHeaderFile(const QString& path, TMovieHeader& header, QString* error = nullptr);

// Arbitrary bytes as the start of a movie file: the header reader may refuse them, but nothing
// may crash, hang or read past them, and what it accepts stays within the header's own ranges.
#include "skMovieHeader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TMovieHeader header;
    QString error;
    if (ReadMovieHeader(bytes, header, &error)) {
        if (!error.isEmpty() || header.frameCount < 0 || header.frameCount > 0xFFFF ||
            header.width < 0 || header.height < 0 || header.frameRate < 0 ||
            header.frameRate >= 256 || header.compression == TMovieHeader::Compression::Lzma)
            std::abort();
    } else if (error.isEmpty()) {
        std::abort();
    }
    return 0;
}

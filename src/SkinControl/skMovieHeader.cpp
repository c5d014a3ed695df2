/*
 * Turns the first bytes of a movie file into a TMovieHeader. Eight uncompressed bytes give
 * signature, version and declared length; the body after them, inflated first for "CWS", holds a
 * bit-packed rectangle and then the rate and count on whole bytes. BitReader and word() index
 * without tests of their own, so ReadMovieHeader checks the size before it uses them. The values
 * gather in a local header that is copied out at the end, so a failed read leaves the caller's
 * header as it was.
 */
#include "skMovieHeader.h"

#include <QFile>
#include <zlib.h>

namespace {

constexpr int SignatureSize = 8; // signature, version, declared length
constexpr int BodyNeeded = 21;   // the largest rectangle (17 bytes), rate and count

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Inflates the start of a zlib stream into at most `limit` bytes; a stream cut short or damaged
// after that point does not matter.
QByteArray inflatePrefix(const QByteArray& compressed, int limit)
{
    QByteArray out(limit, '\0');
    z_stream stream{};
    // Nothing needs freeing on this return; once the call has succeeded, inflateEnd() has to run.
    if (inflateInit(&stream) != Z_OK)
        return {};
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(limit);
    while (stream.avail_out > 0) {
        // The whole input is handed over at once, so a call that can get no further returns
        // something other than Z_OK and ends the loop.
        const int result = inflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK)
            break; // end of stream, input used up, or damage: keep what came out
    }
    // avail_out is the room left over: with a limit of 21 and 6 left, 15 bytes stay.
    out.truncate(limit - int(stream.avail_out));
    inflateEnd(&stream);
    return out;
}

// Reads bit fields, highest bit first, across byte borders. It keeps a reference, so the byte
// array must outlive the reader.
class BitReader
{
public:
    explicit BitReader(const QByteArray& bytes) : m_bytes(bytes) {}
    // Callers check the size first: the rectangle is at most 17 bytes.
    quint32 bits(int count)
    {
        // For a first byte 0x78 (01111000), bits(5) takes 01111 and returns 15.
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            const auto byte = quint8(m_bytes.at(m_bit / 8));
            value = (value << 1) | ((byte >> (7 - m_bit % 8)) & 1u);
        }
        return value;
    }
    qint32 signedBits(int count)
    {
        // Zero-width fields are legal; without this return the shift below would be by -1.
        if (count == 0)
            return 0;
        const quint32 raw = bits(count);
        const quint32 sign = 1u << (count - 1);
        // Extends the sign: five bits 10110 are 22, 22 ^ 16 is 6, and 6 - 16 gives -10.
        return qint32(raw ^ sign) - qint32(sign);
    }
    // Rounds up to whole bytes, because the field after the rectangle starts on a byte border: 65
    // bits use 9 bytes.
    int bytesUsed() const { return (m_bit + 7) / 8; }

private:
    const QByteArray& m_bytes;
    int m_bit = 0;
};

// Low byte first: 0x34 0x12 reads as 0x1234. The caller makes sure that at + 1 exists.
quint16 word(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

} // namespace

bool ReadMovieHeader(const QByteArray& prefix, TMovieHeader& header, QString* error)
{
    if (prefix.size() < 3)
        return fail(error, QStringLiteral("файл слишком короткий"));
    const QByteArray signature = prefix.left(3);
    TMovieHeader h;
    if (signature == "FWS")
        h.compression = TMovieHeader::Compression::None;
    else if (signature == "CWS")
        h.compression = TMovieHeader::Compression::Zlib;
    else if (signature == "ZWS")
        h.compression = TMovieHeader::Compression::Lzma;
    else
        return fail(error, QStringLiteral("это не фильм"));
    if (prefix.size() < SignatureSize)
        return fail(error, QStringLiteral("заголовок фильма обрезан"));
    h.version = quint8(prefix.at(3));
    h.declaredLength = quint32(word(prefix, 4)) | (quint32(word(prefix, 6)) << 16);
    if (h.compression == TMovieHeader::Compression::Lzma)
        return fail(error, QStringLiteral("сжатие LZMA не поддерживается"));

    const QByteArray rest = prefix.mid(SignatureSize, MovieHeaderPrefix);
    const QByteArray body = h.compression == TMovieHeader::Compression::Zlib
                                ? inflatePrefix(rest, BodyNeeded)
                                : rest.left(BodyNeeded);
    if (body.isEmpty())
        return fail(error, QStringLiteral("заголовок фильма обрезан"));
    // The top five bits give the width of each of the four coordinates, 0 to 31, so the rectangle
    // takes at most (5 + 124 + 7) / 8 = 17 bytes.
    const int bitsEach = quint8(body.at(0)) >> 3;
    const int rectBytes = (5 + 4 * bitsEach + 7) / 8;
    // The 4 are two bytes of rate and two of count. A body shorter than BodyNeeded passes when its
    // rectangle is small: 15-bit coordinates need 9 + 4 = 13 bytes.
    if (body.size() < rectBytes + 4)
        return fail(error, QStringLiteral("заголовок фильма обрезан"));
    BitReader reader(body);
    reader.bits(5);
    const qint64 xMin = reader.signedBits(bitsEach);
    const qint64 xMax = reader.signedBits(bitsEach);
    const qint64 yMin = reader.signedBits(bitsEach);
    const qint64 yMax = reader.signedBits(bitsEach);
    // Twips; a rectangle drawn inside out counts as empty.
    h.width = int(qMax<qint64>(0, xMax - xMin) / 20);
    h.height = int(qMax<qint64>(0, yMax - yMin) / 20);
    const int at = reader.bytesUsed();
    // The fraction byte comes first: 0x80 0x0C is 12 + 128 / 256 = 12.5.
    h.frameRate = quint8(body.at(at + 1)) + quint8(body.at(at)) / 256.0;
    h.frameCount = word(body, at + 2);
    header = h;
    return true;
}

bool ReadMovieHeaderFile(const QString& path, TMovieHeader& header, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("файл не читается"));
    return ReadMovieHeader(file.read(MovieHeaderPrefix), header, error);
}

/*
 * Turns picture bytes into a QImage, choosing the decoder by the leading bytes and not by the file
 * name. Both the in-memory and the archive route end in Decode, which checks the signature, reads
 * the size from the header, asks for a reduced size if a bound was given, and throws TError on
 * failure. PictureProblem repeats the checks up to the header and returns the message instead of
 * throwing it.
 */
#include "LoadPicture.h"

#include "DatPack.h"
#include "Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace {

// The limit is the reader's global; other readers keep theirs.
class AllocationLimit
{
public:
    explicit AllocationLimit(int mb) : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

// The device must be open and at position 0, since the signature is checked on its whole buffer
// while the reader starts at the current position. originalSize is written only on success.
QImage Decode(QBuffer& device, const QString& fileName, const QSize& largest, QSize* originalSize)
{
    const char* format = PictureFormat(device.data());
    if (!format)
        throw TError(fileName + QStringLiteral(": это не картинка PNG, JPEG, BMP или GIF"));
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Held until the function is left, so the previous limit also comes back when the throw below
    // unwinds.
    const AllocationLimit limit(PictureAllocationLimitMb);
    // The header tells the size; a reader that scales while decoding never holds the whole.
    const QSize full = reader.size();
    if (full.isValid() && !largest.isEmpty()) {
        const QSize wanted = FitWithin(full, largest);
        if (wanted != full)
            reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull())
        throw TError(QStringLiteral("%1: картинка не читается: %2 (%3)")
                         .arg(fileName, reader.errorString(), QString::fromLatin1(format)));
    if (originalSize)
        *originalSize = full.isValid() ? full : image.size();
    return image;
}

} // namespace

// The results are string literals, so the pointer outlives the bytes it was derived from.
const char* PictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "JPG";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "GIF";
    if (bytes.startsWith("BM"))
        return "BMP";
    return nullptr;
}

QSize FitWithin(const QSize& size, const QSize& largest)
{
    if (size.isEmpty() || largest.isEmpty() ||
        (size.width() <= largest.width() && size.height() <= largest.height()))
        return size;
    // The tighter side sets the scale: 800x400 into 200x200 gives min(0.25, 0.5) = 0.25, so
    // 200x100. For 4000x2 into 400x400 the height comes to 0.2, truncates to 0 and is raised to 1.
    const double k =
        std::min(double(largest.width()) / size.width(), double(largest.height()) / size.height());
    return QSize(std::clamp(int(size.width() * k), 1, largest.width()),
                 std::clamp(int(size.height() * k), 1, largest.height()));
}

QImage DecodePicture(const QByteArray& bytes, const QString& fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, fileName, QSize(), nullptr);
}

QImage LoadPicture(const QString& fileName)
{
    return LoadPicture(fileName, QSize());
}

QImage LoadPicture(const QString& fileName, const QSize& largest, QSize* originalSize)
{
    TPack pack(fileName);
    return Decode(pack, fileName, largest, originalSize);
}

QString PictureProblem(const QString& fileName)
{
    // Said as a missing file is said when it is read, without the dialog the reading would show.
    if (!ArchiveFileExists(fileName))
        return QStringLiteral("Не найден файл ") + fileName;
    try {
        TPack pack(fileName);
        const char* format = PictureFormat(pack.data());
        if (!format)
            return fileName + QStringLiteral(": это не картинка PNG, JPEG, BMP или GIF");
        QImageReader reader(&pack, format);
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        // Only the header is consulted here; no pixels are decoded.
        if (!reader.canRead() || !reader.size().isValid())
            return QStringLiteral("%1: картинка не читается: %2 (%3)")
                .arg(fileName, reader.errorString(), QString::fromLatin1(format));
    } catch (const TError& error) {
        return error.message();
    }
    return {};
}

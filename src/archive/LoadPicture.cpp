#include "LoadPicture.h"

#include "DatPack.h"
#include "Errors.h"

#include <QImageReader>

namespace {

constexpr int AllocationLimitMb = 64;

// The format by its signature; null for anything else.
const char* formatOf(const QByteArray& bytes)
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

} // namespace

QImage LoadPicture(const QString& fileName)
{
    TPack pack(fileName);
    const char* format = formatOf(pack.bytes());
    if (!format)
        throw TError(fileName + QStringLiteral(": not a PNG, JPEG, BMP or GIF picture"));
    QImageReader reader(&pack, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const AllocationLimit limit(AllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull())
        throw TError(QStringLiteral("%1: %2 (%3)")
                         .arg(fileName, reader.errorString(), QString::fromLatin1(format)));
    return image;
}

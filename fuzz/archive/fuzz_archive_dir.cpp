// The archive directory reader on arbitrary bytes, then every entry's data and the verifier.

#include "DatPack.h"
#include "PakWriter.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    qint64 dirOffset = 0;
    std::vector<archive::TData> entries;
    if (ReadDirectory(device, dirOffset, entries).status != DirectoryStatus::Ok)
        return 0;
    for (const archive::TData& entry : entries) {
        // An accepted entry is always delivered whole, and never larger than the file.
        if (entry.Size > qint64(size) || ReadEntryData(device, entry).size() != entry.Size)
            std::abort();
    }
    VerifyArchive(device);
    return 0;
}

/*
 * Serves files by name from one open archive, and from the disk when the archive lacks them.
 * OpenArchive reads the directory into the single TDatPack that DatPack returns, with an index
 * from stored name to position; FindEntry looks names up there and LoadEntry reads the bytes.
 * OpenFile ties these together and stands behind TPack's file name constructor, OpenPack and
 * LoadBytes. Lookup names are put into one form first, lower case with backslashes, while disk
 * paths keep their case and take forward slashes. Nothing locks the shared archive, so opening or
 * closing must not overlap a read.
 */
#include "DatPack.h"

#include "Cp1251.h"
#include "PathUtils.h"
#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr char Signature[3] = {'B', 'M', 'A'};
constexpr int EntryTailSize = 9; // size, offset, scramble flag

DirectoryResult broken(const QString& detail)
{
    return {DirectoryStatus::Broken, detail};
}

// Names may use either separator; the file system wants "/".
QString diskName(const QString& path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool isDiskFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(diskName(path)).isFile();
}

// The name with the archive folder taken off its front when it starts there; letter case and
// separators as given, so the disk path keeps the case the file system needs.
QString stripArchiveFolder(const QString& name)
{
    // With the folder "/app/", the name "/APP/Img/A.png" gives "Img/A.png". diskName swaps one
    // character for one, so the lengths agree and the cut falls in the right place. The "/" that
    // OpenArchive puts at the end of the folder keeps "/apple/x" from matching.
    const QString folder = DatPack().ArchiveFolder;
    if (folder.isEmpty() || !IsAbsolutePath(name) || name.size() < folder.size())
        return name;
    if (diskName(name.left(folder.size())).compare(diskName(folder), Qt::CaseInsensitive) != 0)
        return name;
    return name.mid(folder.size());
}

enum class KeyForm
{
    Stored,  // already lower case with "\\" separators
    Ascii,   // needs only ASCII lower-casing and separator changes
    Unicode, // needs full lower-casing
};

// Sets first to the position of the first character that may have to change, or to the size when
// there is none, so asciiKeyInto can copy the part before it as it is. "img/A.png" gives 3 and
// Ascii. A character of 0x80 or above gives Unicode even when it is lower case already.
KeyForm keyForm(const QString& name, qsizetype& first)
{
    const QChar* chars = name.constData();
    const qsizetype size = name.size();
    for (first = 0; first < size; ++first) {
        const char16_t c = chars[first].unicode();
        if (c >= 0x80 || c == u'/' || (c >= u'A' && c <= u'Z'))
            break;
    }
    if (first == size)
        return KeyForm::Stored;
    for (qsizetype i = first; i < size; ++i) {
        if (chars[i].unicode() >= 0x80)
            return KeyForm::Unicode;
    }
    return KeyForm::Ascii;
}

// Needs the first found by keyForm, and a name of the Ascii form: other letters would pass through
// without being lowered. The length does not change, so "img/A.png" becomes "img\a.png" in place.
void asciiKeyInto(QString& key, const QString& name, qsizetype first)
{
    key.resize(name.size());
    const QChar* in = name.constData();
    QChar* out = key.data();
    std::copy(in, in + first, out);
    for (qsizetype i = first; i < name.size(); ++i) {
        const char16_t c = in[i].unicode();
        out[i] = c == u'/'                  ? QChar(u'\\')
                 : (c >= u'A' && c <= u'Z') ? QChar(char16_t(c + (u'a' - u'A')))
                                            : in[i];
    }
}

// The name in the form entries are stored in: lower case, "\\" separators. Names that already
// have that form (most do) are used as they are, without a copy.
QString entryKey(const QString& name)
{
    qsizetype first = 0;
    switch (keyForm(name, first)) {
    case KeyForm::Stored:
        return name;
    case KeyForm::Unicode:
        return LowerText(QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')));
    case KeyForm::Ascii:
        break;
    }
    QString key;
    asciiKeyInto(key, name, first);
    return key;
}

// Leaves the stream open, empty and at its start, whatever state it came in. The bytes are changed
// directly, so the position has to be set back by hand.
void clearStream(TPack& stream)
{
    if (!stream.isOpen())
        stream.open(QIODevice::ReadWrite);
    stream.bytes().clear();
    stream.seek(0);
}

} // namespace

TPack::TPack()
{
    open(QIODevice::ReadWrite);
}

// When the file is not found, the object is still made: open, empty, and with the user already
// told by OpenFile.
TPack::TPack(const QString& fileName) : TPack()
{
    OpenFile(*this, fileName);
}

TDatPack& DatPack()
{
    static TDatPack pack;
    return pack;
}

// Walks the records from the directory offset to the end of the device. An empty device is
// accepted as an archive without entries. On a failure, entries may hold the records read so far,
// so the caller must look at the status first.
DirectoryResult ReadDirectory(QIODevice& device, qint64& dirOffset,
                              std::vector<archive::TData>& entries)
{
    entries.clear();
    dirOffset = 0;
    const qint64 size = device.size();
    if (size == 0)
        return {};
    if (!device.seek(0))
        return broken(QStringLiteral("cannot read the header"));

    char header[ArchiveHeaderSize];
    const qint64 got = device.read(header, ArchiveHeaderSize);
    if (got < qint64(sizeof Signature) || std::memcmp(header, Signature, sizeof Signature) != 0)
        return {DirectoryStatus::BadSignature, QStringLiteral("wrong signature (not \"BMA\")")};
    if (got < ArchiveHeaderSize)
        return broken(QStringLiteral("header truncated"));

    // The offset is a 64-bit little-endian number in bytes 7 to 14 of the header.
    dirOffset = qFromLittleEndian<qint64>(header + 7);
    // The directory holds at least one entry and lies after the header.
    if (dirOffset < ArchiveHeaderSize || dirOffset >= size)
        return broken(QStringLiteral("directory offset %1 outside %2..%3")
                          .arg(dirOffset)
                          .arg(ArchiveHeaderSize)
                          .arg(size - 1));
    if (!device.seek(dirOffset))
        return broken(QStringLiteral("cannot seek to the directory"));

    // The length of a name is one byte, so 255 characters and the tail are the largest record that
    // can come, and the read below cannot overrun the buffer.
    char record[255 + EntryTailSize];
    for (qint64 pos = dirOffset; pos < size;) {
        const int number = int(entries.size()) + 1;
        unsigned char nameLen = 0;
        if (!device.getChar(reinterpret_cast<char*>(&nameLen)))
            return broken(QStringLiteral("cannot read entry %1").arg(number));
        const int rest = nameLen + EntryTailSize;
        // pos stands at the length byte, hence the 1. With size 100, pos 90 and a name of one
        // character, rest is 10 but only 9 bytes are left, so the record is refused.
        if (size - pos - 1 < rest)
            return broken(QStringLiteral("directory ends inside entry %1").arg(number));
        if (device.read(record, rest) != rest)
            return broken(QStringLiteral("short read in entry %1").arg(number));

        archive::TData entry;
        entry.NameLen = nameLen;
        entry.Name = DecodeCp1251(QByteArray(record, nameLen));
        entry.Size = qFromLittleEndian<qint32>(record + nameLen);
        entry.Offset = qFromLittleEndian<qint32>(record + nameLen + 4);
        entry.Scrambled = quint8(record[nameLen + 8]);
        // Both fields are read as signed 32-bit numbers, so values from 2^31 up come out negative.
        if (entry.Size < 0 || entry.Offset < 0)
            return broken(
                QStringLiteral("entry %1 has an offset or size of 2^31 or more").arg(number));
        // More bytes than the whole file holds cannot be a real entry; refusing it here keeps
        // every later allocation bounded by the file size.
        if (entry.Size > size)
            return broken(QStringLiteral("entry %1 is larger than the archive").arg(number));
        entries.push_back(std::move(entry));
        // Counts the length byte, the name and the tail, 15 bytes for a name of 5, which keeps pos
        // level with the device's own position.
        pos += 1 + rest;
    }
    return {};
}

// Returns entry.Size bytes, or none when the size is not positive, the offset is negative or the
// size exceeds the device. Bytes that lie past the end of the device stay zero.
QByteArray ReadEntryData(QIODevice& device, const archive::TData& entry)
{
    const qint64 size = device.size();
    if (entry.Size <= 0 || entry.Offset < 0 || entry.Size > size)
        return {};
    QByteArray data(entry.Size, '\0');
    // With a device of 100 bytes, an entry of 20 at offset 90 has 10 present and 10 zeros after
    // them. An offset past the end makes the difference negative, which is clamped to 0.
    const qint64 present = std::clamp<qint64>(size - entry.Offset, 0, entry.Size);
    if (present == 0 || !device.seek(entry.Offset))
        return data;
    const qint64 got = qMax<qint64>(0, device.read(data.data(), present));
    // Only the bytes really read are turned back, so the zero padding stays zero. Flags other than
    // 1 leave the data as stored.
    if (entry.Scrambled == 1) {
        char* p = data.data();
        for (qint64 i = 0; i < got; ++i)
            p[i] = char(quint8(p[i]) ^ ArchiveKey);
    }
    return data;
}

bool OpenArchive(const QString& fileName)
{
    TDatPack& pack = DatPack();
    const QString path = diskName(fileName);
    if (!QFileInfo(path).isFile()) {
        // A missing name keeps the open archive, and with it the folder its names belong to.
        if (!pack.Stream)
            pack.ArchiveFolder = ProgramFolder();
        return false;
    }
    // From here on the former archive is gone: a failure below leaves none open, though
    // ArchiveFolder keeps the new value.
    CloseArchive();
    pack.ArchiveFolder = ProgramFolder();
    pack.ArchiveName = fileName;
    // A name without a folder leaves the program's folder in force. Otherwise the archive's own
    // folder is used, with the "/" at its end that stripArchiveFolder counts on.
    if (path.contains(QLatin1Char('/'))) {
        QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        pack.ArchiveFolder = folder;
    }

    pack.Stream = std::make_unique<QFile>(path);
    if (!pack.Stream->open(QIODevice::ReadOnly)) {
        CloseArchive();
        return false;
    }
    auto entries = std::make_unique<std::vector<archive::TData>>();
    const DirectoryResult result = ReadDirectory(*pack.Stream, pack.DirOffset, *entries);
    if (result.status == DirectoryStatus::BadSignature)
        platform::dialogs().message(QStringLiteral("Неверная сигнатура архива"));
    if (result.status != DirectoryStatus::Ok) {
        CloseArchive();
        return false;
    }
    pack.Count = int(entries->size());
    pack.Index.reserve(pack.Count);
    for (int i = 0; i < pack.Count; ++i)
        pack.Index.insert((*entries)[i].Name, i); // a later entry replaces an earlier one
    // Entries is set only after the whole directory has been read. FindEntry, LoadEntry and
    // ArchiveIsOpen test it, so a half-read archive does not pass for an open one.
    pack.Entries = std::move(entries);
    const QFileInfo opened(path);
    pack.OpenedPath = opened.absoluteFilePath();
    pack.OpenedSize = opened.size();
    pack.OpenedModified = opened.lastModified();
    return true;
}

// Compares path, size and time with those noted on opening, so an archive replaced on disk counts
// as not open and the caller can open it anew.
bool ArchiveIsOpen(const QString& fileName)
{
    const TDatPack& pack = DatPack();
    if (!pack.Stream || !pack.Entries || fileName.isEmpty())
        return false;
    const QFileInfo file(diskName(fileName));
    return file.absoluteFilePath() == pack.OpenedPath && file.size() == pack.OpenedSize &&
           file.lastModified() == pack.OpenedModified;
}

// ArchiveFolder is left as it is, so names can still be resolved on disk. The size of -1 matches
// no real file.
void CloseArchive()
{
    TDatPack& pack = DatPack();
    pack.Entries.reset();
    pack.Stream.reset();
    pack.Index.clear();
    pack.Count = 0;
    pack.DirOffset = 0;
    pack.ArchiveName.clear();
    pack.OpenedPath.clear();
    pack.OpenedSize = -1;
    pack.OpenedModified = {};
}

int FindEntry(const QString& name)
{
    const TDatPack& pack = DatPack();
    if (!pack.Entries)
        return -1;
    // Stored names are lower case, so one stored with a capital letter is never found.
    qsizetype first = 0;
    switch (keyForm(name, first)) {
    case KeyForm::Stored:
        return pack.Index.value(name, -1);
    case KeyForm::Unicode:
        return pack.Index.value(entryKey(name), -1);
    case KeyForm::Ascii:
        break;
    }
    // Lookups are frequent (every page, picture and style sheet): reuse one buffer rather
    // than allocate a key each time.
    thread_local QString key;
    asciiKeyInto(key, name, first);
    return pack.Index.value(key, -1);
}

// The folder is taken off before the name is lowered. The result is meant for lookups in the
// index; on a disk that minds letter case it may not name the file.
QString MakeRelative(const QString& name)
{
    return entryKey(stripArchiveFolder(name));
}

// An index out of range, such as the -1 of FindEntry, or no open archive leaves the stream empty
// without a message.
void LoadEntry(TPack& stream, int index)
{
    clearStream(stream);
    const TDatPack& pack = DatPack();
    if (!pack.Entries || !pack.Stream || index < 0 || index >= int(pack.Entries->size()))
        return;
    stream.bytes() = ReadEntryData(*pack.Stream, (*pack.Entries)[index]);
    stream.seek(0);
}

// The archive goes first. On disk, a file found under the name exactly as given is preferred to
// one resolved against the archive's folder. When neither can be opened the user is told and the
// stream stays empty.
void OpenFile(TPack& stream, const QString& fileName)
{
    clearStream(stream);
    if (fileName.isEmpty())
        return;
    const QString relative = stripArchiveFolder(fileName);
    const int index = FindEntry(relative);
    if (index >= 0) {
        LoadEntry(stream, index);
        return;
    }
    QString diskPath = ResolvePath(relative, DatPack().ArchiveFolder);
    if (isDiskFile(fileName))
        diskPath = fileName;
    if (isDiskFile(diskPath)) {
        QFile file(diskName(diskPath));
        if (file.open(QIODevice::ReadOnly)) {
            stream.bytes() = file.readAll();
            stream.seek(0);
            return;
        }
    }
    platform::dialogs().message(QStringLiteral("Не найден файл \r\n") + fileName);
}

std::unique_ptr<TPack> OpenPack(const QString& fileName)
{
    return std::make_unique<TPack>(fileName);
}

// Looks in the same two places but shows no message, so it suits a file that may be absent.
bool ArchiveFileExists(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    if (IsAbsolutePath(fileName))
        return isDiskFile(fileName) || FindEntry(MakeRelative(fileName)) >= 0;
    return FindEntry(fileName) >= 0 || isDiskFile(FullPath(fileName));
}

// A missing file gives the same empty result as an empty one, after the message from OpenFile; ask
// ArchiveFileExists first where the difference matters.
QByteArray LoadBytes(const QString& fileName)
{
    TPack pack(fileName);
    return pack.bytes();
}

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The resource archive interface.dat: a signature, a directory offset, entry data and a
// directory that runs to the end of the file. One archive is open at a time.

// XOR key of scrambled entries: obfuscation, not a secret; shared with the packer.
inline constexpr unsigned char ArchiveKey = 0x5A;

// A directory entry. Its own namespace: the exercises' area record (uListRect) has the same name,
// and both end up in one program.
namespace archive {
struct TData
{
    quint8 NameLen = 0;
    QString Name; // lower case, "\" separators
    qint32 Offset = 0;
    qint32 Size = 0;
    quint8 Scrambled = 0;
};
} // namespace archive

struct TDatPack
{
    qint64 DirOffset = 0;
    int Count = 0;
    std::unique_ptr<QFile> Stream;
    std::unique_ptr<std::vector<archive::TData>> Entries;
    QHash<QString, int> Index; // name -> last index with that name
    QString ArchiveName;
    QString ArchiveFolder;
    // The open file as it was when opened, so that opening it again can be skipped.
    QString OpenedPath; // absolute
    qint64 OpenedSize = -1;
    QDateTime OpenedModified;
};

// The whole content of one program file in memory; position 0 after construction.
class TPack : public QBuffer
{
public:
    TPack();
    explicit TPack(const QString& fileName);
    QByteArray& bytes() { return buffer(); }
};

TDatPack& DatPack();
bool OpenArchive(const QString& fileName);
// True when fileName names the open archive and the file has not changed since it was opened:
// opening it again would read the same directory.
bool ArchiveIsOpen(const QString& fileName);
void CloseArchive();
int FindEntry(const QString& name);
QString MakeRelative(const QString& name);
void OpenFile(TPack& stream, const QString& fileName);
std::unique_ptr<TPack> OpenPack(const QString& fileName);
bool ArchiveFileExists(const QString& fileName);
void LoadEntry(TPack& stream, int index);
// Convenience: the file's bytes (archive first, disk second), empty with the message when absent.
QByteArray LoadBytes(const QString& fileName);

// The directory reader under OpenArchive, usable on any device (the packer's verifier and the
// fuzzer read from memory). Nothing is shown; the caller decides what the user sees.
enum class DirectoryStatus
{
    Ok,
    BadSignature,
    Broken
};
struct DirectoryResult
{
    DirectoryStatus status = DirectoryStatus::Ok;
    QString detail; // why it is broken, for tools; empty when Ok
};
inline constexpr qint64 ArchiveHeaderSize = 15;
DirectoryResult ReadDirectory(QIODevice& device, qint64& dirOffset,
                              std::vector<archive::TData>& entries);
// An entry's bytes, descrambled: always entry.Size bytes, zeros where the file ends early.
// Empty for an entry whose size the device cannot justify.
QByteArray ReadEntryData(QIODevice& device, const archive::TData& entry);

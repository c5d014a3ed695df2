#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// The files the program keeps for a user (players, settings, saved pictures …) are read and
// written only as plain files: a link is never followed, a device or a FIFO never opened or
// waited on, a read never larger than its limit, and a save whole or not at all.

// What stands at a path, seen without following a link.
enum class TFileKind
{
    Missing,
    Regular,
    Link,
    Directory,
    Other // a FIFO, a device, a socket
};
TFileKind FileKindOf(const QString& path);
// "a link", "a folder", "a device or a FIFO" … for the log.
QString FileKindText(TFileKind kind);

struct TFileRead
{
    enum Status
    {
        Ok,
        Missing,
        NotRegular, // a link, a folder, a device, a FIFO: never opened
        TooLarge,
        Failed
    };
    Status status = Failed;
    QByteArray bytes;
    QString error; // why, in the log's words, when not Ok
    bool ok() const { return status == Ok; }
};

// The whole file when it is a regular one of at most limit bytes, whatever size it reports.
TFileRead ReadRegularFile(const QString& path, qint64 limit);

// Writes the bytes through QSaveFile: the new file replaces the old one only when every byte
// was written; otherwise the old file stays as it was. A link or any other non-regular file at
// the path is refused, not written through. error gets why when false.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// For a QSaveFile open for writing: writes every byte, or cancels the save (the later commit()
// then fails and the old file stays).
bool WriteWhole(QSaveFile& file, const QByteArray& bytes);

// Renames whatever stands at path (a link itself, never its target) to path + suffix, or
// suffix + "-2", "-3" … when taken. The new path, or empty when it could not be moved.
QString SetFileAside(const QString& path, const QString& suffix);

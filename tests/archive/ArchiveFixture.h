/*
 * Joined in the order header, data, records, the pieces form an archive; offsets and sizes are
 * written as given, little-endian on every host, so a test can make them contradict the data.
 */
#pragma once

// Small helpers shared by the archive tests: hand-made archive bytes and files.

#include "DatPack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

namespace fixture {

inline QByteArray header(qint64 dirOffset)
{
    // The explicit length keeps the zero bytes; with the offset the header takes 15 bytes.
    QByteArray out("BMA\0\0\0\0", 7);
    char bytes[8];
    qToLittleEndian<qint64>(dirOffset, bytes);
    return out.append(bytes, 8);
}

inline QByteArray record(const QByteArray& name, qint32 size, qint32 offset, quint8 flag = 0)
{
    // The length is a single byte, so a name must not exceed 255 bytes.
    QByteArray out(1, char(name.size()));
    out.append(name);
    char bytes[4];
    qToLittleEndian<qint32>(size, bytes);
    out.append(bytes, 4);
    qToLittleEndian<qint32>(offset, bytes);
    out.append(bytes, 4);
    return out.append(char(flag));
}

inline QString write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

} // namespace fixture

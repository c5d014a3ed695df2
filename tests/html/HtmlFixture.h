#pragma once

// A program folder of its own for each test, with an interface.dat made from given files.

#include "DatPack.h"
#include "PakWriter.h"
#include "PlatformStubs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <utility>
#include <vector>

struct HtmlFixture
{
    QTemporaryDir dir;
    ScopedPlatform platform;

    HtmlFixture()
    {
        platform.system.setProgramFolder(dir.path());
        // No archive of an earlier test: relative names are read from this program folder.
        CloseArchive();
        OpenArchive(folder() + QStringLiteral("interface.dat"));
    }
    ~HtmlFixture() { CloseArchive(); }

    QString folder() const { return dir.path() + QLatin1Char('/'); }

    // Names relative to the program folder, either separator.
    void pack(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        std::vector<PakInput> inputs;
        for (const auto& [name, data] : files)
            inputs.push_back({ArchiveEntryName(name), data, false});
        QByteArray bytes;
        QString error;
        if (!BuildArchive(inputs, bytes, &error))
            qFatal("cannot build archive: %s", qPrintable(error));
        writeDisk(QStringLiteral("interface.dat"), bytes);
        if (!OpenArchive(folder() + QStringLiteral("interface.dat")))
            qFatal("cannot open the fixture archive");
    }

    QString writeDisk(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder() + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

// A one-pixel GIF 89a picture of the colour red.
inline QByteArray RedGif()
{
    return QByteArray::fromHex("474946383961010001008000"
                               "00ff000000000021f90400000000002c"
                               "00000000010001000002024401003b");
}

inline QByteArray PngPicture(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

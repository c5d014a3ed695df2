/*
 * Writes archives and checks existing ones. PackFolder collects the files under a folder, sorts
 * them by stored name, loads them and passes them to BuildArchive, which lays out header, data and
 * directory in one byte array; that array is then written to disk. VerifyArchive goes the other
 * way: it reads the directory from a device and tests each entry's bounds and name.
 * ArchiveEntryName gives the stored form of a name to both sides, so they agree on what can be
 * found.
 */
#include "PakWriter.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr qint64 ArchiveLimit = qint64(1) << 31; // offsets and sizes are 31-bit

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

template <typename T> void appendLittleEndian(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A wildcard pattern made into a regular expression. wholePath tells whether it is matched against
// the path relative to the folder or against the bare file name.
struct Pattern
{
    QRegularExpression regex;
    bool wholePath = false;
};

} // namespace

QString ArchiveEntryName(const QString& relativePath)
{
    return LowerText(QString(relativePath).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

// Two passes: the first encodes names and adds up sizes, the second writes. All refusals happen in
// the first, so on failure archive is left untouched.
bool BuildArchive(const std::vector<PakInput>& files, QByteArray& archive, QString* error)
{
    qint64 dataSize = 0;
    qint64 directorySize = 0;
    std::vector<QByteArray> names;
    names.reserve(files.size());
    for (const PakInput& file : files) {
        bool ok = true;
        QByteArray name = EncodeCp1251(file.name, &ok);
        if (!ok) {
            setError(error,
                     QStringLiteral("name cannot be written in Windows-1251: %1").arg(file.name));
            return false;
        }
        // The directory stores the length of a name in one byte.
        if (name.size() > 255) {
            setError(error, QStringLiteral("name longer than 255 bytes: %1").arg(file.name));
            return false;
        }
        dataSize += file.data.size();
        // One length byte, the name, then 4 bytes of size, 4 of offset and 1 flag: "a.txt" takes 1
        // + 5 + 9 = 15 bytes.
        directorySize += 1 + name.size() + 9;
        names.push_back(std::move(name));
    }
    const qint64 total = ArchiveHeaderSize + dataSize + directorySize;
    if (total >= ArchiveLimit) {
        setError(
            error,
            QStringLiteral("archive would be %1 bytes; the format ends below 2 GiB").arg(total));
        return false;
    }

    archive.clear();
    archive.reserve(total);
    // Signature 3, zero field 4 and directory offset 8 bytes make up the 15 of ArchiveHeaderSize;
    // the offsets below rely on that sum.
    archive.append("BMA");
    appendLittleEndian<quint32>(archive, 0);
    appendLittleEndian<qint64>(archive, ArchiveHeaderSize + dataSize);
    for (const PakInput& file : files) {
        if (!file.scrambled) {
            archive.append(file.data);
            continue;
        }
        for (char c : file.data)
            archive.append(char(quint8(c) ^ ArchiveKey));
    }
    // Follows the data in the order it was written above. Files of 10 and 20 bytes get offsets 15
    // and 25, and the directory begins at 45. The limit check on the total keeps these casts
    // within 31 bits.
    qint32 offset = qint32(ArchiveHeaderSize);
    for (size_t i = 0; i < files.size(); ++i) {
        archive.append(char(names[i].size()));
        archive.append(names[i]);
        // On disk the size comes before the offset, the reverse of the field order in TData.
        appendLittleEndian<qint32>(archive, qint32(files[i].data.size()));
        appendLittleEndian<qint32>(archive, offset);
        archive.append(char(files[i].scrambled ? 1 : 0));
        offset += qint32(files[i].data.size());
    }
    return true;
}

bool PackFolder(const QString& folder, const QString& archiveFile, const QStringList& scrambleGlobs,
                QString* error, QStringList* inputs)
{
    const QDir dir(QFileInfo(folder).absoluteFilePath()); // a relative folder is read as given
    if (!QFileInfo(folder).isDir()) {
        setError(error, QStringLiteral("not a folder: %1").arg(folder));
        return false;
    }
    std::vector<Pattern> patterns;
    for (const QString& glob : scrambleGlobs) {
        Pattern p{QRegularExpression::fromWildcard(glob, Qt::CaseInsensitive),
                  glob.contains(QLatin1Char('/')) || glob.contains(QLatin1Char('\\'))};
        if (!p.regex.isValid()) {
            setError(error, QStringLiteral("bad pattern: %1").arg(glob));
            return false;
        }
        patterns.push_back(std::move(p));
    }

    // An archive written into the folder it packs must not swallow its own older copy.
    const QString output = QFileInfo(archiveFile).absoluteFilePath();
    QStringList relatives;
    // The iterator does not return the folder it starts from, so that one is put in first.
    QStringList folders{dir.absolutePath()};
    QDirIterator it(dir.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir())
            folders.append(path);
        else if (QFileInfo(path).absoluteFilePath() != output)
            relatives.append(dir.relativeFilePath(path));
    }
    // Sorted by stored name, so neither the file system's order nor letter case affects the
    // result. Names that compare equal have no fixed order, but the loop below refuses them.
    std::sort(relatives.begin(), relatives.end(), [](const QString& a, const QString& b) {
        return ArchiveEntryName(a) < ArchiveEntryName(b);
    });

    std::vector<PakInput> files;
    QSet<QString> seen;
    for (const QString& relative : relatives) {
        PakInput input;
        input.name = ArchiveEntryName(relative);
        // Where the file system tells case apart, "A.txt" and "a.txt" can both exist and would
        // both be stored as "a.txt".
        if (seen.contains(input.name)) {
            setError(error, QStringLiteral("two files become the entry %1").arg(input.name));
            return false;
        }
        seen.insert(input.name);
        const QString fileName = relative.section(QLatin1Char('/'), -1);
        input.scrambled = std::any_of(patterns.begin(), patterns.end(), [&](const Pattern& p) {
            return p.regex.match(p.wholePath ? relative : fileName).hasMatch();
        });
        QFile file(dir.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error,
                     QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
            return false;
        }
        input.data = file.readAll();
        files.push_back(std::move(input));
    }
    if (files.empty()) {
        setError(error, QStringLiteral("no files to pack in %1").arg(folder));
        return false;
    }

    QByteArray archive;
    if (!BuildArchive(files, archive, error))
        return false;
    QString why;
    if (!WriteWholeFile(archiveFile, archive, &why)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(archiveFile, why));
        return false;
    }
    // Filled only after the archive has been written: sorted folders first, then the files in
    // archive order.
    if (inputs) {
        std::sort(folders.begin(), folders.end());
        *inputs = folders;
        for (const QString& relative : relatives)
            inputs->append(dir.filePath(relative));
    }
    return true;
}

// A directory that cannot be read ends the check with that single error; otherwise every entry is
// examined and all findings are collected.
VerifyReport VerifyArchive(QIODevice& device)
{
    VerifyReport report;
    qint64 dirOffset = 0;
    std::vector<archive::TData> entries;
    const DirectoryResult result = ReadDirectory(device, dirOffset, entries);
    if (result.status != DirectoryStatus::Ok) {
        report.errors.append(result.detail);
        return report;
    }
    report.entries = int(entries.size());
    const qint64 size = device.size();
    QSet<QString> seen;
    for (const archive::TData& e : entries) {
        const QString who = QStringLiteral("entry \"%1\"").arg(e.Name);
        if (e.Size > 0 && e.Offset < ArchiveHeaderSize)
            report.errors.append(who + QStringLiteral(": data starts inside the header"));
        else if (e.Size > 0 && qint64(e.Offset) + e.Size > size)
            report.errors.append(who + QStringLiteral(": data runs past the end of the file"));
        else if (e.Size > 0 && qint64(e.Offset) + e.Size > dirOffset)
            report.errors.append(who + QStringLiteral(": data overlaps the directory"));
        if (e.Name.contains(QChar(u'\0')))
            report.errors.append(who + QStringLiteral(": NUL byte in the name, never found"));
        // A name that the storing rule would change is one that a lookup in stored form cannot
        // match.
        if (e.Name != ArchiveEntryName(e.Name))
            report.errors.append(who +
                                 QStringLiteral(": upper case or \"/\" in the name, never found"));
        if (e.Name.isEmpty())
            report.warnings.append(QStringLiteral("an entry has an empty name"));
        else if (seen.contains(e.Name))
            report.warnings.append(who + QStringLiteral(": given twice, the later one is read"));
        seen.insert(e.Name);
    }
    // Warnings do not count against the archive.
    report.ok = report.errors.isEmpty();
    return report;
}

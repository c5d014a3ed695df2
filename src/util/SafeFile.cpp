/*
 * Reads, replaces and renames files by looking at the directory entry itself, so that a link,
 * folder, device or FIFO is recognised before it is opened. A read gives back a status with either
 * the bytes or an error text. A write goes to a temporary file that takes the old one's place only
 * at the commit, so a failure before that leaves the old content. A file set aside gets a name
 * that is still free.
 */
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Cleaning drops a trailing slash: "link/" would make lstat follow the link, while "link" shows
// the link itself.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(QDir::cleanPath(path));
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TFileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISLNK(mode))
        return TFileKind::Link;
    if (S_ISDIR(mode))
        return TFileKind::Directory;
    return TFileKind::Other;
}

bool Exists(const QByteArray& native)
{
    struct stat st
    {
    };
    // lstat does not follow links, so a link whose target is gone still counts as taken. rename()
    // would otherwise replace it.
    return ::lstat(native.constData(), &st) == 0 || errno != ENOENT;
}

} // namespace

TFileKind FileKindOf(const QString& path)
{
    struct stat st
    {
    };
    // Each failure of lstat gives Missing here, not just ENOENT. ReadRegularFile is the one that
    // tells a missing file from a failed look.
    if (::lstat(Native(path).constData(), &st) != 0)
        return TFileKind::Missing;
    return KindOfMode(st.st_mode);
}

QString FileKindText(TFileKind kind)
{
    switch (kind) {
    case TFileKind::Missing:
        return QStringLiteral("missing");
    case TFileKind::Regular:
        return QStringLiteral("a file");
    case TFileKind::Link:
        return QStringLiteral("a symbolic link");
    case TFileKind::Directory:
        return QStringLiteral("a folder");
    case TFileKind::Other:
        break;
    }
    return QStringLiteral("a device, a FIFO or a socket");
}

TFileRead ReadRegularFile(const QString& path, qint64 limit)
{
    TFileRead read;
    const QByteArray native = Native(path);
    // Looked at first, so that a device or a FIFO is never even opened.
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) != 0) {
        read.status = errno == ENOENT ? TFileRead::Missing : TFileRead::Failed;
        read.error = ErrnoText(errno);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.status = TFileRead::NotRegular;
        read.error = QStringLiteral("not a plain file but ") + FileKindText(KindOfMode(st.st_mode));
        return read;
    }
    // Swapped since: no link followed, no open that waits, and the type checked again.
    const int fd =
        ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW a link in the last place fails with ELOOP, which is reported like the
        // link found by lstat above.
        read.status = error == ELOOP ? TFileRead::NotRegular : TFileRead::Failed;
        read.error = ErrnoText(error);
        return read;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.status = TFileRead::NotRegular;
        read.error = QStringLiteral("not a plain file");
        return read;
    }
    // Read up to one byte past the limit, whatever size the file claims.
    QByteArray bytes;
    constexpr qint64 Chunk = 64 * 1024;
    for (;;) {
        // With a limit of 100000 and full reads, the room is 65536, then 34465, then 0. A longer
        // file stops at 100001 bytes and is refused below; one of exactly 100000 gets one more
        // read, which returns 0.
        const qint64 room = std::min<qint64>(Chunk, limit + 1 - bytes.size());
        if (room <= 0)
            break;
        const qsizetype old = bytes.size();
        bytes.resize(old + room);
        const ssize_t n = ::read(fd, bytes.data() + old, size_t(room));
        if (n < 0 && errno == EINTR) {
            // Takes back the room added for this read, or its unfilled bytes would stay in the
            // result.
            bytes.resize(old);
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            read.status = TFileRead::Failed;
            read.error = ErrnoText(error);
            return read;
        }
        // A read may return less than asked, so only the bytes received are kept. Zero means the
        // end of the file.
        bytes.resize(old + n);
        if (n == 0)
            break;
    }
    ::close(fd);
    if (bytes.size() > limit) {
        read.status = TFileRead::TooLarge;
        read.error = QStringLiteral("larger than %1 bytes").arg(limit);
        return read;
    }
    read.status = TFileRead::Ok;
    read.bytes = std::move(bytes);
    return read;
}

bool WriteWhole(QSaveFile& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        // One call may take only part of the bytes, so the loop goes on from where it stopped. No
        // progress cancels the file, and a later commit cannot put a partial one in place.
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            file.cancelWriting();
            return false;
        }
        done += n;
    }
    // What is still buffered must reach the disk too before the file may replace the old one.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // QSaveFile would write a link's target: what is not a plain file is never written.
    const TFileKind kind = FileKindOf(path);
    if (kind != TFileKind::Missing && kind != TFileKind::Regular)
        return fail(QStringLiteral("not a plain file but ") + FileKindText(kind));
    QSaveFile file(path);
    // With the fallback on, a folder that refuses the temporary file would have the old file
    // overwritten in place. Off, open() fails instead and the old content stays.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!WriteWhole(file, bytes)) {
        const QString why = file.errorString();
        return fail(why.isEmpty() || file.error() == QFileDevice::NoError
                        ? QStringLiteral("the disk took only part of the file")
                        : why);
    }
    // The replacement happens here. Each earlier return drops the temporary file with the
    // QSaveFile object.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QString SetFileAside(const QString& path, const QString& suffix)
{
    const QByteArray from = Native(path);
    QString aside = path + suffix;
    // The names tried for "a.ini" with ".unreadable" are "a.ini.unreadable", "a.ini.unreadable-2",
    // "a.ini.unreadable-3" and so on, so files set aside earlier are kept.
    for (int n = 2; Exists(Native(aside)); ++n)
        aside = path + suffix + QStringLiteral("-%1").arg(n);
    // rename(2) moves the entry itself: a link stays a link and its target is left alone.
    if (::rename(from.constData(), Native(aside).constData()) != 0)
        return {};
    return aside;
}

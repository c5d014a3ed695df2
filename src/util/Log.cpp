#include "Log.h"

#include "PathUtils.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace {

bool writableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// The user's state folder (XDG_STATE_HOME, else ~/.local/state) for the program.
QString stateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/trainer/");
}

// Set while entries are being dropped: a log that cannot be written is reported once, not on
// every line, and again only after a write has succeeded in between.
std::atomic_bool s_failing = false;

void dropped(const QString& why)
{
    if (!s_failing.exchange(true))
        qWarning("%s; log entries are dropped until it can be written", qUtf8Printable(why));
}

} // namespace

bool WriteAll(QFile& file, const QByteArray& bytes)
{
    // A short write says nothing of why; the next attempt fails with the cause.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString LogFolder()
{
    const QString program = ProgramFolder();
    const QString beside = program + QStringLiteral("log/");
    if (writableFolder(beside) || writableFolder(program))
        return beside;
    return stateFolder() + QStringLiteral("log/");
}

void WriteLog(const QString& text)
{
    const QString folder = LogFolder();
    if (!QFileInfo(folder).isDir()) {
        // "log" itself is made one level only; the state folder above it may need making too.
        const QString state = stateFolder();
        if (folder == state + QStringLiteral("log/"))
            QDir().mkpath(state);
        QDir().mkdir(folder);
        if (!QFileInfo(folder).isDir()) {
            dropped(QStringLiteral("cannot make folder \"%1\"").arg(folder));
            return;
        }
    }

    const QDateTime now = platform::clock().now();
    const QString fileName =
        folder + now.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
    const bool existed = QFileInfo::exists(fileName);
    // A folder or a device in its place cannot hold the log (nor be cut back after a failure).
    if (existed && !QFileInfo(fileName).isFile()) {
        dropped(QStringLiteral("\"%1\" is not a regular file").arg(fileName));
        return;
    }
    // Unbuffered, so a failed write fails here and not again when the file is closed.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        dropped(QStringLiteral("cannot open \"%1\": %2").arg(fileName, file.errorString()));
        return;
    }
    const qint64 before = file.size();
    const QByteArray line = (now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                             QStringLiteral(" : ") + text + QStringLiteral("\r\n"))
                                .toUtf8();
    if (!WriteAll(file, line)) {
        const QString why = file.errorString();
        // No half line and no empty file left behind.
        if (!existed)
            file.remove();
        else
            file.resize(before);
        dropped(QStringLiteral("cannot write \"%1\": %2").arg(fileName, why));
        return;
    }
    file.close();
    s_failing = false;
}

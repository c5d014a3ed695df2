#include "Log.h"

#include "Errors.h"
#include "PathUtils.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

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
        if (!QFileInfo(folder).isDir())
            return;
    }

    const QDateTime now = platform::clock().now();
    const QString fileName =
        folder + now.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw TError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray line = (now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                             QStringLiteral(" : ") + text + QStringLiteral("\r\n"))
                                .toUtf8();
    if (file.write(line) != line.size() || !file.flush())
        throw TError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    file.close();
}

/*
 * Turns the path texts the program works with into full file names, and passes drive, shell,
 * wallpaper and printer requests on to the platform services. Results are joined with forward
 * slashes, while both slash kinds are accepted as a folder's end. FullPath and ResolvePath lean on
 * ProgramFolder, which ends in a separator unless it is empty, so a relative name can be appended
 * directly. Nothing is cached here: each call asks the platform again.
 */
#include "PathUtils.h"

#include "Platform.h"
#include "TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString forwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// A colon as second character or a leading "/" decides. A single leading backslash does not count,
// so FullPath treats such a path as relative.
bool IsAbsolutePath(const QString& path)
{
    return (path.size() >= 2 && path.at(1) == QLatin1Char(':')) ||
           path.startsWith(QLatin1Char('/'));
}

QString ProgramFolder()
{
    return AddBackslash(platform::system().programFolder());
}

QString WindowsFolder()
{
    return AddBackslash(platform::system().windowsFolder());
}

// An empty path stays empty; adding a slash would turn it into the file system's root.
QString AddBackslash(const QString& path)
{
    if (path.isEmpty() || isSeparator(path.back()))
        return path;
    return path + QLatin1Char('/');
}

QString RemoveBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path.left(path.size() - 1);
    return path;
}

// One leading backslash is dropped before joining, otherwise "\img\a.png" would put a double slash
// after the program folder.
QString FullPath(const QString& path)
{
    if (path.isEmpty() || IsAbsolutePath(path))
        return path;
    const QString relative = path.startsWith(QLatin1Char('\\')) ? path.mid(1) : path;
    return ProgramFolder() + forwardSlashes(relative);
}

QString StripProgramFolder(const QString& path)
{
    // Cut blindly by length, as the callers only hand in paths below the program folder.
    if (path.contains(QLatin1Char(':')) || IsAbsolutePath(path))
        return path.mid(ProgramFolder().size());
    return path;
}

// With base "/a/b/" and path "../c/x.png", one level is counted, "/a/b" shrinks to "/a", and the
// result is "/a/c/x.png".
QString ResolvePath(const QString& path, const QString& base)
{
    const QString folder = base.isEmpty() ? ProgramFolder() : base;
    if (path.isEmpty() || folder.isEmpty() || IsAbsolutePath(path))
        return path;

    QString rest = forwardSlashes(path);
    const QString root = AddBackslash(forwardSlashes(folder));

    // Every "../" with text behind it is one level up and drops what stands before it; a
    // "../" that ends the text counts no level.
    const QString up = QStringLiteral("../");
    int levels = 0;
    QString head;
    for (;;) {
        SplitFirst(rest, up, head);
        if (rest.isEmpty())
            break;
        ++levels;
    }
    if (levels == 0)
        return root + head;

    // The root is not empty and ends in "/", so this removes just that slash and the first
    // lastIndexOf finds the one before the last folder.
    QString dir = root.left(root.size() - 1);
    for (int i = 0; i < levels; ++i) {
        const qsizetype slash = dir.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            dir.truncate(slash);
        else if (!(dir.size() == 2 && dir.at(1) == QLatin1Char(':')))
            dir.clear(); // a relative base runs out of folders; a drive stays at its root
    }
    // An empty dir has two meanings: base "/a" climbed once must still give "/" before the head,
    // whereas an exhausted relative base "a" gives the head alone.
    const bool rooted = !dir.isEmpty() || root.startsWith(QLatin1Char('/'));
    return (rooted ? dir + QLatin1Char('/') : QString()) + head;
}

int DriveKind(const QString& path)
{
    return platform::system().driveKind(path);
}

int ProgramDriveKind()
{
    return DriveKind(ProgramFolder());
}

void ShellOpen(const QString& fileName, const QString& parameters, const QString& verb)
{
    IShell& shell = platform::shell();
    // An address keeps its slashes; a file name is made one of this system.
    const bool address = fileName.contains(QLatin1String("://")) ||
                         fileName.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QString target = address ? fileName : forwardSlashes(fileName);
    // Tested first, so "edit" opens even an executable file for editing instead of running it.
    if (verb.compare(QLatin1String("edit"), Qt::CaseInsensitive) == 0) {
        shell.editFile(target);
        return;
    }
    const QFileInfo info(target);
    // Folders normally carry the execute permission too, so isFile() keeps them on the
    // openDocument path. The parameters are used in this branch only.
    if (!address && info.isFile() && info.isExecutable()) {
        shell.startProgram(target, QProcess::splitCommand(parameters));
        return;
    }
    shell.openDocument(target);
}

bool SetWallpaper(const QString& fileName, bool tile)
{
    // The values say what the desktop shows: written only once a desktop took the picture.
    if (!platform::system().applyWallpaper(fileName, tile))
        return false;
    const QString key = QStringLiteral("Control Panel\\Desktop");
    ISettings& settings = platform::settings();
    settings.setValue(key, QStringLiteral("Wallpaper"), fileName);
    settings.setValue(key, QStringLiteral("TileWallpaper"),
                      tile ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

QString UserFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    // Qt may name a standard folder that does not exist, hence the fallback to the home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

QString DefaultPrinter()
{
    return platform::system().defaultPrinter().left(255);
}

// True means there is no printer; an empty message makes the check silent.
bool NoPrinter(const QString& message)
{
    if (!DefaultPrinter().isEmpty())
        return false;
    if (!message.isEmpty())
        platform::dialogs().message(message);
    return true;
}

bool IsEven(long long n)
{
    // Comparing with 0 also suits negative numbers, as -3 % 2 is -1.
    return n % 2 == 0;
}

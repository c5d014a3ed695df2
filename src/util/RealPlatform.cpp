/*
 * Carries out the program's dialogs, shell, clock, random, settings and system calls on a Linux
 * desktop, through Qt, /proc, /sys and command-line tools. The settings keep state between calls:
 * the constructor vets the INI file, moves a bad one aside, tries to restore it from a copy and
 * only then opens it. After that each change goes through sync(), which writes the file and then
 * renews the copy. Documents and wallpapers are routed by what the desktop reports about itself,
 * and a tool started for them is not waited for.
 */
#include "RealPlatform.h"

#include "Log.h"

#include "PathUtils.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

void printLine(const char* prefix, const QString& text)
{
    // The text is an argument of a fixed format, so a percent sign in a message is printed as it
    // stands.
    std::fprintf(stderr, "%s%s\n", prefix, text.toLocal8Bit().constData());
}

// Searches the folders of PATH, as a start by bare name does.
bool hasProgram(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// The kernel marks removable media on the disk; a partition asks its parent disk.
bool deviceRemovable(const QString& device)
{
    // A tmpfs or a network share names no node under /dev, so it has no disk whose flag could be
    // read.
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(device).fileName();
    QFile own(QStringLiteral("/sys/block/%1/removable").arg(name));
    // For "sdb1" there is no /sys/block/sdb1, but /sys/class/block/sdb1 links to a folder ending
    // in "sdb/sdb1". Resolving the link and going one folder up gives ".../sdb/removable", the
    // flag of the whole disk.
    QFile parent(
        QFileInfo(QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath())
            .absolutePath() +
        QStringLiteral("/removable"));
    QFile& flag = own.exists() ? own : parent;
    // The flag is followed by a newline, so one byte is compared. A flag that cannot be opened
    // counts as not removable.
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

bool applyGnome(const QString& file, bool tile)
{
    // The key holds a file address, not a bare path.
    const QString url = QUrl::fromLocalFile(file).toString();
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const QString gsettings = QStringLiteral("gsettings");
    // startDetached tells that gsettings started, not that it accepted the value. This first call
    // alone decides the result; the two below are extras.
    bool ok = QProcess::startDetached(
        gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-uri"), url});
    // Newer GNOME shows this one in the dark style; older ones lack the key, which is harmless.
    QProcess::startDetached(
        gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), url});
    QProcess::startDetached(gsettings,
                            {QStringLiteral("set"), schema, QStringLiteral("picture-options"),
                             tile ? QStringLiteral("wallpaper") : QStringLiteral("centered")});
    return ok;
}

// There is no tile argument: the image is handed over without a style, whatever the caller of
// applyWallpaper asked for.
bool applyPlasma(const QString& file)
{
    return QProcess::startDetached(QStringLiteral("plasma-apply-wallpaperimage"), {file});
}

// Xfce keeps an image and a style property for each monitor and workspace, so the channel is
// listed first and every match is set. The result is true when at least one start for an image
// succeeded; style changes do not count.
bool applyXfce(const QString& file, bool tile)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    QProcess list;
    list.start(tool, {QStringLiteral("-c"), channel, QStringLiteral("-l")});
    QStringList properties;
    // A tool that is missing or takes over three seconds leaves the list empty, and the creation
    // step below takes over.
    if (list.waitForFinished(3000))
        properties = QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    bool ok = false;
    for (const QString& property : properties) {
        // The start stands to the left of ||, so it runs for each property. With ok on the left,
        // the first success would skip the remaining monitors.
        if (property.endsWith(QLatin1String("/last-image")))
            ok = QProcess::startDetached(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                                property, QStringLiteral("-s"), file}) ||
                 ok;
        else if (property.endsWith(QLatin1String("/image-style")))
            QProcess::startDetached(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                           property, QStringLiteral("-s"),
                                           tile ? QStringLiteral("2") : QStringLiteral("1")});
    }
    // Reached when no image property was listed, or none could be started. A property that does
    // not exist yet needs --create and a type.
    if (!ok) {
        ok = QProcess::startDetached(
            tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                   QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"),
                   QStringLiteral("--create"), QStringLiteral("-t"), QStringLiteral("string"),
                   QStringLiteral("-s"), file});
    }
    return ok;
}

} // namespace

// ---- dialogs

void ConsoleDialogs::message(const QString& text)
{
    printLine("", text);
}

void ConsoleDialogs::error(const QString& text)
{
    printLine("error: ", text);
}

bool ConsoleDialogs::confirm(const QString& text)
{
    // The answer is printed with the question, so the output shows what was decided.
    printLine("", text + QStringLiteral(" (no)"));
    return false;
}

QString ConsoleDialogs::openFileName(const QString&, const QString&, const QString&)
{
    return {};
}

QString ConsoleDialogs::saveFileName(const QString&, const QString&, const QString&)
{
    return {};
}

// ---- shell

bool RealShell::openDocument(const QString& pathOrUrl)
{
    // A scheme of one letter is a drive, not an address.
    const QUrl parsed(pathOrUrl);
    const QUrl url = parsed.scheme().size() > 1
                         ? parsed
                         : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    if (url.isLocalFile()) {
        // Left to the opener, such a file would get whatever it picks for plain text, or nothing.
        const QString file = url.toLocalFile();
        // The tests run from left to right: the desktop is asked only about text types, and an
        // editor starts only when no application was named. With no usable editor the file still
        // goes to the desktop's opener below.
        if (QMimeDatabase().mimeTypeForFile(file).inherits(QStringLiteral("text/plain")) &&
            !hasDefaultApplication(file) && startEditor(file))
            return true;
    }
    return openWithDesktop(url);
}

bool RealShell::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool RealShell::editFile(const QString& path)
{
    return startEditor(path) || openDocument(path);
}

// The answer is the name of a desktop entry on standard output, and blank output means there is
// none. A missing xdg-mime or a wait of over three seconds also counts as none, which sends a text
// file to the editor first.
bool RealShell::hasDefaultApplication(const QString& file) const
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QMimeDatabase().mimeTypeForFile(file).name()});
    return query.waitForFinished(3000) && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool RealShell::openWithDesktop(const QUrl& url)
{
    // QDesktopServices needs a GUI application. A console program, or one with no application
    // object at all, gives null here and starts xdg-open itself.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QDesktopServices::openUrl(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
}

bool RealShell::startEditor(const QString& path)
{
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        // A value of "emacs -nw" splits into the program "emacs" and the argument "-nw", and the
        // path is added last. An unset or blank variable gives an empty list, and the next one is
        // tried.
        const QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
        // startProgram is virtual, so a subclass that overrides it receives editor starts too. A
        // command that fails to start also moves on to the next variable.
        if (!command.isEmpty() && startProgram(command.first(), command.mid(1) << path))
            return true;
    }
    return false;
}

// ---- clock and random

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime();
}

RealRandom::RealRandom() : m_generator(QRandomGenerator::global()->generate()) {}

int RealRandom::bounded(int n)
{
    // The test comes before the cast: -1 as quint32 would be 4294967295, a huge range instead of
    // an empty one. For n = 6 the result is 0 to 5.
    return n <= 0 ? 0 : int(m_generator.bounded(quint32(n)));
}

void RealRandom::reseed(quint32 seed)
{
    // The same seed gives the same sequence of bounded() results again.
    m_generator.seed(seed);
}

// ---- settings

QString SettingsGroup(const QString& keyPath)
{
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "\\A\B\" has become "//A/B/" by now and leaves as "A/B". A path made only of separators ends
    // empty, which settingsKey takes as the top level.
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

namespace {

// Group "\A\B" with key "x" gives "A/B/x". An empty group gives the bare key, with no leading
// slash.
QString settingsKey(const QString& group, const QString& key)
{
    const QString g = SettingsGroup(group);
    return g.isEmpty() ? key : g + QLatin1Char('/') + key;
}

} // namespace

bool LooksLikeSettings(const QByteArray& bytes)
{
    // What QSettings writes: UTF-8 lines of sections, keys with values, and comments.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: turning its result into a QString is what runs it. hasError()
    // means something only after this line, so the type must not become auto.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return false;
    }
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        // Trimming also removes the "\r" that a CRLF line keeps after the split.
        const QString line = raw.trimmed();
        // The test is shallow: "a=b" and "[a]" pass, "[a" and "junk" do not. Empty input passes
        // too, as one blank line, so keepCopy tests for emptiness itself.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
            line.contains(u'=') || (line.startsWith(u'[') && line.endsWith(u']')))
            continue;
        return false;
    }
    return true;
}

namespace {

// Never more than the settings could ever hold.
constexpr qint64 MaxSettingsSize = 4 * 1024 * 1024;

// Why the settings file cannot be used, or empty when it can (or is missing).
QString SettingsFault(const QString& file)
{
    const TFileRead read = ReadRegularFile(file, MaxSettingsSize);
    if (read.status == TFileRead::Missing)
        return {};
    if (!read.ok())
        return read.error;
    if (!LooksLikeSettings(read.bytes))
        return QStringLiteral("not a settings file");
    // QSettings opens the file by name, so it comes last, after the kind, size and text have been
    // checked.
    QSettings settings(file, QSettings::IniFormat);
    return settings.status() == QSettings::NoError ? QString()
                                                   : QStringLiteral("malformed settings");
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Each path through the constructor ends with m_settings set, so the other methods use it without
// a test. m_file and m_copy are filled first because the checks and keepCopy work on them.
IniSettings::IniSettings()
{
    // Where QSettings keeps the file, asked without reading it: the organisation's own file
    // lies in the same folder.
    const QString folder =
        QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("trainer"))
                      .fileName())
            .absolutePath();
    m_file = folder + QStringLiteral("/trainer/trainer.ini");
    m_copy = m_file + QStringLiteral(".copy");
    // Looked at before QSettings opens it, which would follow a link, wait on a FIFO and read
    // a device without end.
    const QString fault = SettingsFault(m_file);
    if (!fault.isEmpty()) {
        // Kept for its owner under another name; the copy of the last good one takes its place.
        const QString aside = SetFileAside(m_file, QStringLiteral(".unreadable"));
        WriteLog(
            aside.isEmpty()
                ? QStringLiteral("The settings file %1 could not be read (%2) nor set aside")
                      .arg(m_file, fault)
                : QStringLiteral("The settings file %1 could not be read (%2); it is kept as %3")
                      .arg(m_file, fault, aside));
        QString restored;
        const TFileRead copy = ReadRegularFile(m_copy, MaxSettingsSize);
        // The place must be free before anything is written there. SettingsFault reports no fault
        // for a missing file, so copy.ok() is what tells a good copy from none.
        if (!aside.isEmpty() && copy.ok() && SettingsFault(m_copy).isEmpty() &&
            WriteWholeFile(m_file, copy.bytes))
            restored = QStringLiteral(" Настройки восстановлены из запасной копии.");
        else
            restored = QStringLiteral(" Настройки начинаются заново: положение окон, закладки, "
                                      "звук и выбранный игрок.");
        // The parentheses let the closing sentence follow either text: + binds tighter than ?:,
        // and without them it would join the second one only.
        m_problem =
            (aside.isEmpty() ? QStringLiteral("Не удалось прочитать файл настроек программы «%1».")
                                   .arg(Native(m_file))
                             : QStringLiteral("Не удалось прочитать файл настроек программы: он "
                                              "повреждён или это не обычный файл. Он сохранён как "
                                              "«%1».")
                                   .arg(Native(aside))) +
            restored;
        // What could not be set aside is not read nor written: the settings live in memory.
        m_inMemory = aside.isEmpty();
    }
    if (m_inMemory) {
        // Kept for this run only, in a folder of its own that goes with it.
        m_scratch = std::make_unique<QTemporaryDir>();
        // m_settings is declared after m_scratch and so is destroyed first: QSettings can write
        // its last values while the folder still stands.
        m_settings = std::make_unique<QSettings>(m_scratch->filePath(QStringLiteral("trainer.ini")),
                                                 QSettings::IniFormat);
        return;
    }
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    // An existing good file gets its copy on the first start, without waiting for a change. With
    // no settings file yet, keepCopy finds nothing to read and does nothing.
    if (FileKindOf(m_copy) == TFileKind::Missing)
        keepCopy();
}

void IniSettings::sync()
{
    // The scratch file needs neither a push to disk nor a copy.
    if (m_inMemory)
        return;
    // A link or a FIFO put in the file's place since is moved away, never written through.
    const TFileKind kind = FileKindOf(m_file);
    if (kind != TFileKind::Missing && kind != TFileKind::Regular) {
        const QString aside = SetFileAside(m_file, QStringLiteral(".unreadable"));
        WriteLog(QStringLiteral("The settings file %1 became %2; moved to %3")
                     .arg(m_file, FileKindText(kind), aside));
        if (aside.isEmpty())
            return; // kept in memory until the next change finds the place free
    }
    m_settings->sync();
    // The copy is renewed only after a write without error. A failure is logged the first time;
    // m_failing then keeps later ones quiet until keepCopy succeeds.
    if (m_settings->status() == QSettings::NoError)
        keepCopy();
    else if (!std::exchange(m_failing, true))
        WriteLog(QStringLiteral("The settings file %1 could not be written").arg(m_file));
}

// Copies what is on the disk, read back, rather than what QSettings holds in memory. An empty file
// is not copied, since it would replace the last good settings with nothing.
void IniSettings::keepCopy()
{
    const TFileRead read = ReadRegularFile(m_file, MaxSettingsSize);
    if (read.ok() && !read.bytes.isEmpty() && LooksLikeSettings(read.bytes) &&
        WriteWholeFile(m_copy, read.bytes))
        m_failing = false;
}

QString IniSettings::takeProblem()
{
    return std::exchange(m_problem, QString());
}

// Defined here, where QSettings and QTemporaryDir are complete types. The header only declares
// them, and unique_ptr needs the full type to delete its object.
IniSettings::~IniSettings() = default;

QVariant IniSettings::value(const QString& group, const QString& key,
                            const QVariant& defaultValue) const
{
    return m_settings->value(settingsKey(group, key), defaultValue);
}

void IniSettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    m_settings->setValue(settingsKey(group, key), value);
    // Pushed out at once, since QSettings would otherwise wait for the event loop or its own
    // destruction.
    sync();
}

QStringList IniSettings::keys(const QString& group) const
{
    // beginGroup puts a prefix on the shared QSettings object, so endGroup must follow before any
    // other call, or later keys would land inside this group. Only keys directly in the group are
    // listed, not those of its subgroups.
    m_settings->beginGroup(SettingsGroup(group));
    const QStringList result = m_settings->childKeys();
    m_settings->endGroup();
    return result;
}

void IniSettings::remove(const QString& group, const QString& key)
{
    m_settings->remove(settingsKey(group, key));
    sync();
}

QString IniSettings::fileName() const
{
    return m_file;
}

// ---- system

QString RealSystem::programFolder() const
{
    if (QCoreApplication::instance())
        return AddBackslash(QCoreApplication::applicationDirPath());
    // /proc/self/exe links to the running executable; absolutePath() drops the file name and
    // leaves its folder.
    return AddBackslash(
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString RealSystem::windowsFolder() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return AddBackslash(folder);
}

// The file system type is tested before the removable flag: a "udf" disc in a removable drive
// gives 1, not 2, while "ext4" gives 2 or 0 by the flag. Prefixes let variants such as "nfs4" and
// "smb3" count as network.
int DriveKindOfFileSystem(const QByteArray& fileSystemType, bool removable)
{
    const QByteArray fs = fileSystemType.toLower();
    if (fs == "iso9660" || fs == "udf")
        return 1;
    if (fs.startsWith("nfs") || fs.startsWith("cifs") || fs.startsWith("smb"))
        return 3;
    if (fs == "tmpfs" || fs == "ramfs")
        return 4;
    return removable ? 2 : 0;
}

int RealSystem::driveKind(const QString& path) const
{
    const QStorageInfo info(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!info.isValid() || !info.isReady())
        return 5;
    return DriveKindOfFileSystem(info.fileSystemType(),
                                 deviceRemovable(QString::fromLocal8Bit(info.device())));
}

QString RealSystem::defaultPrinter() const
{
    return {};
}

bool RealSystem::applyWallpaper(const QString& fileName, bool tile)
{
    // Another process reads the name later, so a path relative to this program's current folder
    // would not do.
    const QString file = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')))
                             .absoluteFilePath();
    // The variable may hold several names, such as "ubuntu:GNOME", so it is lowered and searched
    // for a part rather than compared whole.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
    const bool plasma = hasProgram(QStringLiteral("plasma-apply-wallpaperimage"));
    const bool xfce = hasProgram(QStringLiteral("xfconf-query"));
    const bool gnome = hasProgram(QStringLiteral("gsettings"));
    // An installed tool is not enough, since tools of several desktops can stand side by side; the
    // session must name the desktop too. When the tool is missing, the later tests are still
    // tried.
    if (plasma && desktop.contains(QLatin1String("kde")))
        return applyPlasma(file);
    if (xfce && desktop.contains(QLatin1String("xfce")))
        return applyXfce(file, tile);
    // The GNOME family reads its settings; anywhere else (a bare window manager) gsettings
    // takes the values and nothing shows them.
    static const QStringList gnomeFamily = {QStringLiteral("gnome"), QStringLiteral("unity"),
                                            QStringLiteral("budgie"), QStringLiteral("pantheon")};
    const bool gnomeDesktop =
        std::any_of(gnomeFamily.begin(), gnomeFamily.end(),
                    [&desktop](const QString& d) { return desktop.contains(d); });
    if (gnome && gnomeDesktop)
        return applyGnome(file, tile);
    return false;
}

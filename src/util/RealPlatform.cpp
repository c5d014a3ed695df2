#include "RealPlatform.h"

#include "Log.h"

#include "PathUtils.h"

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
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

void printLine(const char* prefix, const QString& text)
{
    std::fprintf(stderr, "%s%s\n", prefix, text.toLocal8Bit().constData());
}

bool hasProgram(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// The kernel marks removable media on the disk; a partition asks its parent disk.
bool deviceRemovable(const QString& device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(device).fileName();
    QFile own(QStringLiteral("/sys/block/%1/removable").arg(name));
    QFile parent(
        QFileInfo(QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath())
            .absolutePath() +
        QStringLiteral("/removable"));
    QFile& flag = own.exists() ? own : parent;
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

bool applyGnome(const QString& file, bool tile)
{
    const QString url = QUrl::fromLocalFile(file).toString();
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const QString gsettings = QStringLiteral("gsettings");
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

bool applyPlasma(const QString& file)
{
    return QProcess::startDetached(QStringLiteral("plasma-apply-wallpaperimage"), {file});
}

bool applyXfce(const QString& file, bool tile)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    QProcess list;
    list.start(tool, {QStringLiteral("-c"), channel, QStringLiteral("-l")});
    QStringList properties;
    if (list.waitForFinished(3000))
        properties = QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    bool ok = false;
    for (const QString& property : properties) {
        if (property.endsWith(QLatin1String("/last-image")))
            ok = QProcess::startDetached(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                                property, QStringLiteral("-s"), file}) ||
                 ok;
        else if (property.endsWith(QLatin1String("/image-style")))
            QProcess::startDetached(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                           property, QStringLiteral("-s"),
                                           tile ? QStringLiteral("2") : QStringLiteral("1")});
    }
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
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QDesktopServices::openUrl(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
}

bool RealShell::startEditor(const QString& path)
{
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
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
    return n <= 0 ? 0 : int(m_generator.bounded(quint32(n)));
}

void RealRandom::reseed(quint32 seed)
{
    m_generator.seed(seed);
}

// ---- settings

QString SettingsGroup(const QString& keyPath)
{
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

namespace {

QString settingsKey(const QString& group, const QString& key)
{
    const QString g = SettingsGroup(group);
    return g.isEmpty() ? key : g + QLatin1Char('/') + key;
}

} // namespace

IniSettings::IniSettings()
{
    auto open = [] {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("trainer"), QStringLiteral("trainer"));
    };
    m_settings = open();
    if (m_settings->status() == QSettings::NoError)
        return;
    // A file we cannot read is kept for its owner under another name; we start afresh.
    const QString file = m_settings->fileName();
    m_settings.reset();
    QString aside = file + QStringLiteral(".unreadable");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = file + QStringLiteral(".unreadable-%1").arg(n);
    if (QFile::rename(file, aside))
        WriteLog(QStringLiteral("The settings file %1 could not be read; it is kept as %2")
                     .arg(file, aside));
    else
        WriteLog(QStringLiteral("The settings file %1 could not be read nor set aside").arg(file));
    m_settings = open();
}

IniSettings::~IniSettings() = default;

QVariant IniSettings::value(const QString& group, const QString& key,
                            const QVariant& defaultValue) const
{
    return m_settings->value(settingsKey(group, key), defaultValue);
}

void IniSettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    m_settings->setValue(settingsKey(group, key), value);
    m_settings->sync();
}

QStringList IniSettings::keys(const QString& group) const
{
    m_settings->beginGroup(SettingsGroup(group));
    const QStringList result = m_settings->childKeys();
    m_settings->endGroup();
    return result;
}

void IniSettings::remove(const QString& group, const QString& key)
{
    m_settings->remove(settingsKey(group, key));
    m_settings->sync();
}

QString IniSettings::fileName() const
{
    return m_settings->fileName();
}

// ---- system

QString RealSystem::programFolder() const
{
    if (QCoreApplication::instance())
        return AddBackslash(QCoreApplication::applicationDirPath());
    return AddBackslash(
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString RealSystem::windowsFolder() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return AddBackslash(folder);
}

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
    const QString file = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')))
                             .absoluteFilePath();
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
    const bool plasma = hasProgram(QStringLiteral("plasma-apply-wallpaperimage"));
    const bool xfce = hasProgram(QStringLiteral("xfconf-query"));
    const bool gnome = hasProgram(QStringLiteral("gsettings"));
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

#pragma once

#include "Platform.h"

#include <QRandomGenerator>
#include <memory>

class QSettings;
class QTemporaryDir;
class QUrl;

// The implementations platform::* gives by default. Widget programs replace the dialogs and
// the system with those of WidgetPlatform.h (InstallWidgetPlatform).

// Messages go to stderr, confirmations are declined, file dialogs are cancelled: right for
// command-line tools, which have nobody to ask.
class ConsoleDialogs : public IDialogs
{
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
};

// Documents and addresses through the desktop's opener, programs started directly.
class RealShell : public IShell
{
public:
    // A text file for which the desktop knows no application goes to $VISUAL or $EDITOR
    // instead, when one is set.
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // $VISUAL, then $EDITOR (a command line: the file is appended as one more argument), then
    // the desktop's opener.
    bool editFile(const QString& path) override;

protected:
    // xdg-mime names a default application for the file's type.
    virtual bool hasDefaultApplication(const QString& file) const;
    virtual bool openWithDesktop(const QUrl& url);

private:
    bool startEditor(const QString& path);
};

class RealClock : public IClock
{
public:
    QDateTime now() const override;
};

class RealRandom : public IRandom
{
public:
    RealRandom(); // seeded from the system's entropy, like a freshly randomised generator
    int bounded(int n) override;
    void reseed(quint32 seed) override;

private:
    QRandomGenerator m_generator;
};

// An INI file in the user's configuration folder (organisation and application "trainer").
// A group "\Software\Tavor\DeskProbe" is the settings group "Software/Tavor/DeskProbe".
// The file is read only when it is a plain file of settings: anything else (damaged, a link, a
// folder, a device, a FIFO) is renamed aside, told once (takeProblem), and replaced by the copy
// kept of the last good file ("trainer.ini.copy"), so the chosen player and the rest survive.
class IniSettings : public ISettings
{
public:
    IniSettings();
    ~IniSettings() override;
    QVariant value(const QString& group, const QString& key,
                   const QVariant& defaultValue = {}) const override;
    void setValue(const QString& group, const QString& key, const QVariant& value) override;
    QStringList keys(const QString& group) const override;
    void remove(const QString& group, const QString& key) override;
    QString takeProblem() override;
    QString fileName() const;

private:
    void sync();
    void keepCopy();

    QString m_file;
    QString m_copy;
    QString m_problem;
    bool m_inMemory = false; // the file could not be moved aside: neither read nor written
    bool m_failing = false;
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<QSettings> m_settings;
};

// The bytes read as settings: UTF-8 lines of "[section]", "key=value" and comments.
bool LooksLikeSettings(const QByteArray& bytes);

class RealSystem : public ISystem
{
public:
    // QCoreApplication::applicationDirPath() when an application exists, else the folder of
    // /proc/self/exe.
    QString programFolder() const override;
    // The user's application data folder, created when missing.
    QString windowsFolder() const override;
    int driveKind(const QString& path) const override;
    // Empty here: the printer list lives in Qt PrintSupport (WidgetSystem asks it).
    QString defaultPrinter() const override;
    // Through the desktop's own tool: gsettings, plasma-apply-wallpaperimage or xfconf-query.
    bool applyWallpaper(const QString& fileName, bool tile) override;
};

// The settings group of a registry key path: "\" becomes "/", no separator at either end.
QString SettingsGroup(const QString& keyPath);
// The drive kind of a mounted file system, as DriveKind reports it (0 fixed .. 4 RAM).
int DriveKindOfFileSystem(const QByteArray& fileSystemType, bool removable);

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// Everything that touches the outside world goes through one small interface each, so tests
// install recording stand-ins (tests/support/PlatformStubs.h) and nothing in a test ever blocks or
// escapes.

class IDialogs
{
public:
    virtual ~IDialogs() = default;
    virtual void message(const QString& text) = 0; // information, one OK button
    virtual void error(const QString& text) = 0;   // error icon, one OK button
    virtual bool confirm(const QString& text) = 0; // yes / no
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& folder) = 0; // empty when cancelled
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& folder) = 0;
};

class IShell
{
public:
    virtual ~IShell() = default;
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Started directly with an argument list, never through a shell.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    virtual bool editFile(const QString& path) = 0;
};

class IClock
{
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
};

class IRandom
{
public:
    virtual ~IRandom() = default;
    virtual int bounded(int n) = 0; // 0 .. n-1; 0 when n <= 0
    virtual void reseed(quint32 seed) = 0;
};

// Current user's persistent values; a registry key path is a group path with "\" separators.
class ISettings
{
public:
    virtual ~ISettings() = default;
    virtual QVariant value(const QString& group, const QString& key,
                           const QVariant& defaultValue = {}) const = 0;
    virtual void setValue(const QString& group, const QString& key, const QVariant& value) = 0;
    virtual QStringList keys(const QString& group) const = 0;
    virtual void remove(const QString& group, const QString& key) = 0;
    // Once: what the user should hear of the settings file (unreadable, set aside), or empty.
    virtual QString takeProblem() { return {}; }
};

class ISystem
{
public:
    virtual ~ISystem() = default;
    virtual QString programFolder() const = 0; // trailing "/"
    virtual QString windowsFolder() const = 0; // trailing "/"
    virtual int driveKind(const QString& path) const = 0;
    virtual QString defaultPrinter() const = 0;
    virtual bool applyWallpaper(const QString& fileName, bool tile) = 0;
};

namespace platform {
IDialogs& dialogs();
IShell& shell();
IClock& clock();
IRandom& random();
ISettings& settings();
ISystem& system();

// Install a replacement (not owned; nullptr restores the default). Returns the previous one.
IDialogs* setDialogs(IDialogs* d);
IShell* setShell(IShell* s);
IClock* setClock(IClock* c);
IRandom* setRandom(IRandom* r);
ISettings* setSettings(ISettings* s);
ISystem* setSystem(ISystem* s);
} // namespace platform

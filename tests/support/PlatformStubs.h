#pragma once

#include "Platform.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

// Stand-ins for the platform services, for tests: they record what the program asked for and
// answer with values the test sets. ScopedPlatform installs a full set for one test.

class RecordingDialogs : public IDialogs
{
public:
    enum class Kind
    {
        Message,
        Error,
        Confirm,
        OpenFile,
        SaveFile
    };
    struct Entry
    {
        Kind kind;
        QString text; // the text shown, or the title of a file dialog
        bool operator==(const Entry&) const = default;
    };

    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& folder) override;

    void setConfirmAnswer(bool answer) { m_confirmAnswer = answer; }
    void setOpenFileName(const QString& name) { m_openFileName = name; }
    void setSaveFileName(const QString& name) { m_saveFileName = name; }

    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts() const;                          // every text in order, whatever its kind
    QStringList texts(Kind kind) const;                 // the texts of one kind
    QString lastFilter() const { return m_lastFilter; } // of the last file dialog
    QString lastFolder() const { return m_lastFolder; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
    bool m_confirmAnswer = false;
    QString m_openFileName;
    QString m_saveFileName;
    QString m_lastFilter;
    QString m_lastFolder;
};

class RecordingShell : public IShell
{
public:
    enum class Kind
    {
        Open,
        Start,
        Edit
    };
    struct Call
    {
        Kind kind;
        QString target;
        QStringList arguments; // of a started program
        bool operator==(const Call&) const = default;
    };

    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool editFile(const QString& path) override;

    void setResult(bool result) { m_result = result; } // what every call answers (true)
    const QList<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
    bool m_result = true;
};

class FixedClock : public IClock
{
public:
    explicit FixedClock(const QDateTime& now = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)))
        : m_now(now)
    {
    }
    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime& now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

// bounded() answers from a set sequence (each value taken modulo n, the sequence repeating),
// or, without one, from a generator with a fixed seed.
class SeqRandom : public IRandom
{
public:
    explicit SeqRandom(quint32 seed = 1) : m_generator(seed) {}
    int bounded(int n) override;
    void reseed(quint32 seed) override; // also restarts the sequence
    void setSequence(const QList<int>& values);

    const QList<int>& bounds() const { return m_bounds; }   // the n of every call
    const QList<quint32>& seeds() const { return m_seeds; } // every reseed

private:
    QRandomGenerator m_generator;
    QList<int> m_sequence;
    qsizetype m_next = 0;
    QList<int> m_bounds;
    QList<quint32> m_seeds;
};

// Groups are registry key paths, normalised as the real settings do ("\a\b" is "a/b").
class MemorySettings : public ISettings
{
public:
    QVariant value(const QString& group, const QString& key,
                   const QVariant& defaultValue = {}) const override;
    void setValue(const QString& group, const QString& key, const QVariant& value) override;
    QStringList keys(const QString& group) const override; // sorted, as QSettings lists them
    void remove(const QString& group, const QString& key) override;

    int writeCount() const { return m_writes; } // setValue and remove calls

private:
    QHash<QString, QMap<QString, QVariant>> m_groups;
    int m_writes = 0;
};

// By default the program folder is a fresh temporary folder (removed with the object) and the
// Windows folder its subfolder "windows", so a log or a picture written by the code under test
// stays inside it; the default printer is "Test printer", the drive kind 0 (fixed).
class FakeSystem : public ISystem
{
public:
    FakeSystem();

    struct Wallpaper
    {
        QString fileName;
        bool tile;
        bool operator==(const Wallpaper&) const = default;
    };

    QString programFolder() const override { return m_programFolder; }
    QString windowsFolder() const override { return m_windowsFolder; }
    int driveKind(const QString& path) const override;
    QString defaultPrinter() const override { return m_printer; }
    bool applyWallpaper(const QString& fileName, bool tile) override;

    // Folders get a trailing "/" when they lack one.
    void setProgramFolder(const QString& folder);
    void setWindowsFolder(const QString& folder);
    void setDriveKind(int kind) { m_driveKind = kind; }
    void setPrinter(const QString& name) { m_printer = name; }
    void setWallpaperResult(bool result) { m_wallpaperResult = result; }

    const QStringList& drivesAsked() const { return m_drivesAsked; }
    const QList<Wallpaper>& wallpapers() const { return m_wallpapers; }

private:
    QTemporaryDir m_folder;
    QString m_programFolder;
    QString m_windowsFolder;
    int m_driveKind = 0;
    QString m_printer = QStringLiteral("Test printer");
    bool m_wallpaperResult = true;
    mutable QStringList m_drivesAsked;
    QList<Wallpaper> m_wallpapers;
};

// Installs one stand-in of each kind for its lifetime and gives the previous ones back:
//     ScopedPlatform p;
//     p.system.setProgramFolder(dir.path());
//     ... code under test ...
//     QCOMPARE(p.dialogs.texts(), ...);
class ScopedPlatform
{
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    RecordingDialogs dialogs;
    RecordingShell shell;
    FixedClock clock;
    SeqRandom random;
    MemorySettings settings;
    FakeSystem system;

private:
    IDialogs* m_dialogs;
    IShell* m_shell;
    IClock* m_clock;
    IRandom* m_random;
    ISettings* m_settings;
    ISystem* m_system;
};

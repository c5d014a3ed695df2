#pragma once

#include "Platform.h"

class QTimer;

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The children who share the computer: each has a file of their own with the games played, the
// best results and the stickers, so that nothing one child earned is mixed with another's.

// One finished round or game.
struct TGameRecord
{
    static constexpr int Limit = 1000000000; // no count read from a file grows past it
    static constexpr int MaxLevel = 99;

    int exercise = 0; // its number (TExercise)
    int level = 0;
    QDateTime when; // local time it ended
    int right = 0;
    int wrong = 0;
    // The seconds the round took, or the score (numbers found, examples solved), as the
    // exercise counts it.
    int result = 0;
    // Exercise 3 only: the numbers of the table the child found, and those that could be made
    // but were not (ascending); what the progress screen counts the hard numbers from.
    QList<int> found;
    QList<int> missed;

    static bool ResultIsSeconds(int exercise);

    // {"e":3,"l":2,"t":"2024-03-15T14:05:09","r":12,"w":1,"s":12,"f":[1,2,…],"m":[7,…]}
    QJsonObject toJson() const;
    // None for a game that cannot be: no exercise of that number, no valid time. Counts are
    // clamped.
    static std::optional<TGameRecord> FromJson(const QJsonObject& object);
    bool operator==(const TGameRecord&) const = default;
};

// A problem of exercise 1 or 2 played as a round: from its showing to its right answer, timed
// only while its screen is shown (the problem waits for the child across visits).
class TProblemRound
{
public:
    // A new problem; the clock goes on running or stays stopped.
    void start(int level, const QDateTime& now);
    void resume(const QDateTime& now);
    void pause(const QDateTime& now);
    void wrong() { ++m_wrong; }
    // The round once the problem is solved: right is 0 when help gave the answer, the time at
    // least a second. None a second time for the same problem.
    std::optional<TGameRecord> solved(const QDateTime& now, bool helped);
    // The time counted so far, to the nearest second.
    int seconds(const QDateTime& now) const;

private:
    int m_level = 0;
    int m_wrong = 0;
    qint64 m_ms = 0;   // counted before the clock last started
    QDateTime m_since; // valid while the clock runs
    bool m_done = false;
};

// One player's file: JSON, written whole through QSaveFile after every change. Records and the
// sticker book keep their values in it through ISettings, as they would in the settings. What
// cannot be written stays in memory and goes into the file at the next save that works.
class TPlayerFile : public ISettings
{
public:
    static constexpr int MaxGames = 1000; // the newest are kept
    // A thousand games and every value take well under a megabyte.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    explicit TPlayerFile(QString path);

    // Reads the file. A missing file is a fresh player. One that cannot be read (damaged, too
    // large, a link, a folder, a device, a FIFO: never followed nor opened) is renamed aside
    // ("<file>.unreadable", "-2", "-3" …), logged, and the player starts afresh with no name;
    // the answer is then why, else empty.
    QString load();
    // Where the unreadable file went; empty when it could not be moved or nothing was wrong.
    const QString& aside() const { return m_aside; }
    // False when the file could not be written (logged and told to the reporter; the old file
    // stays whole and everything is written at the next save that works).
    bool save();
    // Changes are waiting in memory for a save that works.
    bool unsaved() const { return m_unsaved; }
    // Told after every save: whether it worked and, when not, why (for the log).
    void setReporter(std::function<void(TPlayerFile&, bool saved, const QString& why)> reporter)
    {
        m_reporter = std::move(reporter);
    }

    const QString& path() const { return m_path; }
    // The number in the file's name.
    int id() const;
    const QString& name() const { return m_name; }
    void setName(const QString& name);

    // Oldest first.
    const QList<TGameRecord>& games() const { return m_games; }
    // False when the file could not be written (the game is kept and written later).
    bool addGame(const TGameRecord& game);

    // ISettings over the file's own values: groups as in the settings ("Records\task3").
    QVariant value(const QString& group, const QString& key,
                   const QVariant& defaultValue = {}) const override;
    void setValue(const QString& group, const QString& key, const QVariant& value) override;
    QStringList keys(const QString& group) const override;
    void remove(const QString& group, const QString& key) override;

private:
    QString m_path;
    QString m_name;
    QString m_aside;
    QList<TGameRecord> m_games;
    QMap<QString, QMap<QString, QString>> m_values;
    bool m_unsaved = false;
    std::function<void(TPlayerFile&, bool, const QString&)> m_reporter;
};

// The list of players and the one playing now, kept in a folder of player files
// ("<id>.json", the id a number: no name ever becomes a path). The settings keep every
// player's name by id, so that a child whose file is set aside keeps their name, and the
// current player by id.
class TPlayers
{
public:
    static constexpr int MaxName = 30;
    // How often what could not be saved is tried again.
    static constexpr int RetryMs = 20000;
    static QString DefaultName() { return QStringLiteral("Игрок"); }
    // Where the current player and the players' names are remembered.
    static QString SettingsGroup() { return QStringLiteral("Software\\Trainer"); }
    static QString NamesGroup() { return SettingsGroup() + QStringLiteral("\\Players"); }
    // The user's data folder + "players/".
    static QString DefaultFolder();

    // Reads every player in the folder; with none, creates the default one and moves into it
    // what the settings kept before there were players (once).
    explicit TPlayers(QString folder = DefaultFolder());
    // Tries once more to save what waits.
    ~TPlayers();

    // In the order they were added.
    QStringList names() const;
    QString current() const;
    TPlayerFile& currentFile() const;
    // False for no such player.
    bool setCurrent(const QString& name);

    // Empty when the name is good for a new player, else why not.
    QString checkName(const QString& name) const;
    // Adds the player (the name trimmed) and makes them current; empty, or checkName's message.
    QString Add(const QString& name);
    // Gives the player another name (trimmed); empty, or why not.
    QString Rename(const QString& name, const QString& newName);
    // Takes the player out of the program, their file renamed aside ("<file>.removed", "-2" …)
    // so that it can be brought back; aside gets where it went. False for no such player, the
    // last one, or a file that could not be moved.
    bool Remove(const QString& name, QString* aside = nullptr);

    // The messages of files that could not be read or written while the list was read, for the
    // parent. Later failures to save are told at once through the dialogs, once for each file
    // until it is saved again.
    const QStringList& problems() const { return m_problems; }
    const QString& folder() const { return m_folder; }
    // Writes what waits in memory; true when nothing waits any more.
    bool saveWaiting();

private:
    // Ignoring the player at except.
    int indexOf(const QString& name, int except = -1) const;
    QString nameProblem(const QString& name, int except) const;
    QString addPlayer(const QString& name, bool evenUnsaved);
    void moveFromSettings(TPlayerFile& file);
    TPlayerFile& adopt(std::unique_ptr<TPlayerFile> file);
    void saved(TPlayerFile& file, bool ok, const QString& why);
    void tell(const QString& text);
    void rememberName(const TPlayerFile& file);
    void rememberCurrent();

    QString m_folder;
    std::vector<std::unique_ptr<TPlayerFile>> m_files;
    int m_current = 0;
    QStringList m_problems;
    QSet<const TPlayerFile*> m_told; // their failure to save was told
    bool m_reading = true;           // still in the constructor: problems are collected
    std::unique_ptr<QTimer> m_retry;
};

#include "uPlayers.h"

#include "Log.h"
#include "SafeFile.h"
#include "uExercises.h"
#include "uRecords.h"
#include "uStickers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace {

// Turns a JSON number into a whole number from 0 to high: 2.7 gives 2, while -5 or a value that is
// not a number gives 0.
int Clamped(const QJsonValue& value, int high)
{
    const double n = value.toDouble(0);
    if (!(n > 0)) // also NaN
        return 0;
    // Compared as a double before the cast, because converting something like 1e20 to int is
    // undefined.
    return n >= high ? high : int(n);
}

// A game's list of table numbers: whole numbers of the table only, ascending, no repeats.
constexpr int MaxNumber = 1000;

QJsonArray NumbersJson(const QList<int>& numbers)
{
    QJsonArray array;
    for (int n : numbers)
        array.append(n);
    return array;
}

QList<int> NumbersOf(const QJsonValue& value)
{
    QList<int> numbers;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& item : array) {
        const double n = item.toDouble(-1);
        if (n >= 0 && n <= MaxNumber && n == int(n))
            numbers.append(int(n));
        if (numbers.size() >= MaxNumber)
            break;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// "\a\b\" is "a/b", as the settings see it.
QString GroupKey(const QString& group)
{
    // Both slash styles and outer slashes must lead to the same map key, or a value stored under
    // "Records\task3" would not be found as "Records/task3".
    QString g = group;
    g.replace(u'\\', u'/');
    while (g.startsWith(u'/'))
        g.remove(0, 1);
    while (g.endsWith(u'/'))
        g.chop(1);
    return g;
}

const QString NameKey = QStringLiteral("name");
const QString GamesKey = QStringLiteral("games");
const QString ValuesKey = QStringLiteral("values");
const QString VersionKey = QStringLiteral("version");
constexpr int MaxValues = 1000; // groups, and keys in a group: far more than the rules write
constexpr int MaxText = 1000;

} // namespace

// ---- one game

QJsonObject TGameRecord::toJson() const
{
    QJsonObject object{
        {QStringLiteral("e"), exercise},
        {QStringLiteral("l"), level},
        {QStringLiteral("t"), when.toString(Qt::ISODate)},
        {QStringLiteral("r"), right},
        {QStringLiteral("w"), wrong},
        {QStringLiteral("s"), result},
    };
    if (!found.isEmpty())
        object.insert(QStringLiteral("f"), NumbersJson(found));
    if (!missed.isEmpty())
        object.insert(QStringLiteral("m"), NumbersJson(missed));
    return object;
}

bool TGameRecord::ResultIsSeconds(int exercise)
{
    const TExercise* found = exercises::Find(exercise);
    return found && found->resultIsSeconds();
}

std::optional<TGameRecord> TGameRecord::FromJson(const QJsonObject& object)
{
    TGameRecord game;
    const QJsonValue exercise = object.value(QStringLiteral("e"));
    if (!exercise.isDouble())
        return std::nullopt;
    game.exercise = Clamped(exercise, Limit);
    if (!exercises::Find(game.exercise) || exercise.toDouble() != game.exercise)
        return std::nullopt;
    game.when = QDateTime::fromString(object.value(QStringLiteral("t")).toString(), Qt::ISODate);
    if (!game.when.isValid())
        return std::nullopt;
    game.level = Clamped(object.value(QStringLiteral("l")), MaxLevel);
    game.right = Clamped(object.value(QStringLiteral("r")), Limit);
    game.wrong = Clamped(object.value(QStringLiteral("w")), Limit);
    game.result = Clamped(object.value(QStringLiteral("s")), Limit);
    game.found = NumbersOf(object.value(QStringLiteral("f")));
    game.missed = NumbersOf(object.value(QStringLiteral("m")));
    return game;
}

// ---- a problem as a round

void TProblemRound::start(int level, const QDateTime& now)
{
    m_level = level;
    m_wrong = 0;
    m_ms = 0;
    m_done = false;
    if (m_since.isValid())
        m_since = now;
}

void TProblemRound::resume(const QDateTime& now)
{
    if (!m_since.isValid())
        m_since = now;
}

void TProblemRound::pause(const QDateTime& now)
{
    if (m_since.isValid())
        m_ms += std::max<qint64>(0, m_since.msecsTo(now));
    m_since = {};
}

int TProblemRound::seconds(const QDateTime& now) const
{
    // A clock set back counts nothing rather than a negative time.
    const qint64 running = m_since.isValid() ? std::max<qint64>(0, m_since.msecsTo(now)) : 0;
    return int(std::min<qint64>((m_ms + running + 500) / 1000, TGameRecord::Limit));
}

std::optional<TGameRecord> TProblemRound::solved(const QDateTime& now, bool helped)
{
    if (m_done)
        return std::nullopt;
    m_done = true;
    TGameRecord game;
    game.level = m_level;
    game.right = helped ? 0 : 1;
    game.wrong = m_wrong;
    // A row solved at once still took the child a moment: no round lasts no time at all.
    game.result = std::max(1, seconds(now));
    game.when = now;
    return game;
}

// ---- one player's file

TPlayerFile::TPlayerFile(QString path) : m_path(std::move(path)) {}

int TPlayerFile::id() const
{
    return QFileInfo(m_path).completeBaseName().toInt();
}

void TPlayerFile::setName(const QString& name)
{
    // The outcome of save() is not passed on; addPlayer() finds out by looking for the file on
    // disk.
    m_name = name;
    save();
}

QString TPlayerFile::load()
{
    m_name.clear();
    m_aside.clear();
    m_games.clear();
    m_values.clear();
    m_unsaved = false;
    // Never through a link, never waiting on a FIFO, never more than a player's file can hold.
    const TFileRead read = ReadRegularFile(m_path, MaxFileSize);
    if (read.status == TFileRead::Missing)
        return {};
    QString why = read.error;
    QJsonObject root;
    if (read.ok()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
        if (error.error != QJsonParseError::NoError)
            why = error.errorString();
        else if (!document.isObject() || !document.object().value(NameKey).isString() ||
                 !document.object().value(GamesKey).isArray() ||
                 !document.object().value(ValuesKey).isObject())
            why = QStringLiteral("not a player's file");
        else
            root = document.object();
    }
    if (why.isEmpty()) {
        m_name = root.value(NameKey).toString(); // checked by the list of players
        const QJsonArray games = root.value(GamesKey).toArray();
        // Only the newest are read, should the file have grown by hand.
        for (qsizetype i = std::max<qsizetype>(0, games.size() - MaxGames); i < games.size(); ++i) {
            if (const auto game = TGameRecord::FromJson(games.at(i).toObject()))
                m_games.append(*game);
        }
        const QJsonObject values = root.value(ValuesKey).toObject();
        for (auto g = values.begin(); g != values.end() && m_values.size() < MaxValues; ++g) {
            const QJsonObject keys = g.value().toObject();
            QMap<QString, QString>& group = m_values[GroupKey(g.key())];
            for (auto k = keys.begin(); k != keys.end() && group.size() < MaxValues; ++k) {
                // Cut short a value would mean another thing: what the rules never write is
                // dropped.
                const QString text = k.value().toString();
                if (k.value().isString() && text.size() <= MaxText)
                    group.insert(k.key(), text);
            }
        }
        return {};
    }
    // Kept for whoever can mend it; the player goes on with a fresh file. A link is moved
    // itself, its target left alone.
    m_aside = SetFileAside(m_path, QStringLiteral(".unreadable"));
    if (!m_aside.isEmpty())
        WriteLog(QStringLiteral("The player's file %1 could not be read (%2); it is kept as %3")
                     .arg(m_path, why, m_aside));
    else
        WriteLog(QStringLiteral("The player's file %1 could not be read (%2) nor set aside")
                     .arg(m_path, why));
    return why;
}

bool TPlayerFile::save()
{
    QJsonArray games;
    for (const TGameRecord& game : m_games)
        games.append(game.toJson());
    QJsonObject values;
    for (auto g = m_values.begin(); g != m_values.end(); ++g) {
        QJsonObject keys;
        for (auto k = g->begin(); k != g->end(); ++k)
            keys.insert(k.key(), k.value());
        values.insert(g.key(), keys);
    }
    const QJsonObject root{
        {VersionKey, 1}, {NameKey, m_name}, {GamesKey, games}, {ValuesKey, values}};
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString why;
    // Whole or not at all: a full disk never shortens the file, a link is never written through.
    const bool ok = WriteWholeFile(m_path, QJsonDocument(root).toJson(), &why);
    if (!ok && !m_unsaved)
        WriteLog(QStringLiteral("The player's file %1 could not be written: %2").arg(m_path, why));
    if (ok && m_unsaved)
        WriteLog(QStringLiteral("The player's file %1 is written again").arg(m_path));
    m_unsaved = !ok;
    if (m_reporter)
        m_reporter(*this, ok, why);
    return ok;
}

bool TPlayerFile::addGame(const TGameRecord& game)
{
    // Appended at the end and trimmed from the front, which keeps the list oldest first and within
    // the limit load() applies.
    m_games.append(game);
    if (m_games.size() > MaxGames)
        m_games.remove(0, m_games.size() - MaxGames);
    return save();
}

QVariant TPlayerFile::value(const QString& group, const QString& key,
                            const QVariant& defaultValue) const
{
    // constFind() is used because operator[] would add an empty group just for asking.
    const auto g = m_values.constFind(GroupKey(group));
    if (g == m_values.constEnd() || !g->contains(key))
        return defaultValue;
    // Values are held as text, so a number stored earlier comes back as a QVariant with a string
    // in it.
    return g->value(key);
}

void TPlayerFile::setValue(const QString& group, const QString& key, const QVariant& value)
{
    QMap<QString, QString>& values = m_values[GroupKey(group)];
    const QString text = value.toString();
    const auto old = values.constFind(key);
    if (old != values.constEnd() && *old == text)
        return; // the file is written whole: not for nothing
    values.insert(key, text);
    save();
}

QStringList TPlayerFile::keys(const QString& group) const
{
    // A missing group gives an empty list; otherwise the keys come sorted, as QMap keeps them.
    return m_values.value(GroupKey(group)).keys();
}

void TPlayerFile::remove(const QString& group, const QString& key)
{
    const auto g = m_values.find(GroupKey(group));
    // Nothing is written when the group or the key is not there.
    if (g == m_values.end() || g->remove(key) == 0)
        return;
    // An emptied group is dropped, so it does not stay in the file as an empty object.
    if (g->isEmpty())
        m_values.erase(g);
    save();
}

// ---- the players

namespace {

const QString PlayerKey = QStringLiteral("player");
const QString PlayerIdKey = QStringLiteral("player_id");
const QString MovedKey = QStringLiteral("players_moved");

// The largest number a player's file is named with: the folder is read back with at most nine
// digits, so a tenth would be a player lost at the next start.
constexpr int MaxId = 999999999;

QString FileOf(const QString& folder, int id)
{
    return folder + QString::number(id) + QStringLiteral(".json");
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString UnreadableText(const QString& name, bool nameKnown, int id, const QString& path,
                       const QString& aside)
{
    const QString whose = nameKnown ? QStringLiteral("игрока «%1»").arg(name)
                                    : QStringLiteral("игрока номер %1").arg(id);
    QString text = QStringLiteral("Не удалось прочитать файл с результатами %1: он повреждён или "
                                  "это не обычный файл.")
                       .arg(whose);
    if (!aside.isEmpty())
        text += QStringLiteral(" Он сохранён как «%1»: прежние результаты и наклейки остались в "
                               "нём.")
                    .arg(Native(aside));
    else
        text += QStringLiteral(" Его не удалось отложить: это «%1».").arg(Native(path));
    return text + QStringLiteral(" Игрок «%1» продолжает играть, но с чистого листа.").arg(name);
}

QString UnsavedText(const TPlayerFile& file)
{
    return QStringLiteral("Не удалось сохранить результаты игрока «%1» в файл «%2»: возможно, "
                          "диск заполнен или запись в эту папку запрещена. Программа помнит "
                          "их и сохранит, как только запись снова станет возможной. Если "
                          "закрыть программу раньше, последние результаты пропадут.")
        .arg(file.name(), Native(file.path()));
}

} // namespace

QString TPlayers::DefaultFolder()
{
    // The user's data folder, as the platform knows it (a test's own folder under test).
    return platform::system().windowsFolder() + QStringLiteral("players/");
}

TPlayers::TPlayers(QString folder) : m_folder(std::move(folder))
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
    ISettings& settings = platform::settings();
    // A settings file that could not be read was set aside: the parent hears of it with the
    // players' own troubles.
    if (const QString problem = settings.takeProblem(); !problem.isEmpty())
        m_problems.append(problem);
    // Only the names we give ourselves: "<id>.json". Links, folders and devices of such a name
    // are listed too, to be set aside.
    static const QRegularExpression idFile(QStringLiteral("^([1-9][0-9]{0,8})\\.json$"));
    QList<int> ids;
    const QStringList entries =
        QDir(m_folder).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = idFile.match(entry);
        if (match.hasMatch())
            ids.append(match.captured(1).toInt());
    }
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        auto owned = std::make_unique<TPlayerFile>(FileOf(m_folder, id));
        const QString why = owned->load();
        // A name lost with its file is the one the settings kept for it; blank or taken twice,
        // the player gets one of their own.
        const QString known =
            settings.value(NamesGroup(), QString::number(id)).toString().trimmed();
        QString name = why.isEmpty() ? owned->name().trimmed() : known;
        if (!checkName(name).isEmpty() && !checkName(name = known).isEmpty()) {
            for (int n = id;; ++n) {
                name = DefaultName() + u' ' + QString::number(n);
                if (indexOf(name) < 0)
                    break;
            }
        }
        TPlayerFile& file = adopt(std::move(owned));
        if (!why.isEmpty() || name != file.name())
            file.setName(name);
        if (!why.isEmpty())
            m_problems.append(UnreadableText(name, !known.isEmpty() && name == known, id,
                                             file.path(), file.aside()));
        rememberName(file);
    }
    if (m_files.empty()) {
        // Someone must play, even from a folder that cannot be written.
        const QString problem = addPlayer(DefaultName(), true);
        if (problem.isEmpty())
            moveFromSettings(*m_files.front());
        else
            m_problems.append(problem);
    }
    // The current player by their number, which a renamed or set-aside player keeps; by the
    // name for settings written before numbers were kept.
    const int wantedId = settings.value(SettingsGroup(), PlayerIdKey).toInt();
    m_current = -1;
    for (size_t i = 0; i < m_files.size() && wantedId > 0; ++i) {
        if (m_files[i]->id() == wantedId)
            m_current = int(i);
    }
    if (m_current < 0)
        m_current = std::max(0, indexOf(settings.value(SettingsGroup(), PlayerKey).toString()));
    m_reading = false;
}

TPlayers::~TPlayers()
{
    if (!saveWaiting())
        WriteLog(QStringLiteral("The program ends with results of players not saved"));
}

TPlayerFile& TPlayers::adopt(std::unique_ptr<TPlayerFile> file)
{
    file->setReporter([this](TPlayerFile& f, bool ok, const QString& why) { saved(f, ok, why); });
    m_files.push_back(std::move(file));
    return *m_files.back();
}

void TPlayers::saved(TPlayerFile& file, bool ok, const QString&)
{
    if (ok) {
        // Saved again: a later failure is told anew.
        m_told.remove(&file);
        return;
    }
    if (!m_retry) {
        m_retry = std::make_unique<QTimer>();
        m_retry->setInterval(RetryMs);
        QObject::connect(m_retry.get(), &QTimer::timeout, m_retry.get(), [this] { saveWaiting(); });
    }
    if (!m_retry->isActive())
        m_retry->start();
    // A player that could not even be created is told by the caller.
    const bool listed = std::any_of(m_files.begin(), m_files.end(),
                                    [&](const auto& f) { return f.get() == &file; });
    if (!listed || m_told.contains(&file))
        return;
    m_told.insert(&file);
    tell(UnsavedText(file));
}

void TPlayers::tell(const QString& text)
{
    if (m_reading)
        m_problems.append(text);
    else
        platform::dialogs().error(text);
}

bool TPlayers::saveWaiting()
{
    bool all = true;
    for (const auto& file : m_files) {
        if (file->unsaved() && !file->save())
            all = false;
    }
    if (all && m_retry)
        m_retry->stop();
    return all;
}

void TPlayers::rememberName(const TPlayerFile& file)
{
    ISettings& settings = platform::settings();
    const QString key = QString::number(file.id());
    if (settings.value(NamesGroup(), key).toString() != file.name())
        settings.setValue(NamesGroup(), key, file.name());
}

void TPlayers::rememberCurrent()
{
    ISettings& settings = platform::settings();
    settings.setValue(SettingsGroup(), PlayerKey, current());
    settings.setValue(SettingsGroup(), PlayerIdKey, currentFile().id());
}

QStringList TPlayers::names() const
{
    QStringList all;
    for (const auto& file : m_files)
        all.append(file->name());
    return all;
}

QString TPlayers::current() const
{
    return m_files.empty() ? QString() : m_files[size_t(m_current)]->name();
}

TPlayerFile& TPlayers::currentFile() const
{
    // The index is valid because the constructor leaves at least one player, even an unsaved one,
    // and Remove() refuses the last.
    return *m_files[size_t(m_current)];
}

bool TPlayers::setCurrent(const QString& name)
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    m_current = index;
    rememberCurrent();
    saveWaiting();
    return true;
}

int TPlayers::indexOf(const QString& name, int except) const
{
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (int(i) != except && m_files[i]->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString TPlayers::checkName(const QString& name) const
{
    return nameProblem(name, -1);
}

QString TPlayers::nameProblem(const QString& name, int except) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Напиши имя игрока");
    // Letters beyond the first plane take two units each: count what the child typed.
    if (trimmed.toUcs4().size() > MaxName)
        return QStringLiteral("Имя игрока должно быть не длиннее %1 букв").arg(MaxName);
    if (!QStringView(trimmed).isValidUtf16())
        return QStringLiteral("В имени игрока есть недопустимые знаки");
    for (const char32_t c : trimmed.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // The joiners glue emoji such as a family into one picture; other format marks (a
        // right-to-left override) would make one name look like another.
        const bool joiner = c == 0x200C || c == 0x200D;
        if (category == QChar::Other_Control || (category == QChar::Other_Format && !joiner) ||
            category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return QStringLiteral("В имени игрока есть недопустимые знаки");
    }
    if (indexOf(trimmed, except) >= 0)
        return QStringLiteral("Такой игрок уже есть");
    return {};
}

QString TPlayers::Add(const QString& name)
{
    const QString why = checkName(name);
    if (!why.isEmpty())
        return why;
    // Passed false so that a player who cannot be saved is not added, and the current player stays
    // as it was.
    const QString problem = addPlayer(name.trimmed(), false);
    if (!problem.isEmpty())
        return problem;
    setCurrent(name);
    return {};
}

QString TPlayers::addPlayer(const QString& name, bool evenUnsaved)
{
    int id = 1;
    for (const auto& file : m_files)
        id = std::max(id, file->id() + 1);
    // A file left by hand or set aside keeps its name: the new player takes the next id, and
    // past the largest one the first free one from the start.
    const auto taken = [this](int n) {
        for (const auto& file : m_files)
            if (file->id() == n)
                return true;
        return FileKindOf(FileOf(m_folder, n)) != TFileKind::Missing;
    };
    if (id > MaxId)
        id = 1;
    for (int tries = 0; taken(id); ++tries) {
        if (tries > 100000)
            return QStringLiteral("Не удалось сохранить игрока в папке «%1»").arg(Native(m_folder));
        id = id >= MaxId ? 1 : id + 1;
    }
    auto file = std::make_unique<TPlayerFile>(FileOf(m_folder, id));
    file->setName(name);
    const bool saved = !file->unsaved();
    if (saved || evenUnsaved) {
        rememberName(adopt(std::move(file)));
        if (!saved)
            m_told.insert(m_files.back().get()); // the caller tells
    }
    if (saved)
        return {};
    return QStringLiteral("Не удалось сохранить игрока в папке «%1»").arg(Native(m_folder));
}

QString TPlayers::Rename(const QString& name, const QString& newName)
{
    const int index = indexOf(name);
    if (index < 0)
        return QStringLiteral("Такого игрока нет");
    const QString trimmed = newName.trimmed();
    TPlayerFile& file = *m_files[size_t(index)];
    if (trimmed == file.name())
        return {};
    // The player's own name does not count as taken: its letters may change case.
    const QString why = nameProblem(trimmed, index);
    if (!why.isEmpty())
        return why;
    WriteLog(QStringLiteral("The player %1 is renamed %2").arg(file.name(), trimmed));
    // What cannot be written is kept and told, as a game is.
    file.setName(trimmed);
    rememberName(file);
    if (index == m_current)
        rememberCurrent();
    return {};
}

bool TPlayers::Remove(const QString& name, QString* aside)
{
    const int index = indexOf(name);
    if (index < 0 || m_files.size() < 2)
        return false;
    TPlayerFile& file = *m_files[size_t(index)];
    // Whatever waits goes into the file before it is put away.
    if (file.unsaved() && !file.save())
        return false;
    // Kept aside rather than erased: a child's work is never lost by one click.
    const QString moved = SetFileAside(file.path(), QStringLiteral(".removed"));
    if (moved.isEmpty()) {
        WriteLog(QStringLiteral("The player's file %1 could not be set aside").arg(file.path()));
        return false;
    }
    WriteLog(
        QStringLiteral("The player %1 is removed; the file is kept as %2").arg(file.name(), moved));
    if (aside)
        *aside = moved;
    const QString now = current();
    platform::settings().remove(NamesGroup(), QString::number(file.id()));
    m_told.remove(&file);
    m_files.erase(m_files.begin() + index);
    m_current = std::max(0, indexOf(now));
    rememberCurrent();
    return true;
}

void TPlayers::moveFromSettings(TPlayerFile& file)
{
    ISettings& settings = platform::settings();
    if (settings.value(SettingsGroup(), MovedKey).toString() == QStringLiteral("1"))
        return;
    QStringList groups;
    for (const TExercise& exercise : exercises::All())
        groups << TRecords::GroupOf(exercise.id);
    groups << TStickerBook::DefaultGroup()
           << TStickerBook::DefaultGroup() + QStringLiteral("\\Earned");
    for (const QString& group : groups) {
        for (const QString& key : settings.keys(group))
            file.setValue(group, key, settings.value(group, key));
    }
    // The settings keep their copy: an older program still finds it. Moved once it is written.
    if (file.save())
        settings.setValue(SettingsGroup(), MovedKey, QStringLiteral("1"));
}

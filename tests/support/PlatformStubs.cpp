/*
 * Stands in for the platform's dialogs, shell, random numbers, settings and system calls: each
 * double returns what the test prepared and keeps a record to check afterwards. ScopedPlatform
 * installs a full set when built and puts the previous one back when destroyed, so code under test
 * reaches the doubles through the usual platform functions.
 */
#include "PlatformStubs.h"

#include "PathUtils.h"
#include "RealPlatform.h"

#include <QDir>

// ---- RecordingDialogs

void RecordingDialogs::message(const QString& text)
{
    m_entries.append({Kind::Message, text});
}

void RecordingDialogs::error(const QString& text)
{
    m_entries.append({Kind::Error, text});
}

bool RecordingDialogs::confirm(const QString& text)
{
    m_entries.append({Kind::Confirm, text});
    return m_confirmAnswer;
}

QString RecordingDialogs::openFileName(const QString& title, const QString& filter,
                                       const QString& folder)
{
    // Only the title joins the entries; filter and folder are kept for the latest file dialog
    // alone, shared by opening and saving.
    m_entries.append({Kind::OpenFile, title});
    m_lastFilter = filter;
    m_lastFolder = folder;
    return m_openFileName;
}

QString RecordingDialogs::saveFileName(const QString& title, const QString& filter,
                                       const QString& folder)
{
    m_entries.append({Kind::SaveFile, title});
    m_lastFilter = filter;
    m_lastFolder = folder;
    return m_saveFileName;
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Entry& e : m_entries)
        result.append(e.text);
    return result;
}

QStringList RecordingDialogs::texts(Kind kind) const
{
    QStringList result;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            result.append(e.text);
    return result;
}

// ---- RecordingShell

bool RecordingShell::openDocument(const QString& pathOrUrl)
{
    m_calls.append({Kind::Open, pathOrUrl, {}});
    return m_result;
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments)
{
    m_calls.append({Kind::Start, program, arguments});
    return m_result;
}

bool RecordingShell::editFile(const QString& path)
{
    m_calls.append({Kind::Edit, path, {}});
    return m_result;
}

// ---- SeqRandom

int SeqRandom::bounded(int n)
{
    // Recorded before the range check, so a bound of zero or less shows up too.
    m_bounds.append(n);
    if (n <= 0)
        return 0;
    if (m_sequence.isEmpty())
        return int(m_generator.bounded(quint32(n)));
    const int value = m_sequence.at(m_next);
    // The list starts over after its last value.
    m_next = (m_next + 1) % m_sequence.size();
    // The second remainder brings negative values into range: with n = 5, -1 gives (-1 + 5) % 5 =
    // 4, and 12 gives 2.
    return ((value % n) + n) % n;
}

void SeqRandom::reseed(quint32 seed)
{
    m_seeds.append(seed);
    m_generator.seed(seed);
    // Also rewinds a prepared sequence, although the seed has no influence on its values.
    m_next = 0;
}

void SeqRandom::setSequence(const QList<int>& values)
{
    m_sequence = values;
    m_next = 0;
}

// ---- MemorySettings

QVariant MemorySettings::value(const QString& group, const QString& key,
                               const QVariant& defaultValue) const
{
    const auto g = m_groups.constFind(SettingsGroup(group));
    if (g == m_groups.constEnd())
        return defaultValue;
    return g->value(key, defaultValue);
}

void MemorySettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    ++m_writes;
    m_groups[SettingsGroup(group)].insert(key, value);
}

QStringList MemorySettings::keys(const QString& group) const
{
    return m_groups.value(SettingsGroup(group)).keys();
}

void MemorySettings::remove(const QString& group, const QString& key)
{
    // Counted even if the group or key is absent.
    ++m_writes;
    const auto g = m_groups.find(SettingsGroup(group));
    if (g != m_groups.end())
        g->remove(key);
}

// ---- FakeSystem

FakeSystem::FakeSystem()
    : m_programFolder(AddBackslash(m_folder.path())),
      m_windowsFolder(m_programFolder + QStringLiteral("windows/"))
{
    // mkdir() makes a single level, which is enough because the temporary folder above it already
    // exists.
    QDir().mkdir(m_windowsFolder);
}

int FakeSystem::driveKind(const QString& path) const
{
    m_drivesAsked.append(path);
    return m_driveKind;
}

bool FakeSystem::applyWallpaper(const QString& fileName, bool tile)
{
    m_wallpapers.append({fileName, tile});
    return m_wallpaperResult;
}

void FakeSystem::setProgramFolder(const QString& folder)
{
    // Leaves the windows folder where it was, inside the temporary folder, so wallpaper tests
    // don't write into a real program folder.
    m_programFolder = AddBackslash(folder);
}

void FakeSystem::setWindowsFolder(const QString& folder)
{
    m_windowsFolder = AddBackslash(folder);
}

// ---- ScopedPlatform

ScopedPlatform::ScopedPlatform()
    : m_dialogs(platform::setDialogs(&dialogs)), m_shell(platform::setShell(&shell)),
      m_clock(platform::setClock(&clock)), m_random(platform::setRandom(&random)),
      m_settings(platform::setSettings(&settings)), m_system(platform::setSystem(&system))
{
}

ScopedPlatform::~ScopedPlatform()
{
    // Runs before the doubles, which are members, are destroyed. Nested scopes must end in reverse
    // order of their creation, or a pointer to a dead double would be restored.
    platform::setDialogs(m_dialogs);
    platform::setShell(m_shell);
    platform::setClock(m_clock);
    platform::setRandom(m_random);
    platform::setSettings(m_settings);
    platform::setSystem(m_system);
}

#pragma once

#include <QString>
#include <array>
#include <memory>

class IMediaBackend;

// The short sounds that answer what the child does.
enum class TEffect
{
    Right,
    Wrong,
    Sticker,
    Fall,
    GameOver
};

namespace sound {
inline const QString SettingsGroup = QStringLiteral("Software\\Trainer");
inline const QString SettingsKey = QStringLiteral("sound");
// The recording of the rule of the order of operations, read aloud in the handbook.
inline const QString RuleOrder = QStringLiteral("dat\\sounds\\rule_order.wav");
} // namespace sound

// The players read files from the disk, while the sounds live in the archive: the file's copy
// in the user's cache folder ("<cache>/sounds/right.wav"), written again only when its bytes
// differ. Empty, with a line in the log, when the archive has no such file or the copy cannot
// be written.
QString ExtractSound(const QString& archiveName);

// The effects of the program: one player a kind, so an effect restarts its own kind and the
// kinds may sound together. The switch is read from the settings when made. Nothing is ever
// shown: without a sound device the players are silent, a file that cannot be had is logged.
class TSounds
{
public:
    TSounds();
    ~TSounds();
    TSounds(const TSounds&) = delete;
    TSounds& operator=(const TSounds&) = delete;

    bool enabled() const { return m_enabled; }
    // Remembered in the settings.
    void setEnabled(bool on);
    void Play(TEffect effect);
    // The archive's name of an effect's file.
    static QString FileOf(TEffect effect);

private:
    struct TPlayer
    {
        std::unique_ptr<IMediaBackend> backend;
        QString file;        // its copy on the disk, once extracted
        bool failed = false; // extracted in vain: not tried again in this run
    };
    std::array<TPlayer, 5> m_players;
    bool m_enabled = true;
};

// The program's effects while a TSounds lives (the latest one made); null otherwise.
TSounds* Sounds();
// What the screens call: nothing without a TSounds.
void PlaySound(TEffect effect);

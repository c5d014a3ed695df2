#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class IMediaBackend;
class QWidget;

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
// Nothing the child does waits for the players to load: they are made in idle time once the
// main menu is on screen (the media module on a worker thread, then one player an event-loop
// turn), and an effect asked for before its player is ready is dropped.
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
    // Prepares the players once window is first on screen.
    void PrepareWhenShown(QWidget& window);
    // Starts preparing them now; at once a second time.
    void Prepare();
    // Every player made (or its file found missing): effects sound from now on.
    bool ready() const { return m_ready; }
    // The archive's name of an effect's file.
    static QString FileOf(TEffect effect);

private:
    void prepareFrom(std::size_t kind);

    // One a kind; none where the file could not be had.
    std::array<std::unique_ptr<IMediaBackend>, 5> m_players;
    bool m_enabled = true;
    bool m_preparing = false;
    bool m_ready = false;
    // What the steps of the preparation run on: gone with the players, so none runs later.
    QObject m_steps;
};

// The program's effects while a TSounds lives (the latest one made); null otherwise.
TSounds* Sounds();
// What the screens call: nothing without a TSounds.
void PlaySound(TEffect effect);

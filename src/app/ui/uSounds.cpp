/*
 * Copies sound files out of the archive into a cache folder and plays them through one media
 * player per effect. PrepareWhenShown leads to Prepare, which waits for the media module and then
 * lets prepareFrom load one effect per event-loop turn; Play uses whatever slots are filled so
 * far. An effect's enum value doubles as its index in m_players, so the enum, the array size and
 * FileOf have to stay in step. Screens reach the object through PlaySound and one shared pointer,
 * set by the constructor and cleared by the destructor.
 */
#include "uSounds.h"

#include "DatPack.h"
#include "Log.h"
#include "Platform.h"
#include "SafeFile.h"
#include "skMedia.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

TSounds*& current()
{
    static TSounds* sounds = nullptr;
    return sounds;
}

} // namespace

QString ExtractSound(const QString& archiveName)
{
    // Asked first: the archive's reader shows a message for a file it cannot find.
    if (!ArchiveFileExists(archiveName)) {
        WriteLog(QStringLiteral("Не найден файл звука ") + archiveName);
        return {};
    }
    const QByteArray bytes = LoadBytes(archiveName);
    if (bytes.isEmpty()) {
        WriteLog(QStringLiteral("Пустой файл звука ") + archiveName);
        return {};
    }
    QString base = archiveName;
    // On Unix QFileInfo does not split at a backslash: unchanged, the whole of
    // dat\sounds\right.wav would be the file name instead of right.wav.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    const QString path = folder + QLatin1Char('/') + QFileInfo(base).fileName();
    // Only a plain file is read or replaced: a link or a FIFO put there is never followed.
    const TFileRead old = ReadRegularFile(path, bytes.size());
    if (old.ok() && old.bytes == bytes)
        return path;
    QString why;
    if (!QDir().mkpath(folder) || !WriteWholeFile(path, bytes, &why)) {
        WriteLog(QStringLiteral("Не удалось записать файл звука ") + path + QStringLiteral(": ") +
                 why);
        return {};
    }
    return path;
}

TSounds::TSounds()
{
    m_enabled = platform::settings().value(sound::SettingsGroup, sound::SettingsKey, true).toBool();
    current() = this;
}

TSounds::~TSounds()
{
    // An older object that dies after a newer one was made leaves the newer one registered.
    if (current() == this)
        current() = nullptr;
}

void TSounds::setEnabled(bool on)
{
    m_enabled = on;
    platform::settings().setValue(sound::SettingsGroup, sound::SettingsKey, on);
    if (!on) {
        // Slots are null until prepared, and stay so when their file is missing. Preparation goes
        // on while sound is off, so switching it on again needs no reload.
        for (const std::unique_ptr<IMediaBackend>& player : m_players) {
            if (player)
                player->stop();
        }
    }
}

QString TSounds::FileOf(TEffect effect)
{
    switch (effect) {
    case TEffect::Right:
        return QStringLiteral("dat\\sounds\\right.wav");
    case TEffect::Wrong:
        return QStringLiteral("dat\\sounds\\wrong.wav");
    case TEffect::Sticker:
        return QStringLiteral("dat\\sounds\\sticker.wav");
    case TEffect::Fall:
        return QStringLiteral("dat\\sounds\\fall.wav");
    case TEffect::GameOver:
        return QStringLiteral("dat\\sounds\\game_over.wav");
    }
    return {};
}

void TSounds::Play(TEffect effect)
{
    if (!m_enabled)
        return;
    IMediaBackend* player = m_players.at(std::size_t(effect)).get();
    if (!player)
        return; // not ready yet, or its file is missing
    // The same kind again starts from its beginning.
    player->stop();
    player->play();
}

namespace {

// Starts the preparation after the window's first expose has been painted.
class TFirstExpose : public QObject
{
public:
    TFirstExpose(QObject* parent, std::function<void()> then)
        : QObject(parent), m_then(std::move(then))
    {
    }

protected:
    // Works in two steps: the widget's Show leads to its QWindow, where the filter installs itself
    // too, and that window's Expose starts the work. Installing again on a later Show only moves
    // the filter, it does not double it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The platform's window exists once the widget shows.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->windowHandle())
                widget->windowHandle()->installEventFilter(this);
        } else if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            // m_then is emptied as it is handed over, so a further expose before the deletion
            // cannot start it twice.
            if (window && window->isExposed() && m_then) {
                // Queued: the window paints what this expose asks for first.
                QTimer::singleShot(0, parent(), std::exchange(m_then, {}));
                // Deferred, because this object is still inside its own eventFilter.
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

} // namespace

void TSounds::PrepareWhenShown(QWidget& window)
{
    // Raised only by Prepare, so two calls before the first expose install two filters; the same
    // check in Prepare stops the second.
    if (m_preparing)
        return;
    window.installEventFilter(new TFirstExpose(&m_steps, [this] { Prepare(); }));
}

void TSounds::Prepare()
{
    if (m_preparing)
        return;
    m_preparing = true;
    media::prepare(&m_steps, [this] { prepareFrom(0); });
}

void TSounds::prepareFrom(std::size_t kind)
{
    // The chain runs through kinds 0 to 4 and ends here with 5.
    if (kind >= m_players.size()) {
        m_ready = true;
        return;
    }
    const QString name = FileOf(TEffect(kind));
    const QString file = ExtractSound(name);
    if (!file.isEmpty()) {
        std::unique_ptr<IMediaBackend>& player = m_players.at(kind);
        player = media::createBackend();
        // Connected before open, so that a failure reported while opening is logged too. The name
        // is captured by value because the lambda outlives this call.
        QObject::connect(player.get(), &IMediaBackend::failed, player.get(),
                         [name](const QString& reason) {
                             WriteLog(QStringLiteral("Не удалось сыграть звук ") + name +
                                      QStringLiteral(": ") + reason);
                         });
        player->open(file);
    }
    // A turn of the event loop between players: a key pressed meanwhile is answered first.
    QTimer::singleShot(0, &m_steps, [this, kind] { prepareFrom(kind + 1); });
}

TSounds* Sounds()
{
    return current();
}

void PlaySound(TEffect effect)
{
    if (TSounds* sounds = Sounds())
        sounds->Play(effect);
}

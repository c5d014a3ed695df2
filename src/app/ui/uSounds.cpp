#include "uSounds.h"

#include "DatPack.h"
#include "Log.h"
#include "Platform.h"
#include "SafeFile.h"
#include "skMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    if (current() == this)
        current() = nullptr;
}

void TSounds::setEnabled(bool on)
{
    m_enabled = on;
    platform::settings().setValue(sound::SettingsGroup, sound::SettingsKey, on);
    if (!on) {
        for (TPlayer& player : m_players) {
            if (player.backend)
                player.backend->stop();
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
    TPlayer& player = m_players.at(std::size_t(effect));
    if (player.failed)
        return;
    if (!player.backend) {
        player.file = ExtractSound(FileOf(effect));
        if (player.file.isEmpty()) {
            player.failed = true;
            return;
        }
        player.backend = media::createBackend();
        const QString name = FileOf(effect);
        QObject::connect(player.backend.get(), &IMediaBackend::failed, player.backend.get(),
                         [name](const QString& reason) {
                             WriteLog(QStringLiteral("Не удалось сыграть звук ") + name +
                                      QStringLiteral(": ") + reason);
                         });
        player.backend->open(player.file);
    }
    // The same kind again starts from its beginning.
    player.backend->stop();
    player.backend->play();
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

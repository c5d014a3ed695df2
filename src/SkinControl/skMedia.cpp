#include "skMedia.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <utility>

namespace {

// QMediaPlayer with a sound output when the system has one; without one it plays silently.
class TQtMediaBackend : public IMediaBackend
{
public:
    TQtMediaBackend()
    {
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            m_audio = new QAudioOutput(this);
            m_player.setAudioOutput(m_audio);
        }
        connect(&m_player, &QMediaPlayer::durationChanged, this,
                [this](qint64 ms) { Q_EMIT durationChanged(ms); });
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString& text) {
                    // Only what concerns the medium itself; a missing device stays silent.
                    if (error == QMediaPlayer::ResourceError ||
                        error == QMediaPlayer::FormatError ||
                        error == QMediaPlayer::AccessDeniedError)
                        Q_EMIT failed(text);
                });
    }

    void open(const QString& fileName) override
    {
        m_player.setSource(QUrl::fromLocalFile(fileName));
        m_open = true;
    }
    void close() override
    {
        m_player.stop();
        m_player.setSource(QUrl());
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }

private:
    QMediaPlayer m_player;
    QAudioOutput* m_audio = nullptr;
    bool m_open = false;
};

media::BackendFactory& installedFactory()
{
    static media::BackendFactory factory;
    return factory;
}

} // namespace

namespace media {

std::unique_ptr<IMediaBackend> createBackend()
{
    if (const BackendFactory& factory = installedFactory())
        return factory();
    return std::make_unique<TQtMediaBackend>();
}

BackendFactory setBackendFactory(BackendFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace media

#include "skMedia.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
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
        m_player.setVideoSink(&m_sink);
        connect(&m_player, &QMediaPlayer::hasVideoChanged, this,
                [this](bool video) { Q_EMIT hasVideoChanged(video); });
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (frame.isValid())
                Q_EMIT videoFrame(frame.toImage());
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
    QVideoSink m_sink; // declared before the player, which draws into it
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
    // Qt's GStreamer backend crashes while it builds its pipeline on a system without the
    // GStreamer plug-ins; its FFmpeg backend needs nothing more. A backend the user chose stays.
    // Set before anything of Qt's multimedia starts, as it reads the choice once.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return std::make_unique<TQtMediaBackend>();
}

BackendFactory setBackendFactory(BackendFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace media

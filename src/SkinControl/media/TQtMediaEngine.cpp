// The real player of the media module: QMediaPlayer, with a sound output when the system has one.
#include "skMediaEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>
#include <utility>

namespace {

// Without a sound device it plays silently.
class TQtMediaEngine : public IMediaEngine
{
public:
    explicit TQtMediaEngine(TEvents events) : m_events(std::move(events))
    {
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            m_audio = std::make_unique<QAudioOutput>();
            m_player.setAudioOutput(m_audio.get());
        }
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player, [this](qint64 ms) {
            if (m_events.durationChanged)
                m_events.durationChanged(ms);
        });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             // Only what concerns the medium itself; a missing device stays
                             // silent.
                             if ((error == QMediaPlayer::ResourceError ||
                                  error == QMediaPlayer::FormatError ||
                                  error == QMediaPlayer::AccessDeniedError) &&
                                 m_events.failed)
                                 m_events.failed(text);
                         });
        m_player.setVideoSink(&m_sink);
        QObject::connect(&m_player, &QMediaPlayer::hasVideoChanged, &m_player, [this](bool video) {
            if (m_events.hasVideoChanged)
                m_events.hasVideoChanged(video);
        });
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_player,
                         [this](const QVideoFrame& frame) {
                             if (frame.isValid() && m_events.videoFrame)
                                 m_events.videoFrame(frame.toImage());
                         });
    }

    void open(const QString& fileName) override
    {
        m_player.setSource(QUrl::fromLocalFile(fileName));
    }
    void close() override
    {
        m_player.stop();
        m_player.setSource(QUrl());
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }

private:
    TEvents m_events;
    // Declared before the player, which draws into the one and sounds through the other.
    QVideoSink m_sink;
    std::unique_ptr<QAudioOutput> m_audio;
    QMediaPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT IMediaEngine* trainerCreateMediaEngine1(IMediaEngine::TEvents events)
{
    // Qt's GStreamer backend crashes while it builds its pipeline on a system without the
    // GStreamer plug-ins; its FFmpeg backend needs nothing more. A backend the user chose stays.
    // Set before anything of Qt's multimedia starts, as it reads the choice once.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return new TQtMediaEngine(std::move(events));
}

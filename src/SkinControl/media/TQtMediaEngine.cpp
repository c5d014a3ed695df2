// The real player of the media module: QMediaPlayer, with a sound output when the system has one.
#include "skMediaEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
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
    return new TQtMediaEngine(std::move(events));
}

// Qt's multimedia loads the plug-in of its backend (with FFmpeg's libraries, most of the cost of a
// first player) on the thread of the first player; loaded here beforehand, that finds it loaded.
// The backend is the one the program chose before loading this module.
extern "C" Q_DECL_EXPORT void trainerPreloadMediaEngine1()
{
    const QString backend = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (backend.isEmpty())
        return;
    const QStringList names{QStringLiteral("*") + backend + QStringLiteral("mediaplugin*")};
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/multimedia"));
        for (const QString& file : plugins.entryList(names, QDir::Files)) {
            QLibrary plugin(plugins.filePath(file));
            if (plugin.load())
                return; // stays loaded: QLibrary does not unload on destruction
        }
    }
}

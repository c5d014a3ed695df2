#include "skMedia.h"

#include "Log.h"
#include "media/skMediaEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFuture>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// The module as loaded: its entry point, or why it could not be had.
struct TLoadedModule
{
    media::CreateEngine create = nullptr;
    QString error;
};

// Loads the module and the plug-ins of its player once, on whichever thread asks first; another
// thread asking meanwhile waits for the same load. Nothing here logs: the log is written on the
// screen's thread.
const TLoadedModule& loadedModule()
{
    static const TLoadedModule loaded = [] {
        TLoadedModule result;
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QString::fromLatin1(media::ModuleName));
        QLibrary module(path);
        result.create = reinterpret_cast<media::CreateEngine>(module.resolve(media::EngineEntry));
        if (!result.create) {
            result.error = module.errorString();
            return result;
        }
        // An older module has no preloading: its plug-ins load with its first player.
        if (const auto preload =
                reinterpret_cast<media::PreloadEngine>(module.resolve(media::PreloadEntry)))
            preload();
        return result; // the module stays loaded: QLibrary does not unload on destruction
    }();
    return loaded;
}

// Qt's GStreamer backend crashes while it builds its pipeline on a system without the GStreamer
// plug-ins; its FFmpeg backend needs nothing more. A backend the user chose stays. Set on the
// screen's thread before anything of Qt's multimedia starts, as that reads the choice once.
void chooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// The module's entry point, on the screen's thread; null when the module is missing or unusable,
// which is logged once.
media::CreateEngine moduleEntry()
{
    chooseMediaBackend();
    const TLoadedModule& loaded = loadedModule();
    static const bool told = [&loaded] {
        if (!loaded.create)
            WriteLog(QStringLiteral("Звук и видео недоступны: ") + loaded.error);
        return true;
    }();
    Q_UNUSED(told)
    return loaded.create;
}

// The module's player behind the program's interface.
class TModuleBackend : public IMediaBackend
{
public:
    explicit TModuleBackend(media::CreateEngine create)
    {
        IMediaEngine::TEvents events;
        events.durationChanged = [this](qint64 ms) { Q_EMIT durationChanged(ms); };
        events.failed = [this](const QString& reason) { Q_EMIT failed(reason); };
        events.hasVideoChanged = [this](bool video) { Q_EMIT hasVideoChanged(video); };
        events.videoFrame = [this](const QImage& frame) { Q_EMIT videoFrame(frame); };
        m_engine.reset(create(std::move(events)));
    }

    void open(const QString& fileName) override
    {
        m_engine->open(fileName);
        m_open = true;
    }
    void close() override
    {
        m_engine->close();
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    void play() override { m_engine->play(); }
    void pause() override { m_engine->pause(); }
    void stop() override { m_engine->stop(); }
    void setPosition(qint64 ms) override { m_engine->setPosition(ms); }
    qint64 position() const override { return m_engine->position(); }
    qint64 duration() const override { return m_engine->duration(); }

private:
    std::unique_ptr<IMediaEngine> m_engine;
    bool m_open = false;
};

// Without the module media is silent, as without a sound device: it opens, and nothing sounds.
class TSilentBackend : public IMediaBackend
{
public:
    void open(const QString&) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void setPosition(qint64) override {}
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }

private:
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
    if (const CreateEngine create = moduleEntry())
        return std::make_unique<TModuleBackend>(create);
    return std::make_unique<TSilentBackend>();
}

void prepare(QObject* context, std::function<void()> done)
{
    if (installedFactory()) {
        QTimer::singleShot(0, context, std::move(done));
        return;
    }
    chooseMediaBackend();
    static const QFuture<void> loading = [] {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        // The application's destruction waits for the pool, so the thread never outlives Qt.
        QThreadPool::globalInstance()->start([promise] {
            loadedModule();
            promise->finish();
        });
        return future;
    }();
    // One watcher a caller, gone with it: done is dropped unrun when context goes first.
    auto* watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         moduleEntry(); // logs a missing module, on this thread
                         done();
                     });
    watcher->setFuture(loading);
}

BackendFactory setBackendFactory(BackendFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace media

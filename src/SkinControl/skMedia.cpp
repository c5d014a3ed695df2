#include "skMedia.h"

#include "Log.h"
#include "media/skMediaEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <utility>

namespace {

// The module's entry point, looked for once on the first medium; null when the module is
// missing or unusable, which was logged then.
media::CreateEngine moduleEntry()
{
    static const media::CreateEngine entry = [] {
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QString::fromLatin1(media::ModuleName));
        QLibrary module(path);
        auto found = reinterpret_cast<media::CreateEngine>(module.resolve(media::EngineEntry));
        if (!found)
            WriteLog(QStringLiteral("Звук и видео недоступны: ") + module.errorString());
        return found; // the module stays loaded: QLibrary does not unload on destruction
    }();
    return entry;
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

BackendFactory setBackendFactory(BackendFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace media

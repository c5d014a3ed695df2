#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The sound and video player behind a "media" object. Positions and lengths are milliseconds.
// The length of a medium is known only some time after open (durationChanged); a medium that
// cannot be played reports it through failed, possibly more than once. A medium with pictures
// says so (hasVideoChanged) and hands each picture over as it is due.
class IMediaBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void open(const QString& fileName) = 0; // closes the one open before
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0; // keeps the position
    virtual void stop() = 0;  // rewinds
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;

Q_SIGNALS:
    void durationChanged(qint64 ms);
    void failed(const QString& reason);
    void hasVideoChanged(bool hasVideo);
    void videoFrame(const QImage& frame);
};

namespace media {

using BackendFactory = std::function<std::unique_ptr<IMediaBackend>()>;

// The player of the installed factory, or the real one over the system's multimedia from the
// media module beside the executable; without that module a silent one, with a line in the log.
// Before prepare has finished this loads the module itself, waiting for it.
std::unique_ptr<IMediaBackend> createBackend();
// Loads the media module and its player's plug-ins on a worker thread, once, and then runs done
// on context's thread (never when context is gone first): a player made after that loads
// nothing. With a factory installed nothing is loaded, and done runs from the event loop. Call on
// the screen's thread, after the application object exists.
void prepare(QObject* context, std::function<void()> done);
// Tests install a recording stand-in; an empty factory restores the real one. Returns the
// previous factory.
BackendFactory setBackendFactory(BackendFactory factory);

} // namespace media

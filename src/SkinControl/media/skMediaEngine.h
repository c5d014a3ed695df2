#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The player inside the media module (trainer_media), which the program loads from its own
// folder once the main menu is on screen (or on the first medium opened before that): starting
// the program then loads none of Qt's multimedia.
// Plain C++ across the module's edge, so the module holds no copy of the program's classes; what
// the player reports comes back through the callbacks. Positions and lengths are milliseconds.
class IMediaEngine
{
public:
    struct TEvents
    {
        std::function<void(qint64)> durationChanged;
        std::function<void(const QString&)> failed;
        std::function<void(bool)> hasVideoChanged;
        std::function<void(const QImage&)> videoFrame;
    };

    virtual ~IMediaEngine() = default;
    virtual void open(const QString& fileName) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
};

namespace media {

// The module's file name without the platform's suffix, and its entry points: a new player
// owned by the caller; and the loading of the libraries its players need, which may run on any
// thread once the application object exists, so that the first player loads nothing. The number
// in a name changes with this interface, so an old module fails to load instead of being called
// wrongly.
inline constexpr char ModuleName[] = "trainer_media";
inline constexpr char EngineEntry[] = "trainerCreateMediaEngine1";
inline constexpr char PreloadEntry[] = "trainerPreloadMediaEngine1";
using CreateEngine = IMediaEngine* (*)(IMediaEngine::TEvents events);
using PreloadEngine = void (*)();

} // namespace media

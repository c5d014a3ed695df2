#pragma once

#include "skMedia.h"

#include <QFileInfo>
#include <QStringList>

// A player that records what it is asked, one line a call ("open F", "close", "play", "pause",
// "stop", "seek N"), into calls when given; the length comes when the test says so. With
// withFileName the play, pause and stop lines name the file the player holds ("play right.wav"),
// for tests that watch several players at once. Without calls it is a silent player.
class TRecordingMedia : public IMediaBackend
{
public:
    explicit TRecordingMedia(QStringList* calls = nullptr, bool withFileName = false)
        : m_calls(calls), m_withFileName(withFileName)
    {
    }
    void open(const QString& fileName) override
    {
        m_file = fileName;
        record(QStringLiteral("open ") + fileName);
    }
    void close() override
    {
        if (isOpen() && !m_withFileName)
            record(QStringLiteral("close"));
        m_file.clear();
    }
    bool isOpen() const override { return !m_file.isNull(); }
    void play() override { recordWithFile(QStringLiteral("play")); }
    void pause() override { recordWithFile(QStringLiteral("pause")); }
    void stop() override { recordWithFile(QStringLiteral("stop")); }
    void setPosition(qint64 ms) override
    {
        if (!m_withFileName)
            record(QStringLiteral("seek %1").arg(ms));
        m_position = ms;
    }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }

    void setDuration(qint64 ms)
    {
        m_duration = ms;
        Q_EMIT durationChanged(ms);
    }
    void fail() { Q_EMIT failed(QStringLiteral("cannot play")); }

private:
    void record(const QString& line)
    {
        if (m_calls)
            *m_calls << line;
    }
    void recordWithFile(const QString& what)
    {
        record(m_withFileName ? what + QLatin1Char(' ') + QFileInfo(m_file).fileName() : what);
    }

    QStringList* m_calls;
    bool m_withFileName;
    QString m_file;
    qint64 m_position = 0;
    qint64 m_duration = 0;
};

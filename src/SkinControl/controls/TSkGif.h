#pragma once

#include "skTypeName.h"

#include <QByteArray>
#include <QLabel>
#include <memory>

class QBuffer;
class QMovie;

// An animation read through the archive and played from memory: a GIF, or any other picture as
// a still. Its format is told by its first bytes. The frames are decoded only once the control
// is first seen (a hidden note costs its screen nothing at start-up), and it plays only while it
// is seen.
class TSkGif : public QLabel
{
    Q_OBJECT

public:
    explicit TSkGif(QWidget* parent = nullptr);
    ~TSkGif() override;

    QString FileName() const { return m_fileName; }
    // Nothing for an empty name or the name loaded already (compared exactly). A file that is
    // neither in the archive nor on the disk is told once ("Не найден файл ") and the animation
    // shown goes on; bytes that are no picture, or frames too large to hold, throw TError and
    // keep it too.
    void LoadFile(const QString& name);
    // On at creation. Off pauses; on again goes on where it stood, or from the first frame
    // after the movie was stopped.
    bool Animate() const { return m_animate; }
    void SetAnimate(bool value);
    // The movie of the file loaded, made now when it was not yet; null before any file.
    QMovie* Movie();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void play(bool on);

    QString m_fileName;
    QByteArray m_bytes;
    QByteArray m_format;
    // The movie reads its frames from the buffer as it plays, so the buffer is declared first and
    // outlives it.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    bool m_animate = true;
};

SK_OBJECT_TYPE(TSkGif, "gif")

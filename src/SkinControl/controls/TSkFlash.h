#pragma once

#include "TSkTrackBar.h"
#include "skCommand.h"
#include "skMovieHeader.h"
#include "skTypeName.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class TSkTrackBar;

// A movie on the screen. No player for such movies is wanted here: the control reads the movie's
// header, keeps its timeline (frames from 0, playing or not, looping or not) at the movie's own
// rate and shows a quiet placeholder with the file name and the frame. Movies raise commands of
// the screen through FSCommand.
class TSkFlash : public QWidget
{
    Q_OBJECT

public:
    explicit TSkFlash(QWidget* parent = nullptr);

    TSkTrackBar* TrackBar() const { return m_trackBar; }
    std::function<void(RHelpAction&)> OnAction;
    QString FileName() const { return m_fileName; }
    QTimer* TrackTimer() { return &m_trackTimer; }

    // The movie's own properties and methods.
    QString Movie() const { return m_movie; }
    const TMovieHeader& Header() const { return m_header; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Playing() const { return m_frameTimer.isActive(); }
    int FrameNum() const { return m_frame; }
    void SetFrameNum(int frame) { GotoFrame(frame); }
    int TotalFrames() const;
    int CurrentFrame() const { return m_frame; }
    void GotoFrame(int frame); // held within the movie
    void Play();
    void Stop();

    // Nothing for an empty name. A missing file is told ("Не найден файл ") and so is one that
    // is no readable movie; either way the movie shown stays. A loaded movie stands at frame 0,
    // not playing. True when it was loaded.
    bool LoadMovie(const QString& name);
    void SetTrackBar(TSkTrackBar* bar);
    void TrackDown();
    void TrackUp();
    // A command from the movie: raised as command*arguments.
    void FSCommand(const QString& command, const QString& arguments);
    // The viewer named in the user's settings gets the file and the frame; without one the
    // desktop opens the file. Nothing from a CD-ROM.
    void OpenInViewer();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();
    void TrackTick();
    void Raise(const QString& command);

    QPointer<TSkTrackBar> m_trackBar;
    QString m_fileName;
    QString m_movie;
    TMovieHeader m_header;
    QTimer m_trackTimer;
    QTimer m_frameTimer;
    int m_frame = 0;
    bool m_loop = false;
};

SK_OBJECT_TYPE(TSkFlash, "flash")

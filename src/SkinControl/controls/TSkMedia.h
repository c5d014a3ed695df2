#pragma once

#include "TSkTrackBar.h"
#include "skCommand.h"
#include "skTypeName.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class IMediaBackend;
class TSkTrackBar;
class TSkVideoView;

// A sound or video file played by the system's player, with an optional track bar. It has a name
// but nothing to show: the builder keeps it in its lists as a window of the form that is never
// shown. The player is made on the first load. A medium with pictures shows them over the whole
// of its display, the control it was declared under.
class TSkMedia : public QWidget
{
    Q_OBJECT

public:
    explicit TSkMedia(QWidget* form = nullptr);
    ~TSkMedia() override;

    QString FileName() const { return m_fileName; }
    std::function<void(RHelpAction&)> OnAction;
    TSkTrackBar* TrackBar() const { return m_trackBar; }
    QTimer* TrackTimer() { return &m_trackTimer; }
    IMediaBackend* Player() const { return m_player.get(); }
    // The control the object was declared under.
    void SetDisplay(QWidget* display);
    QWidget* Display() const { return m_display; }
    // Where the pictures of a video show; none before the first.
    QWidget* VideoView() const;

    // Nothing for an empty name. A relative name is taken against the program folder. A file
    // that is missing or cannot be played is told once ("Не найден файл ").
    void LoadMedia(const QString& name);
    void PlayMedia();
    void PauseMedia();
    void StopMedia();
    void SetTrackBar(TSkTrackBar* bar);
    // Pressing the bar holds the medium where it is; letting go plays from the bar's place.
    void TrackDown();
    void TrackUp();

    void setVisible(bool visible) override; // stays hidden

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HasVideo(bool video);
    void ShowFrame(const QImage& frame);
    void PlaceView();
    void TrackTick();
    void DurationChanged(qint64 ms);
    void Failed();
    void Raise(const QString& command);

    QString m_fileName;
    QPointer<TSkTrackBar> m_trackBar;
    QPointer<QWidget> m_display;
    QPointer<TSkVideoView> m_view;
    QTimer m_trackTimer;
    std::unique_ptr<IMediaBackend> m_player;
    bool m_failureTold = false;
};

SK_OBJECT_TYPE(TSkMedia, "media")

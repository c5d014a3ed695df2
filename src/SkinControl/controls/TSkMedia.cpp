/*
 * Plays one file at a time through a backend made on the first load, and ties it to two optional
 * widgets, a track bar and a display for pictures. A 300 ms timer copies the play position to the
 * bar; pressing the bar stops the timer and pauses, letting go seeks and plays on. Backend signals
 * bring the duration, failures, the presence of video and its frames, which go to a view made as a
 * child of the display. Bar, display and view are held by QPointer, so each reads as null once it
 * is destroyed elsewhere.
 */
#include "TSkMedia.h"

#include "PathUtils.h"
#include "Platform.h"
#include "TSkTrackBar.h"
#include "skMedia.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <limits>

namespace {

// The bar counts in int, so a negative time becomes 0 and a long one stops at 2147483647 ms, a
// little under 25 days.
int toBar(qint64 ms)
{
    return int(qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max())));
}

} // namespace

// The pictures of a video, kept in proportion and centred on black.
class TSkVideoView : public QWidget
{
public:
    using QWidget::QWidget;
    void setFrame(const QImage& frame)
    {
        m_frame = frame;
        update();
    }
    const QImage& frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        QSize size = m_frame.size();
        // A 640x480 frame in an 800x400 view becomes 533x400, with black left at both sides.
        size.scale(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }

private:
    QImage m_frame;
};

TSkMedia::TSkMedia(QWidget* form) : QWidget(form, Qt::Window)
{
    m_trackTimer.setInterval(300);
    connect(&m_trackTimer, &QTimer::timeout, this, &TSkMedia::TrackTick);
}

TSkMedia::~TSkMedia()
{
    delete m_view; // it lives on the display, which may outlive the player
}

// Qt's show() ends here too, so no caller can bring this window up.
void TSkMedia::setVisible(bool)
{
    QWidget::setVisible(false);
}

void TSkMedia::LoadMedia(const QString& name)
{
    if (name.isEmpty())
        return;
    m_fileName = name;
    // Rearmed on each load, so a new file can report its own failure.
    m_failureTold = false;
    if (m_player)
        m_player->close();
    HasVideo(false);
    const QString path = FullPath(name);
    if (!QFileInfo(path).isFile()) {
        m_trackTimer.stop();
        Failed();
        return;
    }
    if (!m_player) {
        m_player = media::createBackend();
        connect(m_player.get(), &IMediaBackend::durationChanged, this, &TSkMedia::DurationChanged);
        connect(m_player.get(), &IMediaBackend::failed, this, &TSkMedia::Failed);
        connect(m_player.get(), &IMediaBackend::hasVideoChanged, this, &TSkMedia::HasVideo);
        connect(m_player.get(), &IMediaBackend::videoFrame, this, &TSkMedia::ShowFrame);
    }
    m_player->open(path);
    // The duration may not be known yet; DurationChanged sets the maximum again when it arrives.
    if (m_trackBar) {
        m_trackBar->setMaximum(toBar(m_player->duration()));
        m_trackTimer.start();
    }
    m_player->play();
}

void TSkMedia::PlayMedia()
{
    m_trackTimer.start();
    if (m_player && m_player->isOpen())
        m_player->play();
}

void TSkMedia::PauseMedia()
{
    if (m_player && m_player->isOpen())
        m_player->pause();
    m_trackTimer.stop();
}

void TSkMedia::StopMedia()
{
    m_trackTimer.stop();
    if (m_player && m_player->isOpen()) {
        m_player->stop();
        m_player->setPosition(0);
    }
    if (m_trackBar)
        m_trackBar->setValue(0);
}

void TSkMedia::SetTrackBar(TSkTrackBar* bar)
{
    // Without this the old bar would go on pausing and seeking the medium.
    if (m_trackBar)
        disconnect(m_trackBar, nullptr, this, nullptr);
    m_trackBar = bar;
    if (!bar)
        return;
    connect(bar, &TSkTrackBar::sliderPressed, this, &TSkMedia::TrackDown);
    connect(bar, &TSkTrackBar::sliderReleased, this, &TSkMedia::TrackUp);
    // A bar named after the medium was loaded follows it from now on.
    if (m_player && m_player->isOpen()) {
        bar->setMaximum(toBar(m_player->duration()));
        m_trackTimer.start();
    }
}

void TSkMedia::TrackDown()
{
    m_trackTimer.stop();
    // Stopping would rewind; the medium waits where it is for the bar to be let go.
    if (m_player && m_player->isOpen())
        m_player->pause();
    if (m_trackBar)
        Raise(QStringLiteral("media_track_down*") + QString::number(m_trackBar->value()));
}

void TSkMedia::TrackUp()
{
    if (!m_trackBar)
        return;
    // Read once before the player moves, so the seek and the action carry the same number, such as
    // "media_track_up*1500".
    const int position = m_trackBar->value();
    if (m_player && m_player->isOpen()) {
        m_player->setPosition(position);
        m_trackTimer.start();
        m_player->play();
    }
    Raise(QStringLiteral("media_track_up*") + QString::number(position));
}

void TSkMedia::TrackTick()
{
    // A handle being dragged must not be pulled back to the play position. Setting the value emits
    // neither sliderPressed nor sliderReleased, so following the medium never causes a seek.
    if (m_trackBar && m_player && !m_trackBar->isSliderDown())
        m_trackBar->setValue(toBar(m_player->position()));
}

void TSkMedia::DurationChanged(qint64 ms)
{
    if (m_trackBar)
        m_trackBar->setMaximum(toBar(ms));
}

void TSkMedia::Failed()
{
    if (m_failureTold)
        return;
    // Set before the message, so a failure signalled while the message is open does not raise a
    // second one.
    m_failureTold = true;
    m_trackTimer.stop();
    platform::dialogs().message(QStringLiteral("Не найден файл ") + m_fileName);
}

void TSkMedia::SetDisplay(QWidget* display)
{
    if (m_display)
        m_display->removeEventFilter(this);
    m_display = display;
    if (display)
        display->installEventFilter(this);
    // The view belongs to the old display. Its pointer turns null here, and the next
    // HasVideo(true) makes a view on the new display.
    delete m_view;
}

QWidget* TSkMedia::VideoView() const
{
    return m_view;
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event)
{
    // The view is in no layout, so this filter is what keeps it as large as the display. The event
    // is only watched and still reaches the display.
    if (watched == m_display && event->type() == QEvent::Resize)
        PlaceView();
    return QWidget::eventFilter(watched, event);
}

void TSkMedia::HasVideo(bool video)
{
    if (!video) {
        if (m_view)
            m_view->hide();
        return;
    }
    // Without a display no view is made, and ShowFrame then drops the frames.
    if (!m_display)
        return;
    if (!m_view)
        m_view = new TSkVideoView(m_display);
    PlaceView();
    m_view->raise();
    m_view->show();
}

void TSkMedia::ShowFrame(const QImage& frame)
{
    if (m_view)
        m_view->setFrame(frame);
}

void TSkMedia::PlaceView()
{
    if (m_view && m_display)
        m_view->setGeometry(m_display->rect());
}

void TSkMedia::Raise(const QString& command)
{
    if (!OnAction)
        return;
    RHelpAction action;
    action.Command = command;
    action.Sender = this;
    OnAction(action);
}

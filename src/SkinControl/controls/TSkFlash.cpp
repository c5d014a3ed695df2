/*
 * Shows a placeholder for a movie: it reads the header, steps a frame number on a timer and paints
 * the file name, position and progress instead of the pictures. LoadMovie supplies the path and
 * header that playing and seeking rely on. A second timer copies the position to an optional track
 * bar, whose slider stops playing while held and seeks on release. Commands go out through
 * OnAction.
 */
#include "TSkFlash.h"

#include "PathUtils.h"
#include "Platform.h"
#include "TSkTrackBar.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace {

const QString ViewerKey = QStringLiteral("\\Software\\Tavor\\DeskProbe");
const QString ViewerValue = QStringLiteral("ViewFlash");

// A rate of 0 means "as fast as it can", which a placeholder need not be.
int frameInterval(double rate)
{
    // Positive rates are held between 1 and 100 frames a second: 25 gives 40 ms and 0.5 gives 1000
    // ms. The fallback of 12 gives 83 ms.
    const double fps = rate <= 0 ? 12.0 : qBound(1.0, rate, 100.0);
    return int(std::lround(1000.0 / fps));
}

} // namespace

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent)
{
    m_trackTimer.setInterval(600);
    connect(&m_trackTimer, &QTimer::timeout, this, &TSkFlash::TrackTick);
    connect(&m_frameTimer, &QTimer::timeout, this, &TSkFlash::NextFrame);
}

int TSkFlash::TotalFrames() const
{
    // A loaded movie has at least one frame even if its header says 0, so frame 0 is valid.
    return m_movie.isEmpty() ? 0 : qMax(1, m_header.frameCount);
}

void TSkFlash::GotoFrame(int frame)
{
    // Frames count from 0 here: with 10 frames, a request for 12 ends on 9 and a negative one on
    // 0.
    const int last = qMax(0, TotalFrames() - 1);
    const int to = qBound(0, frame, last);
    if (to == m_frame)
        return;
    m_frame = to;
    update();
}

void TSkFlash::Play()
{
    if (m_movie.isEmpty())
        return;
    // Starting a running timer restarts it, so repeated calls do not speed the movie up.
    m_frameTimer.start(frameInterval(m_header.frameRate));
    update();
}

void TSkFlash::Stop()
{
    m_frameTimer.stop();
    update();
}

void TSkFlash::NextFrame()
{
    // The end is noticed on the tick after the last frame, so that frame also stays up for a full
    // interval.
    if (m_frame + 1 < TotalFrames()) {
        ++m_frame;
    } else if (m_loop) {
        m_frame = 0;
    } else {
        m_frameTimer.stop(); // a movie that does not loop stays on its last frame
    }
    update();
}

bool TSkFlash::LoadMovie(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString path = FullPath(name);
    if (!QFileInfo(path).isFile()) {
        platform::dialogs().message(QStringLiteral("Не найден файл ") + name);
        return false;
    }
    // The header is read into a local, so a failed read leaves the loaded movie, its frame and its
    // timers as they were.
    TMovieHeader header;
    QString error;
    if (!ReadMovieHeaderFile(path, header, &error)) {
        platform::dialogs().message(QStringLiteral("Фильм ") + name +
                                    QStringLiteral(" не открыт: ") + error);
        return false;
    }
    m_frameTimer.stop();
    m_fileName = name;
    m_movie = path;
    m_header = header;
    m_frame = 0;
    if (m_trackBar) {
        // The bar counts frames from 1, so its maximum is the count itself; TrackUp takes the 1
        // off again.
        m_trackBar->setMaximum(TotalFrames());
        m_trackTimer.start();
    }
    update();
    return true;
}

void TSkFlash::SetTrackBar(TSkTrackBar* bar)
{
    // The old bar's signals must not go on seeking in this movie.
    if (m_trackBar)
        disconnect(m_trackBar, nullptr, this, nullptr);
    m_trackBar = bar;
    if (!bar)
        return;
    connect(bar, &TSkTrackBar::sliderPressed, this, &TSkFlash::TrackDown);
    connect(bar, &TSkTrackBar::sliderReleased, this, &TSkFlash::TrackUp);
    // A bar named after the movie was loaded follows it from now on.
    if (!m_movie.isEmpty()) {
        bar->setMaximum(TotalFrames());
        m_trackTimer.start();
    }
}

void TSkFlash::TrackTick()
{
    // The timer may still run after the bar was set to null, hence the first test. A bar under the
    // user's hand is not moved.
    if (m_trackBar && m_trackBar->isEnabled() && !m_trackBar->isSliderDown())
        m_trackBar->setValue(CurrentFrame());
}

void TSkFlash::TrackDown()
{
    // Both timers stop, so neither the frame nor the bar moves while the slider is held.
    m_trackTimer.stop();
    Stop();
}

void TSkFlash::TrackUp()
{
    if (!m_trackBar)
        return;
    // GotoFrame bounds the value first, so the command raised last reports the frame really
    // reached. Playing starts here even if the movie stood still before the drag.
    GotoFrame(m_trackBar->value() - 1);
    m_trackTimer.start();
    Play();
    Raise(QStringLiteral("flash_track*") + QString::number(CurrentFrame()));
}

void TSkFlash::FSCommand(const QString& command, const QString& arguments)
{
    Raise(command + QLatin1Char('*') + arguments);
}

void TSkFlash::OpenInViewer()
{
    if (ProgramDriveKind() == 1 || m_fileName.isEmpty())
        return;
    const QString viewer = platform::settings().value(ViewerKey, ViewerValue).toString();
    if (!viewer.isEmpty()) {
        // The file and the frame as two arguments: no name can become part of a command line.
        platform::shell().startProgram(viewer, {FullPath(m_fileName), QString::number(FrameNum())});
        return;
    }
    ShellOpen(FullPath(m_fileName), QString(), QStringLiteral("open"));
}

void TSkFlash::Raise(const QString& command)
{
    if (!OnAction)
        return;
    RHelpAction action;
    action.Command = command;
    action.Sender = this;
    OnAction(action);
}

QSize TSkFlash::sizeHint() const
{
    // Each side is capped separately, so 3200 by 600 becomes 1600 by 600 and the proportions may
    // change.
    if (m_header.width > 0 && m_header.height > 0)
        return QSize(m_header.width, m_header.height).boundedTo(QSize(1600, 1200));
    return QSize(320, 240);
}

void TSkFlash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on the pixels, which keeps it sharp under
    // antialiasing.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0xA8, 0xB4, 0xC0));
    painter.setBrush(QColor(0xE9, 0xEE, 0xF3));
    painter.drawRect(area);

    const QColor ink(0x3C, 0x4A, 0x58);
    const QColor soft(0x9A, 0xA8, 0xB6);
    QString text = QStringLiteral("Фильм не загружен");
    const int total = TotalFrames();
    if (total > 0)
        text = QFileInfo(m_fileName).fileName() + QLatin1Char('\n') +
               QStringLiteral("кадр %1 из %2").arg(m_frame + 1).arg(total);
    const QFontMetrics metrics(font());
    const QRectF textArea = area.adjusted(8, 8, -8, -8);
    // Measured with the same flags as the drawing below, so the sign sits above the text as it
    // really wraps.
    const QRectF textBox = painter.boundingRect(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);

    // A sign of the timeline's state above the text, where there is room for one.
    const qreal sign = qMin<qreal>(36, (area.height() - textBox.height()) / 3);
    // A third of the free height is used: 40 pixels of text in 100 give a sign of 20, while 70
    // give 10, which is too small to draw.
    if (total > 0 && sign >= 12) {
        const QPointF centre(area.center().x(), textBox.top() - sign * 0.9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(soft);
        if (Playing()) {
            const QPointF triangle[] = {centre + QPointF(-sign * 0.35, -sign * 0.45),
                                        centre + QPointF(sign * 0.5, 0),
                                        centre + QPointF(-sign * 0.35, sign * 0.45)};
            painter.drawPolygon(triangle, 3);
        } else {
            painter.drawRect(
                QRectF(centre.x() - sign * 0.4, centre.y() - sign * 0.45, sign * 0.28, sign * 0.9));
            painter.drawRect(QRectF(centre.x() + sign * 0.12, centre.y() - sign * 0.45, sign * 0.28,
                                    sign * 0.9));
        }
    }
    painter.setPen(ink);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);

    // How far the timeline has come, as a thin line along the bottom.
    if (total > 1 && area.width() > 24 && area.height() > metrics.height() + 16) {
        const QRectF line(area.left() + 12, area.bottom() - 10, area.width() - 24, 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD3, 0xDB, 0xE3));
        painter.drawRect(line);
        painter.setBrush(soft);
        // The test for more than one frame keeps the divisor above 0. Index 5 of 11 frames fills
        // half the line, and the last frame fills it whole.
        painter.drawRect(
            QRectF(line.left(), line.top(), line.width() * m_frame / (total - 1), line.height()));
    }
}

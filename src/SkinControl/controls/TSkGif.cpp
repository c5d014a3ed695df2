#include "TSkGif.h"

#include "DatPack.h"
#include "Errors.h"
#include "LoadPicture.h"
#include "Platform.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>

namespace {

// The movie decodes frame after frame while it plays, each on a canvas of the picture's size:
// that size, read from the header alone, bounds them all.
void CheckCanvas(const QByteArray& bytes, const char* format, const QString& name)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QSize size = reader.size();
    // A GIF's frames are drawn on its logical screen, whatever size the first frame has.
    if (qstrcmp(format, "GIF") == 0 && bytes.size() >= 10) {
        const auto byte = [&bytes](int i) { return int(quint8(bytes.at(i))); };
        size = size.expandedTo(QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8));
    }
    if (!reader.canRead() || size.isEmpty())
        throw TError(name + QStringLiteral(": анимация не читается"));
    if (qint64(size.width()) * size.height() * 4 > qint64(PictureAllocationLimitMb) << 20)
        throw TError(name + QStringLiteral(": слишком большие кадры (%1 x %2)")
                                .arg(size.width())
                                .arg(size.height()));
}

} // namespace

TSkGif::TSkGif(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

TSkGif::~TSkGif() = default;

void TSkGif::LoadFile(const QString& name)
{
    if (name.isEmpty() || name == m_fileName)
        return;
    if (!ArchiveFileExists(name)) {
        platform::dialogs().message(QStringLiteral("Не найден файл ") + name);
        return;
    }
    QByteArray bytes = LoadBytes(name);
    const char* format = PictureFormat(bytes);
    if (!format)
        throw TError(name + QStringLiteral(": не картинка PNG, JPEG, BMP или GIF"));
    CheckCanvas(bytes, format, name);
    // The old movie goes before the buffer it read from.
    setMovie(nullptr);
    m_movie.reset();
    m_buffer.reset();
    m_bytes = std::move(bytes);
    m_format = QByteArray(format);
    m_fileName = name;
    if (isVisible())
        play(m_animate);
}

QMovie* TSkGif::Movie()
{
    if (!m_movie && !m_bytes.isEmpty()) {
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(m_bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_movie = std::make_unique<QMovie>(m_buffer.get(), m_format);
        setMovie(m_movie.get());
        if (m_animate)
            m_movie->start();
        else
            m_movie->jumpToFrame(0);
    }
    return m_movie.get();
}

void TSkGif::SetAnimate(bool value)
{
    m_animate = value;
    if (m_movie)
        play(value);
}

void TSkGif::play(bool on)
{
    QMovie* movie = Movie();
    if (!movie)
        return;
    if (!on) {
        movie->setPaused(true);
    } else if (movie->state() == QMovie::Paused) {
        movie->setPaused(false);
    } else if (movie->state() == QMovie::NotRunning) {
        // A stopped movie read from memory starts again only from its first frame.
        movie->jumpToFrame(0);
        movie->start();
    }
}

void TSkGif::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    play(m_animate);
}

void TSkGif::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    if (m_movie && m_movie->state() == QMovie::Running)
        m_movie->setPaused(true);
}

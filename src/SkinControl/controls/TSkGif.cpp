#include "TSkGif.h"

#include "DatPack.h"
#include "Errors.h"
#include "LoadPicture.h"
#include "Platform.h"

#include <QBuffer>
#include <QMovie>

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
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(LoadBytes(name));
    // The movie decodes frame after frame while it plays, each on a canvas of the first one's
    // size: the first, decoded here within the limit, bounds them all and tells what the bytes
    // are.
    DecodePicture(buffer->data(), name);
    const char* format = PictureFormat(buffer->data());
    buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(buffer.get(), QByteArray(format));
    if (!movie->isValid())
        throw TError(name + QStringLiteral(": анимация не читается"));
    setMovie(movie.get());
    if (m_animate)
        movie->start();
    else
        movie->jumpToFrame(0);
    // The old movie goes before the buffer it read from.
    std::swap(m_movie, movie);
    std::swap(m_buffer, buffer);
    movie.reset();
    buffer.reset();
    m_fileName = name;
}

void TSkGif::SetAnimate(bool value)
{
    m_animate = value;
    if (!m_movie)
        return;
    if (!value) {
        m_movie->setPaused(true);
    } else if (m_movie->state() == QMovie::Paused) {
        m_movie->setPaused(false);
    } else if (m_movie->state() == QMovie::NotRunning) {
        // A stopped movie read from memory starts again only from its first frame.
        m_movie->jumpToFrame(0);
        m_movie->start();
    }
}

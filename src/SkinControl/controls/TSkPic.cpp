/*
 * Loads a named picture and paints it centred over the style sheet background. The old picture is
 * dropped before the new one is tried, so a failed load leaves the control blank. Painting scales
 * the picture once and reuses that pixmap until the drawn size or the name changes.
 */
#include "TSkPic.h"

#include "DatPack.h"
#include "Errors.h"
#include "LoadPicture.h"
#include "Log.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TSkPic::TSkPic(QWidget* parent) : QWidget(parent) {}

void TSkPic::setPicture(const QString& name)
{
    // Setting the same name again neither reloads the file nor repeats a logged failure.
    if (name == m_picture)
        return;
    m_picture = name;
    m_source.Clear();
    m_scaled = QPixmap();
    update();
    if (name.isEmpty())
        return;
    if (!ArchiveFileExists(name)) {
        WriteLog(QStringLiteral("Не найден файл ") + name);
        return;
    }
    try {
        // A control without a size yet still asks for at least 1x1.
        m_source.Load(name, size().expandedTo(QSize(1, 1)));
    } catch (const TError& error) {
        WriteLog(error.message());
    }
    updateGeometry();
}

QRect TSkPic::PictureRect() const
{
    const QSize shown = FitWithin(m_source.OriginalSize(), size());
    if (shown.isEmpty())
        return {};
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QSize TSkPic::sizeHint() const
{
    return m_source.OriginalSize().isEmpty() ? QWidget::sizeHint() : m_source.OriginalSize();
}

void TSkPic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const QRect area = PictureRect();
    if (area.isEmpty())
        return;
    // A cleared pixmap measures 0x0 and so never matches a non-empty area, which forces a new
    // scaling after setPicture.
    if (m_scaled.size() != area.size()) {
        const QImage& image = m_source.ImageFor(area.size());
        m_scaled = QPixmap::fromImage(
            image.size() == area.size()
                ? image
                : image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.drawPixmap(area.topLeft(), m_scaled);
}

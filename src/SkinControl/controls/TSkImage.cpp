/*
 * Shows one picture file in a widget, fitted to its parent when scaling is on. LoadImage, SetScale
 * and BoundsChanged take the same path: a picture comes from m_source, ScaleToParent may resize
 * the widget and resample the picture, and showPicture keeps it in m_shown for painting and
 * centres the widget. Resizing the widget leads back to BoundsChanged through resizeEvent, so
 * these methods hold m_busy while they work. Resizes of the parent arrive through an event filter
 * that has to move along whenever the parent changes. Printing, saving and the wallpaper start
 * from the file name, not from the fitted picture.
 */
#include "TSkImage.h"

#include "DatPack.h"
#include "Errors.h"
#include "LoadPicture.h"
#include "PathUtils.h"
#include "Platform.h"
#include "skLayout.h"
#include "skUseStract.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// No side beyond what the largest form can show: a large "min_scale" must not ask for gigabytes.
constexpr double MaxSide = 8192;
constexpr int MaxScalePercent = 10000;

// The ceiling, forgiving the last bits of a product such as 7 * (29 / 7): a fitted side never
// grows one pixel past its room.
int CeilSide(double value)
{
    return std::max(1, int(std::ceil(value - 1e-9)));
}

// Takes the suffix without its dot and in any case, so "JPG" passes; an empty suffix fails, which
// makes SaveAs append one.
bool WritableExtension(const QString& suffix)
{
    for (const char* known : {"jpg", "jpeg", "png", "bmp"})
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// A null source or an empty destination leaves destination untouched; otherwise it keeps its size
// and pixel format and gets new pixels.
void StretchPicture(const QImage& source, QImage& destination, int filter)
{
    if (source.isNull() || destination.size().isEmpty())
        return;
    // Premultiplied alpha keeps the colour of fully transparent pixels from bleeding into the
    // edges when neighbours are interpolated.
    const QImage working = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage result =
        working.scaled(destination.size(), Qt::IgnoreAspectRatio,
                       filter == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
    destination = destination.format() == QImage::Format_Invalid
                      ? result
                      : result.convertToFormat(destination.format());
}

TSkImage::TSkImage(QWidget* parent) : QWidget(parent)
{
    // event() handles later parent changes; the parent given at construction has to be watched
    // from here.
    watchParent(parent);
}

TSkImage::~TSkImage() = default;

// A 400 x 300 picture in a 202 x 102 parent without limits: the width gives 200 / 400 = 0.5, so
// 200 x 150; the height has room for 100, so both sides shrink by 100 / 150 to 133.3 x 100,
// returned as 134 x 100 with a factor of about 0.333.
TSkImage::TFit TSkImage::FitSize(const QSize& picture, const QSize& parent, double minScale,
                                 double maxScale)
{
    TFit out;
    if (picture.isEmpty() || parent.isEmpty())
        return out;
    const double w = picture.width();
    const double h = picture.height();
    double k = (parent.width() - 2) / w;
    if (minScale != 0 && k < minScale)
        k = minScale;
    // Tested after the minimum, so the maximum wins when the two contradict each other.
    if (maxScale != 0 && k > maxScale)
        k = maxScale;
    double width = w * k;
    double height = h * k;
    const double room = parent.height() - 2;
    if (height > room) {
        const double f = room / height;
        width *= f;
        height *= f;
        k *= f;
    }
    if (k <= 0)
        return out;
    // Both sides shrink by one factor to keep the proportions: 1000 x 10 at factor 100 is 100000 x
    // 1000, cut to 8192 x 82 with a factor of 8.192.
    if (width > MaxSide || height > MaxSide) {
        const double g = std::min(MaxSide / width, MaxSide / height);
        width *= g;
        height *= g;
        k *= g;
    }
    out.size = QSize(CeilSide(width), CeilSide(height));
    out.factor = k;
    return out;
}

// Stored as a factor, so 50 becomes 0.5; a negative percentage becomes 0, which means no limit.
// The picture shown is not refitted here: the new limit counts from the next fit on.
void TSkImage::SetMinScale(int percent)
{
    m_minScale = std::clamp(percent, 0, MaxScalePercent) / 100.0;
}

void TSkImage::SetMaxScale(int percent)
{
    m_maxScale = std::clamp(percent, 0, MaxScalePercent) / 100.0;
}

void TSkImage::SetCenter(bool value)
{
    m_center = value;
    update();
}

// The menu is not owned; m_menu becomes null by itself when the menu is destroyed.
void TSkImage::SetPopupMenu(QMenu* menu)
{
    m_menu = menu;
}

QSize TSkImage::parentRoom() const
{
    const QWidget* parent = parentWidget();
    return parent ? parent->contentsRect().size() : QSize();
}

// Guards both the resize in ScaleToParent and the move in centreInParent, so the image never
// competes with the layout engine for its geometry.
bool TSkImage::ownGeometry() const
{
    const TAlign align = sk::layout::align(this);
    return parentWidget() && (align == TAlign::None || align == TAlign::Custom) &&
           !(sk::layout::anchors(this) & (akRight | akBottom));
}

TSkImage::TFit TSkImage::fit() const
{
    return FitSize(m_source.OriginalSize(), parentRoom(), m_minScale, m_maxScale);
}

void TSkImage::LoadImage(const QString& name)
{
    if (name.isEmpty() || name == FileName())
        return;
    if (!ArchiveFileExists(name)) {
        platform::dialogs().message(QStringLiteral("Не найден файл ") + name);
        return;
    }
    // Loaded into a local first: on failure m_source, and with it the name and picture shown, is
    // still the old one.
    TPictureSource loaded;
    try {
        // Scaled, it is decoded no larger than it can be shown; the room is known only roughly.
        loaded.Load(name, m_scale ? parentRoom().expandedTo(QSize(1, 1)) : QSize());
    } catch (const TError& error) {
        // Told as a screen's other bad values are; whoever asked for the picture goes on.
        if (TSkStract* builder = TSkStract::building())
            builder->ShowError(error.message());
        else
            platform::dialogs().error(error.message());
        return;
    }
    m_source = std::move(loaded);
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    QImage picture = m_scale ? m_source.ImageFor(fit().size) : m_source.Image();
    ScaleToParent(picture, true);
    showPicture(picture);
}

// Switching off leaves the picture as it is shown now; switching on refits it at once if a file is
// loaded. During another fit the flag is merely stored.
void TSkImage::SetScale(bool value)
{
    m_scale = value;
    if (!value || FileName().isEmpty() || m_busy)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    // From the picture itself, not from what a smaller parent made of it.
    QImage picture = m_source.ImageFor(fit().size);
    ScaleToParent(picture, true);
    showPicture(picture);
}

// False does not mean that nothing happened: the widget may have been resized although the bitmap
// already had the right size.
bool TSkImage::ScaleToParent(QImage& bitmap, bool check)
{
    if ((check && !m_scale) || bitmap.isNull())
        return false;
    const QSize room = parentRoom();
    if (room.isEmpty())
        return false;
    // The limits refer to the original, and bitmap may be a reduced decode. With ample room and a
    // maximum of 10 percent, a 4000 x 3000 original decoded at 1000 x 750 must become 400 x 300,
    // not 100 x 75.
    const QSize picture =
        m_source.OriginalSize().isEmpty() ? bitmap.size() : m_source.OriginalSize();
    const TFit f = FitSize(picture, room, m_minScale, m_maxScale);
    if (f.factor <= 0)
        return false;
    if (ownGeometry())
        resize(f.size);
    if (f.size == bitmap.size())
        return false;
    QImage working(f.size, QImage::Format_ARGB32_Premultiplied);
    StretchPicture(bitmap, working, 1);
    bitmap = std::move(working);
    return true;
}

bool TSkImage::NeedsRescale() const
{
    // A widget not yet shown also counts as hidden, but without the explicit flag, so it is still
    // fitted before its first appearance. One hidden on purpose waits for its Show event.
    const bool hidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (hidden || !m_scale || OrigWidth() == 0 || OrigHeight() == 0)
        return false;
    // Whether the picture fits as loaded does not matter: one that shrank with a small window
    // grows back with a large one.
    const TFit f = fit();
    return f.factor > 0 && f.size != m_shown.size();
}

void TSkImage::SuspendScale()
{
    // Twice in a row would remember the scale as off.
    if (m_suspended)
        return;
    // Until ResumeScale, NeedsRescale answers false and size changes merely re-centre the image. A
    // SetScale made in between is overwritten by the saved value.
    m_savedScale = m_scale;
    SetScale(false);
    m_suspended = true;
}

void TSkImage::ResumeScale()
{
    if (!m_suspended)
        return;
    m_suspended = false;
    SetScale(m_savedScale);
}

void TSkImage::BoundsChanged()
{
    // Reached during a fit when the widget's own resize comes back through resizeEvent; without
    // this test that would start another fit inside the first.
    if (m_busy)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (!FileName().isEmpty() && NeedsRescale()) {
        QImage picture = m_source.ImageFor(fit().size);
        ScaleToParent(picture, true);
        showPicture(picture);
    } else {
        centreInParent();
    }
}

void TSkImage::centreInParent()
{
    if (!ownGeometry())
        return;
    const QRect area = parentWidget()->contentsRect();
    // Counted from the contents rectangle, so the parent's margins are respected. An image 134
    // wide in an area 100 wide gets an offset of -17 and overhangs both sides equally.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void TSkImage::showPicture(const QImage& picture)
{
    // Equal cache keys mean the same image data, so layout and repaint are spared. Centring still
    // follows, because the parent's size may have changed.
    if (picture.cacheKey() != m_shown.cacheKey()) {
        m_shown = picture;
        updateGeometry();
        update();
    }
    centreInParent();
}

QSize TSkImage::sizeHint() const
{
    return m_shown.isNull() ? QWidget::sizeHint() : m_shown.size();
}

void TSkImage::PrintImage()
{
    if (!FileName().isEmpty())
        PrintPicture(parentWidget(), FileName());
}

bool TSkImage::SetAsWallpaper()
{
    return !FileName().isEmpty() && SetPictureAsWallpaper(FileName(), QStringLiteral("wallp.bmp"));
}

bool TSkImage::SaveAs()
{
    if (FileName().isEmpty())
        return false;
    // Backslashes are turned so that the folder part is cut off on every platform:
    // "pics\old.cat.gif" suggests "old.cat.jpg".
    const QString base = QFileInfo(QString(FileName()).replace(QLatin1Char('\\'), QLatin1Char('/')))
                             .completeBaseName();
    const QString folder = UserFolder(QStandardPaths::PicturesLocation);
    QString path = platform::dialogs().saveFileName(
        QStringLiteral("Сохранить картинку"), QStringLiteral("*.jpg|*.jpg|*.*|*.*"),
        QDir(folder).filePath(base + QStringLiteral(".jpg")));
    if (path.isEmpty())
        return false;
    // A name without an extension we write ("рисунок", "кот.gif") becomes a JPEG named so; the
    // dialog asked about the name typed, not about this one.
    if (!WritableExtension(QFileInfo(path).suffix())) {
        path += QStringLiteral(".jpg");
        if (QFileInfo::exists(path) &&
            !platform::dialogs().confirm(QStringLiteral("Файл ") + QDir::toNativeSeparators(path) +
                                         QStringLiteral(" уже есть. Заменить его?")))
            return false;
    }
    if (!ArchiveFileExists(FileName())) {
        platform::dialogs().error(QStringLiteral("Не найден файл ") + FileName());
        return false;
    }
    // Read anew from the file, because m_shown has the fitted size and m_source may have been
    // decoded smaller than the original.
    QImage picture;
    try {
        picture = LoadPicture(FileName());
    } catch (const TError& error) {
        platform::dialogs().error(error.message());
        return false;
    }
    return WritePictureFile(path, EncodePictureFor(path, picture));
}

void TSkImage::watchParent(QWidget* parent)
{
    // Without this a former parent would go on triggering refits; m_watched is null if that parent
    // has been destroyed.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = parent;
    if (parent)
        parent->installEventFilter(this);
}

bool TSkImage::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchParent(parentWidget());
        break;
    case QEvent::Show:
        // A screen closed with its images suspended is shown again by the one that opened it.
        if (m_suspended)
            ResumeScale();
        // The parent may have changed size while the image was hidden.
        BoundsChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TSkImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Resize)
        BoundsChanged();
    // The resize is observed, not consumed, so the parent still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void TSkImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Lets a style sheet's background and border appear, which a plain QWidget subclass has to
    // draw itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_shown.isNull())
        return;
    QPoint at(0, 0);
    if (m_center)
        at = QPoint((width() - m_shown.width()) / 2, (height() - m_shown.height()) / 2);
    // In a 200 x 100 widget a centred 134 x 100 picture starts at (33, 0); one larger than the
    // widget gets a negative offset and is clipped on both sides.
    painter.drawImage(at, m_shown);
}

void TSkImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    BoundsChanged();
}

void TSkImage::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Pressing another button while the left one is down clears the flag and so cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed)
        event->accept(); // so that the release comes back here
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release must also fall inside the widget, so dragging off it before letting go raises
    // nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

void TSkImage::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_menu) {
        // An ignored event travels on to the parent, which can then offer its own menu.
        event->ignore();
        return;
    }
    m_menu->popup(event->globalPos());
    event->accept();
}

#pragma once

#include "skAction.h"
#include "skPictures.h"
#include "skTypeName.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QMenu;

// Resamples the whole of source into destination's size, through 32-bit working pictures:
// filter 0 takes the nearest pixel, 1 (what pictures use) interpolates linearly.
void StretchPicture(const QImage& source, QImage& destination, int filter);

// A picture that can fit itself to its parent, be printed, saved under another name or become
// the desktop wallpaper. A click raises Action.
//
// Where it stands: when the layout engine leaves its geometry alone (no alignment, anchored left
// and top only) the image takes the size of its picture and centres itself in its parent whenever
// its own size or its parent's changes. An aligned image, or one anchored to the right or the
// bottom, keeps the geometry the engine gives it and the picture is painted inside it, centred
// when Center is set. Either way nothing moves it but one of them.
class TSkImage : public QWidget, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkImage(QWidget* parent = nullptr);
    ~TSkImage() override;

    // The size of a w x h picture fitted into a parent: the width rule, the limits of the factor,
    // then the height rule, which wins over MinScale; 2 pixels are left for a border. factor is
    // the one that counts (0 or less: no room), each side at least 1.
    struct TFit
    {
        QSize size;
        double factor = 0;
    };
    static TFit FitSize(const QSize& picture, const QSize& parent, double minScale,
                        double maxScale);

    bool Suspended() const { return m_suspended; }
    bool SavedScale() const { return m_savedScale; }
    bool Scale() const { return m_scale; }
    QString FileName() const { return m_source.FileName(); }
    bool Busy() const { return m_busy; }
    int OrigWidth() const { return m_source.OriginalSize().width(); }
    int OrigHeight() const { return m_source.OriginalSize().height(); }
    double MinScale() const { return m_minScale; }
    double MaxScale() const { return m_maxScale; }
    // Percent, as the structure files give them; 0 = no limit.
    void SetMinScale(int percent);
    void SetMaxScale(int percent);
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    void SetPopupMenu(QMenu* menu);
    // The picture shown now (fitted when scaled).
    const QImage& Picture() const { return m_shown; }

    // Nothing for an empty name or the name loaded already. A file that is neither in the archive
    // nor on the disk is told once ("Не найден файл "); the picture and the name shown stay.
    // Bytes that are no picture are told with the reader's message (an error of the structure
    // while a screen is built), again keeping both.
    void LoadImage(const QString& name);
    void SetScale(bool value);
    // Fits bitmap (the loaded picture) to the parent: true when bitmap was resampled.
    bool ScaleToParent(QImage& bitmap, bool check);
    bool NeedsRescale() const;
    void SuspendScale();
    void ResumeScale();

    // The picture file as it is (not as shown) through the print preview.
    void PrintImage();
    bool SetAsWallpaper();
    // The user picks the file; its extension decides the format, JPEG by default.
    bool SaveAs();

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The resize handler: re-centres and refits after a change of its own size or its parent's.
    void BoundsChanged();
    bool ownGeometry() const;
    QSize parentRoom() const;
    TFit fit() const;
    void showPicture(const QImage& picture);
    void centreInParent();
    void watchParent(QWidget* parent);

    TPictureSource m_source;
    QImage m_shown;
    QPointer<QWidget> m_watched;
    QPointer<QMenu> m_menu;
    double m_minScale = 0;
    double m_maxScale = 0;
    bool m_suspended = false;
    bool m_savedScale = false;
    bool m_scale = false;
    bool m_busy = false;
    bool m_center = false;
    bool m_pressed = false;
};

SK_OBJECT_TYPE(TSkImage, "image")

#pragma once

#include "skPictures.h"
#include "skTypeName.h"

#include <QPixmap>
#include <QWidget>

// A picture the skin chooses. The screen's style sheet names it for the control's theme object
// (the "skin" key) through the property "picture":
//     TSkPic[theme="pic_main"] { qproperty-picture: "skins/pic_main.png"; }
// The file is read through the archive (its format told by its first bytes) and drawn centred,
// scaled down to fit keeping its aspect, never enlarged. A file that cannot be read leaves the
// control empty and is written to the log: the sheet is applied while the screen is painted,
// where no message can stop it.
class TSkPic : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit TSkPic(QWidget* parent = nullptr);

    QString picture() const { return m_picture; }
    void setPicture(const QString& name);
    // As decoded; null without a picture.
    const QImage& Image() const { return m_source.Image(); }
    // Where and how large the picture is drawn now.
    QRect PictureRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPictureSource m_source;
    QString m_picture;
    QPixmap m_scaled; // at the size last drawn
};

SK_OBJECT_TYPE(TSkPic, "pic")

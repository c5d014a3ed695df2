#pragma once

#include "uScreenForm.h"

#include <QStringList>

class TStickerBook;

// The strip list lines of the album: every sticker's small picture, in colour once earned, grey
// before; the item's name is its large picture in colour, whatever it shows, and its hint the
// sticker's name.
QStringList StickerStripLines(const TStickerBook& book);

// «Мои наклейки»: a strip of all the stickers, the one chosen large with its name and its rule,
// how many are collected. A click on the large picture shows it in the picture viewer; its menu
// saves, prints or makes it the wallpaper. Built on its first opening; it shows the book as it
// stands each time it is shown.
class TfrmStickers : public TScreenForm
{
    Q_OBJECT
public:
    explicit TfrmStickers(TStickerBook& book, QWidget* owner = nullptr);

    // The strip, the count and the sticker shown follow the book.
    void Refresh();
    // Shows that sticker; an id that is none keeps the one shown.
    void Select(const QString& id);
    QString Current() const { return m_current; }
    // The large picture of the sticker shown: in colour once earned, else grey.
    QString CurrentPicture() const;
    // The picture viewer with the large picture.
    void Zoom();

protected:
    void ScreenBuilt() override;
    void showEvent(QShowEvent* event) override;

private:
    void showCurrent();

    TStickerBook& m_book;
    QString m_current;
    QString m_countFormat;    // the count's caption in the structure file: "%d" of "%d"
    QStringList m_stripLines; // what the strip shows
};

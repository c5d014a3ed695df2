#pragma once

#include "skCommand.h"
#include "skTypeName.h"

#include <QAbstractButton>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class QIODevice;
class TSkHtml;
class TSkStract;

// One picture of the strip. name identifies it (its own picture file) and is what a pick
// reports; empty for a picture that cannot be picked. Both paths are resolved against the
// program folder, the part below it in lower case.
struct TListImgItem
{
    QString name;
    QString picture;
    QString hint;
    bool operator==(const TListImgItem&) const = default;
};

// The "list_img" object: a row of small pictures in an HTML panel of its own, the current one
// framed in red, with optional arrows at the ends and next/previous buttons elsewhere on the
// screen. A pick (a click, an arrow, a button, the Left and Right keys) redraws the row and
// raises ActionPrefix + "*" + the item's name.
class TListImg : public QWidget
{
    Q_OBJECT

public:
    // More lines than this are left out, with a message: a row that long helps no one and
    // would take the viewer ages to lay out.
    static constexpr int MaxItems = 1000;

    explicit TListImg(QWidget* parent = nullptr);
    ~TListImg() override;

    TSkHtml* Html() const { return m_html; }

    // The items and the current one. Selected is empty and SelectedIndex 0 until an item is
    // picked; HasSelection tells the start state from a current first item.
    const QList<TListImgItem>& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    QString Selected() const { return m_selected; }
    int SelectedIndex() const { return m_selectedIndex; }
    bool HasSelection() const { return m_hasSelection; }
    // The hint of the item of that name; empty for the arrows and unknown names.
    QString HintOf(const QString& name) const;

    // Where picks go; the screen builder points it at its dispatcher.
    void SetOnAction(std::function<void(RHelpAction&)> handler) { m_onAction = std::move(handler); }
    QString ActionPrefix() const { return m_actionPrefix; }
    void SetActionPrefix(const QString& prefix) { m_actionPrefix = prefix; }
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    bool Scroll() const { return m_scroll; }
    void SetScroll(bool scroll);
    void SetColor(const QColor& color);
    // A button steps the selection on a click, in place of its own command; null forgets it.
    void SetNextButton(QAbstractButton* button);
    void SetPrevButton(QAbstractButton* button);
    QAbstractButton* NextButton() const { return m_nextButton; }
    QAbstractButton* PrevButton() const { return m_prevButton; }
    // "active*disabled": the arrow's picture, and its picture at the end of the row.
    void SetNextGif(const QString& value);
    void SetPrevGif(const QString& value);
    QString NextImage() const { return m_nextImage; }
    QString NextImageDisabled() const { return m_nextImageDisabled; }
    QString PrevImage() const { return m_prevImage; }
    QString PrevImageDisabled() const { return m_prevImageDisabled; }

    // The strip list file through the archive: one "picture=name;hint" line per item. A file
    // that is missing (the reader says so) or empty leaves the strip as it was.
    void Load(const QString& fileName);
    void LoadStream(QIODevice& stream);
    // The same lines from memory (a list made at run time); an empty list empties the strip.
    // The current item stays current while its name is among the new items.
    void SetLines(const QStringList& lines);
    // The items of strip list lines: blank lines are skipped, at most MaxItems are kept.
    static QList<TListImgItem> ReadLines(const QStringList& lines);

    // Builds the strip page from the items and shows it; the lines stay in PageLines().
    void Render();
    QStringList PageLines() const { return m_page; }

    int IndexOfName(const QString& name) const;
    void SelectIndex(int index);
    void SelectName(const QString& name);
    void UpdateButtons();
    // A pick: "next", "prev" or an item's name.
    void Select(const QString& command);
    // Left and Right step the selection; other keys do nothing.
    void KeyDown(int key);
    // The pointer entered a link (its text) or left the links (empty).
    void Hover(const QString& link);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setItems(QList<TListImgItem> items);
    // Shows the row again where it is scrolled to; buttons: UpdateButtons as well.
    void refresh(bool buttons);
    void step(int delta);
    void revealSelected();
    void linkClicked(const QString& link, bool& handled);
    void setButton(QPointer<QAbstractButton>& slot, QMetaObject::Connection& connection,
                   QAbstractButton* button, int delta);
    QString itemHtml(const TListImgItem& item) const;
    QString arrowHtml(const QString& link, const QString& active, const QString& disabled,
                      bool atEnd) const;

    TSkHtml* m_html = nullptr;
    QList<TListImgItem> m_items;
    QSet<QString> m_checkedPictures; // pictures looked at, and those that could not be read told
    QString m_selected;
    int m_selectedIndex = 0;
    bool m_hasSelection = false;
    QString m_actionPrefix;
    std::function<void(RHelpAction&)> m_onAction;
    bool m_center = false;
    bool m_scroll = true;
    QPointer<QAbstractButton> m_nextButton;
    QPointer<QAbstractButton> m_prevButton;
    QMetaObject::Connection m_nextConnection;
    QMetaObject::Connection m_prevConnection;
    QString m_nextImage;
    QString m_nextImageDisabled;
    QString m_prevImage;
    QString m_prevImageDisabled;
    QStringList m_page;
};

SK_OBJECT_TYPE(TListImg, "list_img")

// The strip of that name among the screen's "list_img" objects; a miss is reported.
TListImg* GetListImg(TSkStract& stract, const QString& name);

/*
 * Shows the sticker book as a strip of small pictures beside one chosen sticker with its large
 * picture, name, rule and date. The id in m_current decides what is shown: Select changes it, and
 * showCurrent copies it to the controls. Refresh rereads the book, updates strip and count, and
 * ends in showCurrent; it runs when the screen is built and at each show. Controls are looked up
 * by name each time and skipped when the screen lacks them.
 */
#include "uStickers.h"

#include "HtmlViewer.h"
#include "PictureWindow.h"
#include "RulesCommon.h"
#include "TListImg.h"
#include "TSkHtml.h"
#include "controls/TSkImage.h"
#include "controls/skControls.h"
#include "rules/uStickers.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

namespace album = names::stickers;

QStringList StickerStripLines(const TStickerBook& book)
{
    QStringList lines;
    for (const TSticker& sticker : Stickers()) {
        // The line reads small picture, equals sign, large picture, semicolon, name. Only the
        // small picture depends on being earned; the part after the equals sign stays the same, so
        // StickerOfPicture gets the same input for a grey item as for a coloured one.
        lines << StickerPicture(sticker.id, book.earned(sticker.id), true) + u'=' +
                     StickerPicture(sticker.id, true, false) + u';' + sticker.name;
    }
    return lines;
}

TfrmStickers::TfrmStickers(TStickerBook& book, QWidget* owner) : TScreenForm(owner), m_book(book)
{
    setWindowTitle(QStringLiteral("frmStickers"));
    Create({.structFile = QStringLiteral("struct_stickers.txt"),
            .commands = {{QStringLiteral("sticker_pick"),
                          [this](const RCommand& command, RHelpAction&) {
                              // The strip names the item by its picture file.
                              Select(StickerOfPicture(command.ParamText));
                          }},
                         {QStringLiteral("sticker_zoom"),
                          [this](const RCommand&, RHelpAction&) { Zoom(); }}}});
}

void TfrmStickers::ScreenBuilt()
{
    // Kept before Refresh overwrites the caption: once filled in, it has no placeholders left for
    // the next count.
    if (auto* count = Screen()->Find<TSkLabel>(album::Count))
        m_countFormat = count->FullCaption;
    const QStringList earned = m_book.earnedIds();
    // Opens on the first earned sticker, or the first of all when none is earned; the sticker list
    // must not be empty. Chosen before Refresh, which needs an id to show.
    m_current = earned.isEmpty() ? Stickers().first().id : earned.first();
    Refresh();
}

void TfrmStickers::showEvent(QShowEvent* event)
{
    Refresh();
    TSkForm::showEvent(event);
    // Left and Right go through the stickers at once.
    if (TListImg* strip = Screen() ? Screen()->Find<TListImg>(album::Strip) : nullptr) {
        if (strip->Html())
            strip->Html()->Viewer->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmStickers::Refresh()
{
    if (!Screen())
        return;
    // The strip's page is laid out anew only when a sticker was earned since.
    if (TListImg* strip = Screen()->Find<TListImg>(album::Strip)) {
        QStringList lines = StickerStripLines(m_book);
        // Earning a sticker changes its small picture and so its line, which this comparison
        // notices. An empty strip is filled even when the lines are the same.
        if (lines != m_stripLines || strip->Count() == 0) {
            strip->SetLines(lines);
            m_stripLines = std::move(lines);
        }
    }
    if (auto* count = Screen()->Find<TSkLabel>(album::Count))
        count->SetCaption(FillArgs(m_countFormat, {QString::number(m_book.earnedCount()),
                                                   QString::number(Stickers().size())}));
    showCurrent();
}

void TfrmStickers::Select(const QString& id)
{
    if (!FindSticker(id))
        return;
    m_current = id;
    showCurrent();
}

QString TfrmStickers::CurrentPicture() const
{
    return StickerPicture(m_current, m_book.earned(m_current), false);
}

void TfrmStickers::showCurrent()
{
    const TSticker* sticker = FindSticker(m_current);
    if (!Screen() || !sticker)
        return;
    if (TListImg* strip = Screen()->Find<TListImg>(album::Strip)) {
        for (int i = 0; i < strip->Count(); ++i) {
            if (StickerOfPicture(strip->Items().at(i).name) == m_current) {
                // After a click on the strip the item is already selected and is left alone; the
                // call matters when the choice came from code or the strip was refilled.
                if (!strip->HasSelection() || strip->SelectedIndex() != i)
                    strip->SelectIndex(i);
                break;
            }
        }
    }
    if (auto* picture = Screen()->Find<TSkImage>(album::Picture))
        picture->LoadImage(CurrentPicture());
    if (auto* name = Screen()->Find<TSkLabel>(album::Name))
        name->SetCaption(sticker->name);
    if (auto* rule = Screen()->Find<TSkLabel>(album::Rule))
        rule->SetCaption(sticker->rule);
    if (auto* when = Screen()->Find<TSkLabel>(album::When)) {
        // An invalid date stands for a sticker not earned yet.
        const QDate day = m_book.earnedOn(m_current);
        when->SetCaption(day.isValid() ? QStringLiteral("Получена ") +
                                             day.toString(QStringLiteral("dd.MM.yyyy"))
                                       : QStringLiteral("Ещё не получена"));
    }
}

void TfrmStickers::Zoom()
{
    if (FindSticker(m_current))
        ShowPictureWindow(QString(), CurrentPicture());
}

/*
 * Shows a caption that can be cut at a word to fit the width, styled as a link and clicked.
 * FullCaption keeps the whole text while QLabel holds what is shown, so each change of caption,
 * width or font cuts afresh from the whole and a widened label regains its words. ApplyCut decides
 * on the text and showText puts it in place.
 */
#include "TSkLabel.h"

#include "TextUtils.h"
#include "skSkin.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>

namespace {
const QString kEllipsis = QStringLiteral("...");
}

TSkLabel::TSkLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Captions appear literally, so "<b>" in one is not taken for markup.
    setTextFormat(Qt::PlainText);
}

void TSkLabel::SetCaption(const QString& text)
{
    FullCaption = text;
    ApplyCut();
}

void TSkLabel::SetCutLength(bool value)
{
    CutLength = value;
    ApplyCut();
}

// Switching off clears bold, italic and strike-out as well as the underline, whoever set them.
void TSkLabel::SetUrl(bool value)
{
    QFont f = font();
    if (value) {
        f.setUnderline(true);
        setCursor(Qt::PointingHandCursor);
    } else {
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        unsetCursor();
    }
    setFont(f);
    if (value) {
        TSkSkin::SetOwnColor(this, QPalette::WindowText, Qt::blue);
    } else {
        TSkSkin::ClearOwnColor(this, QPalette::WindowText);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, QPalette().color(QPalette::WindowText));
        setPalette(p);
    }
    // Skins can draw links their own way: QLabel[url="true"].
    setProperty("url", value);
    // A style sheet's property selectors are evaluated anew only on polishing, so this must follow
    // setProperty.
    TSkSkin::Repolish(this);
}

void TSkLabel::SetAutoSize(bool value)
{
    AutoSize = value;
    if (AutoSize)
        adjustSize();
}

int TSkLabel::textWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

void TSkLabel::ApplyCut()
{
    if (FullCaption.isEmpty() || !CutLength) {
        showText(FullCaption);
        return;
    }
    const int room = contentsRect().width();
    if (textWidth(FullCaption) <= room) {
        showText(FullCaption);
        return;
    }
    // Drop whole words from the end until the rest and "..." fit.
    QString rest = FullCaption;
    QString word;
    int width = 0;
    // If not even the first word fits, rest ends up empty and "..." stands alone.
    do {
        SplitLast(rest, QStringLiteral(" "), word);
        width = textWidth(rest + kEllipsis);
    } while (width > room && !rest.isEmpty());
    // Narrower than "..." alone: the caption stays as it was.
    if (width <= room)
        showText(rest + kEllipsis);
}

void TSkLabel::showText(const QString& text)
{
    // Also ends a loop: adjustSize below returns through resizeEvent and ApplyCut with the same
    // text.
    if (text == QLabel::text())
        return;
    setText(text);
    // A cut caption is made for the current width, so growing to fit it would undo the cut.
    if (AutoSize && !CutLength)
        adjustSize();
}

void TSkLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ApplyCut();
}

void TSkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The text is often unchanged here, and showText then returns before adjusting the size,
        // hence the separate adjustSize.
        ApplyCut();
        if (AutoSize && !CutLength)
            adjustSize();
    }
}

void TSkLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed)
        event->accept(); // so that the release comes back here
}

void TSkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

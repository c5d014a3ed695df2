/*
 * Draws a push button whose caption can be aligned or wrapped, and fills in its action on a click.
 * A centred, unwrapped caption is left to QPushButton's own painting; otherwise the bevel and the
 * text are drawn separately.
 */
#include "TSkButton.h"

#include "skSkin.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

void SetTransparentLook(QWidget& w, bool value)
{
    w.setProperty("transparent", value);
    w.setAutoFillBackground(!value);
    // Style sheet rules that select on a property are not applied again when it changes, so the
    // widget is repolished.
    TSkSkin::Repolish(&w);
    w.update();
}

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // In a dialog, Enter would otherwise press this button whenever it has the focus.
    setAutoDefault(false);
    SetTransparentLook(*this, true);
}

void TSkButton::ShowOrHide()
{
    setVisible(isHidden());
}

bool TSkButton::MakeClickAction(RHelpAction& action, TSkStract&)
{
    action.Command = Action;
    FillControlPosition(action, this);
    return true;
}

void TSkButton::SetTextAlign(Qt::Alignment alignment)
{
    // Vertical bits are dropped, as paintEvent centres the caption vertically in any case.
    m_align = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TSkButton::SetWordWrap(bool value)
{
    m_wordWrap = value;
    updateGeometry();
    update();
}

void TSkButton::SetTransparent(bool value)
{
    SetTransparentLook(*this, value);
}

void TSkButton::paintEvent(QPaintEvent* event)
{
    if (m_align == Qt::AlignHCenter && !m_wordWrap) {
        QPushButton::paintEvent(event);
        return;
    }
    // The bevel as the style draws it, then the caption where and how it was asked for.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text cleared, the style draws the button without a caption under ours.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    // A little air so that aligned and wrapped captions do not touch the frame.
    QRect area = style()
                     ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                     .adjusted(4, 1, -4, -1);
    // The caption moves with the pressed bevel by the style's own shift.
    if (isDown() || isChecked()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    int flags = int(m_align) | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    p.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

/*
 * Runs a tool button whose checked state is its down state. A glyph strip becomes one icon with a
 * picture per state, and caption and icon together choose the button style. Groups are exclusive
 * QButtonGroup objects owned by the parent widget and found by name, so siblings with the same
 * number share one. A click changes the checked state only inside a group; elsewhere ToggleDown
 * and SetDown change it.
 */
#include "TSkSpeedButton.h"

#include "LoadPicture.h"
#include "TSkButton.h"

#include <QButtonGroup>
#include <QMenu>
#include <QPixmap>

namespace {

QString groupName(int group)
{
    return QStringLiteral("speedButtonGroup%1").arg(group);
}

// Glyph bitmaps draw without their lower-left pixel's colour; a strip of 2 to 4 equal squares
// holds the up, disabled, clicked and down pictures.
QIcon glyphIcon(const QImage& picture, QSize& glyphSize)
{
    const int h = picture.height();
    int count = 1;
    // A 64x16 picture gives four 16x16 parts; 40x16 does not divide evenly and 80x16 would give
    // five, so both stay one glyph.
    if (h > 0 && picture.width() % h == 0 && picture.width() / h >= 2 && picture.width() / h <= 4)
        count = picture.width() / h;
    const int w = picture.width() / count;
    glyphSize = QSize(w, h);
    QIcon icon;
    for (int i = 0; i < count; ++i) {
        QImage part = picture.copy(i * w, 0, w, h);
        // A picture with its own alpha keeps it. Otherwise the key colour is compared without the
        // alpha bits, and matching pixels become fully transparent.
        if (!part.hasAlphaChannel() && h > 0) {
            const QRgb key = part.pixel(0, h - 1);
            part = part.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y) {
                auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
                for (int x = 0; x < w; ++x) {
                    if ((line[x] & RGB_MASK) == (key & RGB_MASK))
                        line[x] = 0;
                }
            }
        }
        const QPixmap pixmap = QPixmap::fromImage(part);
        switch (i) {
        case 0:
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
            break;
        case 1:
            icon.addPixmap(pixmap, QIcon::Disabled, QIcon::Off);
            icon.addPixmap(pixmap, QIcon::Disabled, QIcon::On);
            break;
        default: // the down picture wins over the clicked one
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
            break;
        }
    }
    return icon;
}

} // namespace

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : QToolButton(parent)
{
    // Needed outside groups too, since setChecked does nothing on a button that is not checkable.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    SetTransparentLook(*this, true);
}

bool TSkSpeedButton::MakeClickAction(RHelpAction& action, TSkStract&)
{
    action.Command = Action;
    FillControlPosition(action, this);
    return true;
}

void TSkSpeedButton::ShowOrHide()
{
    // isHidden reads the button's own flag; isVisible would also be false under a hidden parent,
    // and the call would then show instead of hide.
    setVisible(isHidden());
}

void TSkSpeedButton::LoadGlyph(const QString& name)
{
    QSize size;
    setIcon(glyphIcon(LoadPicture(name), size));
    setIconSize(size);
    updateButtonStyle();
}

void TSkSpeedButton::ToggleDown()
{
    if (DownState) {
        setChecked(false);
        DownState = false;
    } else {
        DownState = true;
        setChecked(true);
    }
    UpdateHint();
}

void TSkSpeedButton::UpdateHint()
{
    const QString& hint = isChecked() ? HintDown : HintUp;
    // An empty hint leaves the tool tip that is already set.
    if (!hint.isEmpty())
        setToolTip(hint);
}

void TSkSpeedButton::SetDown(bool value)
{
    setChecked(value);
    DownState = isChecked();
}

void TSkSpeedButton::SetGroup(int group)
{
    if (group == m_group)
        return;
    // The button leaves its old group first; number 0 then means no group at all.
    if (QButtonGroup* old = QToolButton::group())
        old->removeButton(this);
    m_group = group;
    if (group == 0)
        return;
    // A group number is shared by the speed buttons of one parent.
    QObject* owner = parentWidget() ? static_cast<QObject*>(parentWidget()) : this;
    // Only direct children are searched, so group 3 of one panel stays apart from group 3 of a
    // panel nested in it.
    auto* buttons = owner->findChild<QButtonGroup*>(groupName(group), Qt::FindDirectChildrenOnly);
    if (!buttons) {
        buttons = new QButtonGroup(owner);
        buttons->setObjectName(groupName(group));
        buttons->setExclusive(true);
    }
    buttons->addButton(this);
}

void TSkSpeedButton::SetCaption(const QString& text)
{
    setText(text);
    updateButtonStyle();
}

void TSkSpeedButton::SetTransparent(bool value)
{
    SetTransparentLook(*this, value);
}

void TSkSpeedButton::SetDropMenu(QMenu* menu)
{
    setMenu(menu);
    // With a menu, a separate arrow opens it and the button itself still clicks.
    setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TSkSpeedButton::nextCheckState()
{
    // Only a button of a group stays down when clicked; the others just raise their action.
    if (m_group != 0)
        QToolButton::nextCheckState();
}

void TSkSpeedButton::updateButtonStyle()
{
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (text().isEmpty())
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

/*
 * Builds a small modal dialog of fixed size with a spin box for the page number. The children sit
 * at absolute coordinates without a layout, so setMessageFont has to move them itself when the
 * message grows. The dialog only reports accepted or rejected; the number is read from the spin
 * box.
 */
#include "TGoPageForm.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

TGoPageForm::TGoPageForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Перейти на страницу"));
    setModal(true);
    QFont bold(QStringLiteral("Tahoma"), 8);
    bold.setBold(true);
    setFont(bold);
    setFixedSize(231, 138);
    m_message = new QLabel(QStringLiteral("Перейти на страницу"), this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setGeometry(8, 8, 217, 18);
    m_group = new QGroupBox(this);
    m_group->setGeometry(8, 32, 217, 65);
    m_pageNum = new QSpinBox(m_group);
    m_pageNum->setGeometry(72, 21, 81, 27);
    // Page 1 is the only choice until the caller widens the range through PageNum().
    m_pageNum->setRange(1, 1);
    m_pageNum->setValue(1);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setGeometry(40, 104, 75, 25);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setGeometry(120, 104, 75, 25);
    connect(m_ok, &QPushButton::clicked, this, &TGoPageForm::OKBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &TGoPageForm::CancelBtnClick);
    // Centres on the primary screen's free area, not over the owner; without a screen the position
    // is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(), size());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    m_pageNum->setFocus();
}

TGoPageForm::~TGoPageForm() = default;

void TGoPageForm::setMessageFont(const QFont& font)
{
    m_message->setFont(font);
    // A larger font gets the height it needs; the group box moves down with it.
    const int height = std::max(18, QFontMetrics(font).height() + 2);
    // Measured from the label's present height, so repeated calls don't add up: a font 30 pixels
    // high needs 32, which shifts by 14 the first time and by 0 the next.
    const int shift = height - m_message->height();
    if (shift <= 0)
        return;
    m_message->resize(m_message->width(), height);
    // The spin box is a child of the group box and moves along with it.
    for (QWidget* w : {static_cast<QWidget*>(m_group), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_cancel)})
        w->move(w->x(), w->y() + shift);
    // The local height hides the method of that name, hence the explicit this.
    setFixedSize(width(), this->height() + shift);
}

void TGoPageForm::OKBtnClick()
{
    accept();
}

void TGoPageForm::CancelBtnClick()
{
    reject();
}

void TGoPageForm::keyReleaseEvent(QKeyEvent* event)
{
    // Escape ends the dialog just as the cancel button does, and the event goes no further.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

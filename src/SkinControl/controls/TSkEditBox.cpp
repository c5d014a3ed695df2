#include "TSkEditBox.h"

#include <QKeyEvent>

namespace {

// Keys that type a character: digits pass, every other character (Backspace, Ctrl+V and the
// like included) is dropped. Keys that type nothing (Delete, arrows) pass.
bool typesNonDigit(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace)
        return true;
    if (event.key() == Qt::Key_Delete) // some platforms give it the text DEL
        return false;
    const QString text = event.text();
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    }
    return false;
}

} // namespace

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TSkEditBox::SetMinLink(TSkEditBox* box)
{
    MinLink = box && box->OnlyNumber ? box : nullptr;
}

int TSkEditBox::GetNumber() const
{
    if (!OnlyNumber || text().isEmpty())
        return 0;
    bool ok = false;
    const int n = text().toInt(&ok);
    return ok ? n : 0;
}

void TSkEditBox::SetNumber(int n)
{
    if (!OnlyNumber)
        return;
    setText(QString::number(n));
    PassMinimum();
}

void TSkEditBox::SetMinimum(int n)
{
    Minimum = n;
    if (GetNumber() < n)
        SetNumber(n);
}

void TSkEditBox::PassMinimum()
{
    if (MinLink)
        MinLink->SetMinimum(GetNumber());
}

void TSkEditBox::keyPressEvent(QKeyEvent* event)
{
    if (OnlyNumber && typesNonDigit(*event)) {
        // Enter and Esc still reach the window (its hot keys, closing a dialog).
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Escape)
            event->ignore();
        else
            event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSkEditBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (OnlyNumber) {
        if (GetNumber() < Minimum)
            SetNumber(Minimum);
        else
            PassMinimum();
    }
    Q_EMIT keyReleased(event->key(), event->modifiers());
}

/*
 * Lets the radio button take focus by Tab and click, and makes it transparent.
 */
#include "TSkRadioButton.h"

#include "TSkButton.h"

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    SetTransparentLook(*this, true);
}

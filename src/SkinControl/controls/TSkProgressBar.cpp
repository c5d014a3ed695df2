/*
 * Starts the bar at 0 of 100, without text.
 */
#include "TSkProgressBar.h"

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

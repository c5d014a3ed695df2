/*
 * Holds the extent, minimum and visible part of a page and works out the toolkit's range again
 * each time one changes.
 */
#include "HtmlScrollBar.h"

#include <QStyle>

THtmlScrollBar::THtmlScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setRange(0, 0);
}

void THtmlScrollBar::SetMax(int value)
{
    m_max = value;
    apply();
}

void THtmlScrollBar::SetMin(int value)
{
    m_min = value;
    apply();
}

void THtmlScrollBar::SetPageSize(int value)
{
    m_pageSize = std::max(1, value);
    apply();
}

void THtmlScrollBar::SetPosition(int value)
{
    setValue(value);
}

void THtmlScrollBar::apply()
{
    setPageStep(m_pageSize);
    // Max 1000 with PageSize 300 ends at 700; a page shorter than the view leaves nothing to
    // scroll.
    setRange(m_min, std::max(m_min, m_max - m_pageSize));
}

int THtmlScrollBar::thickness() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

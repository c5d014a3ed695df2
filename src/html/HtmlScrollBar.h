#pragma once

#include <QScrollBar>

// The panel's skinned scroll bar. It takes the viewer's state in the viewer's terms: Max is
// the extent of the page and PageSize the visible part, so positions run from Min to
// Max - PageSize. The skin styles it as QScrollBar[theme="..."].
class THtmlScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit THtmlScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Max() const { return m_max; }
    int Min() const { return m_min; }
    int PageSize() const { return m_pageSize; }
    int Position() const { return value(); }
    int LargeChange() const { return m_largeChange; }

    void SetMax(int value);
    void SetMin(int value);
    void SetPageSize(int value);
    void SetPosition(int value);
    void SetSmallChange(int value) { setSingleStep(std::max(1, value)); }
    void SetLargeChange(int value) { m_largeChange = std::max(1, value); }

    // Width of a vertical bar, height of a horizontal one.
    int thickness() const;

private:
    void apply();

    int m_max = 0;
    int m_min = 0;
    int m_pageSize = 1;
    int m_largeChange = 1;
};

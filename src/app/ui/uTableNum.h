#pragma once

#include "uListRect.h"

#include <QWidget>
#include <functional>

// The table of the numbers 1 to 100 of exercise 3: ten rows of ten cells, green when found,
// red when wrong. Entry n of Cells is the cell of number n; entry 0 is a placeholder.
class TTableNum : public QWidget
{
    Q_OBJECT
public:
    enum
    {
        FoundState = 1,
        WrongState = 2
    };

    explicit TTableNum(QWidget* owner = nullptr);

    // Asked when a cell is clicked; may change the state it is given.
    std::function<void(int cell, int& state)> OnCellClick;
    int CellWidth = 35;
    int CellHeight = 35;
    TListArea Cells;

    void Reset();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#pragma once

#include "uListRect.h"

#include <QWidget>
#include <functional>

// The table of the numbers 1 to 100 of exercise 3: ten rows of ten cells, green with a tick when
// found, red with a cross when wrong. Entry n of Cells is the cell of number n; entry 0 is a
// placeholder. The keyboard plays it too: arrows or typed digits move the cursor cell, Enter or
// Space clicks it.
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
    // 35 pixels, or a tenth of the room the structure file gives the table when that is more.
    int CellWidth = 35;
    int CellHeight = 35;
    TListArea Cells;

    void Reset();
    // The cell the keyboard acts on, 1 to 100.
    int CurrentCell() const { return m_current; }
    void SetCurrentCell(int number);
    // What a click on the cell does: the handler decides, a changed state is shown.
    void ClickCell(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_current = 1;
    QString m_typed; // digits typed since the last click
};

#pragma once

#include "uListRect.h"

#include <QWidget>
#include <functional>

// The table of the numbers 1 to 100 of exercise 3: ten rows of ten cells, green with a tick when
// found, red with a cross when wrong. Entry n of Cells is the cell of number n; entry 0 is a
// placeholder. The keyboard plays it too: arrows or a typed number move the cursor cell, Enter or
// Space clicks it. A missed cell (shown when a game is over) tells how it is made when pointed at.
class TTableNum : public QWidget
{
    Q_OBJECT
public:
    enum
    {
        FoundState = 1,
        WrongState = 2,
        MissedState = 3
    };

    explicit TTableNum(QWidget* owner = nullptr);

    // Asked when a cell is clicked; may change the state it is given.
    std::function<void(int cell, int& state)> OnCellClick;
    // The typed text changed: what is typed so far and the cell it chooses (0: none).
    std::function<void(const QString& typed, int chosen)> OnTyped;
    // The cell pointed at with the mouse or the keyboard's cursor (0: none).
    std::function<void(int cell)> OnPoint;
    // The tooltip of a cell; empty for none.
    std::function<QString(int cell)> CellHint;
    // 35 pixels, or a tenth of the room the structure file gives the table when that is more.
    int CellWidth = 35;
    int CellHeight = 35;
    TListArea Cells;

    void Reset();
    // The cell the keyboard acts on, 1 to 100.
    int CurrentCell() const { return m_current; }
    void SetCurrentCell(int number);
    // What the child has typed to choose a cell, and the cell it chooses: 0 while it names none
    // (letters, 0, past 100), and then Enter marks nothing.
    QString Typed() const { return m_typed; }
    int Chosen() const;
    // The cell last pointed at (0: none).
    int Pointed() const { return m_pointed; }
    // What a click on the cell does: the handler decides, a changed state is shown.
    void ClickCell(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setTyped(const QString& typed);
    void point(int cell);

    int m_current = 1;
    int m_pointed = 0;
    QString m_typed; // keys typed since the last click
};

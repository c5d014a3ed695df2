#include "uTableNum.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

TTableNum::TTableNum(QWidget* owner) : QWidget(owner)
{
    resize(200, 200); // the first paint gives the table its own size
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    const TRect none{-1, -1, -1, -1};
    Cells.Add(none, 0, -1, QString(), 0);
    for (int n = 1; n <= 100; ++n)
        Cells.Add(none, 0, -1, QString::number(n), 0);
}

void TTableNum::Reset()
{
    for (int i = 0; i < Cells.Count(); ++i)
        Cells.Get(i).Value = 0;
    update();
}

void TTableNum::paintEvent(QPaintEvent*)
{
    const QSize size(10 * CellWidth, 10 * CellHeight);
    QPixmap bitmap(size);
    bitmap.fill(Qt::white);
    {
        QPainter p(&bitmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(10);
        font.setBold(true);
        p.setFont(font);
        int n = 1;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column, ++n) {
                const int x = column * CellWidth;
                const int y = row * CellHeight;
                // Neighbouring frames share their border line.
                const TRect frame{x, y, x + CellWidth + 1, y + CellHeight + 1};
                const QRect box(QPoint(frame.Left, frame.Top),
                                QPoint(frame.Right - 1, frame.Bottom - 1));
                TData& cell = Cells.Get(n);
                QColor text = Qt::black;
                if (cell.Value == FoundState || cell.Value == WrongState) {
                    p.fillRect(box.adjusted(1, 1, -1, -1),
                               cell.Value == FoundState ? QColor(0, 128, 0) : QColor(255, 0, 0));
                    text = Qt::white;
                }
                p.setPen(Qt::black);
                p.drawRect(box.adjusted(0, 0, -1, -1));
                p.setPen(text);
                p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, cell.Text);
                cell.Rect = frame;
            }
        }
    }
    QPainter(this).drawPixmap(0, 0, bitmap);
    if (this->size() != size)
        resize(size);
}

void TTableNum::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int n = Cells.HitTest(at.x(), at.y());
    if (n < 0)
        return;
    int state = Cells.Get(n).Value;
    if (OnCellClick)
        OnCellClick(n, state);
    // The handler may have started a new game or shown a message; look the cell up again.
    if (n < Cells.Count() && state != Cells.Get(n).Value) {
        Cells.Get(n).Value = state;
        update();
    }
}

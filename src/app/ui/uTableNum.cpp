/*
 * Draws a ten by ten number table and turns mouse, arrow keys and typed digits into clicks on its
 * cells. Input ends in ClickCell, which lets OnCellClick decide the new state and then repaints.
 * The keyboard cursor m_current, the typed text m_typed and the last reported cell m_pointed are
 * separate: setTyped moves the cursor when the text names a cell, and point reports changes to
 * OnPoint. Painting also stores each cell's rectangle, which the mouse and tooltip handlers need
 * for their hit tests.
 */
#include "uTableNum.h"

#include "skSkin.h"
#include "uAccessible.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int MinCell = 35;
constexpr int MaxTyped = 4; // room to show a mistyped number, never a long string

// The number typed text names, 0 when it names no cell.
int CellOf(const QString& typed)
{
    bool ok = false;
    const int n = typed.toInt(&ok);
    // toInt would also take a sign or surrounding spaces, so anything but the digits 0 to 9 is
    // refused here. "007" gives 7, while "+5", "0", "101" and empty text give 0.
    for (const QChar c : typed) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return ok && n >= 1 && n <= 100 ? n : 0;
}

// A missed number's own mark: a ring, not a tick or a cross.
void DrawRing(QPainter& p, const QRect& box)
{
    // A 35 pixel cell has a box 36 wide, so the ring is 9 across with a pen of 2, set 3 pixels in
    // from the top and right edges. The painter comes with no brush, which leaves the middle open.
    const int s = std::max(6, box.width() / 4);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, std::max(2, s / 4)));
    p.drawEllipse(QRect(box.right() - s - 3, box.top() + 3, s, s));
    p.restore();
}

// A tick or a cross in the cell's top right corner, so a found or wrong number is told by its
// mark as well as by its colour.
void DrawMark(QPainter& p, const QRect& box, bool found)
{
    const int s = std::max(6, box.width() / 4);
    const QRect mark(box.right() - s - 3, box.top() + 3, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, std::max(2, s / 4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (found) {
        // The tick runs from the left edge, a little below the middle, down to the bottom at two
        // fifths of the width, then up to the top right corner.
        const QPointF points[] = {{mark.left() + 0.0, mark.top() + s * 0.55},
                                  {mark.left() + s * 0.4, mark.bottom() + 0.0},
                                  {mark.right() + 0.0, mark.top() + 0.0}};
        p.drawPolyline(points, 3);
    } else {
        p.drawLine(mark.topLeft(), mark.bottomRight());
        p.drawLine(mark.topRight(), mark.bottomLeft());
    }
    p.restore();
}

} // namespace

TTableNum::TTableNum(QWidget* owner) : QWidget(owner)
{
    resize(200, 200); // the first paint gives the table its own size
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and pointing at a cell would
    // go unreported.
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    const TRect none{-1, -1, -1, -1};
    // Entry 0 only fills the place, so that number n sits at index n. The rectangles are dummies
    // until the first paint.
    Cells.Add(none, 0, -1, QString(), 0);
    for (int n = 1; n <= 100; ++n)
        Cells.Add(none, 0, -1, QString::number(n), 0);
}

void TTableNum::Reset()
{
    for (int i = 0; i < Cells.Count(); ++i)
        Cells.Get(i).Value = 0;
    // Goes through setTyped so that OnTyped hears of the cleared text. The cursor stays where it
    // was.
    setTyped({});
    update();
    for (int n = 1; n < Cells.Count(); ++n)
        TableCellChanged(this, n);
}

void TTableNum::SetCurrentCell(int number)
{
    m_current = std::clamp(number, 1, 100);
    // Without focus the cursor is not drawn, so moving it is not reported as pointing.
    if (hasFocus())
        point(m_current);
    update();
    TableCursorMoved(this);
}

int TTableNum::Chosen() const
{
    // Can differ from the cursor: after typing "500" the cursor still stands on 50, where "50" had
    // put it, but the result is 0.
    return m_typed.isEmpty() ? m_current : CellOf(m_typed);
}

void TTableNum::setTyped(const QString& typed)
{
    if (typed == m_typed)
        return;
    m_typed = typed;
    // Typing "1", "10", "100" walks the cursor along to 100; a fourth digit names no cell and
    // leaves it there.
    if (const int cell = CellOf(m_typed); cell && cell != m_current) {
        m_current = cell;
        TableCursorMoved(this);
    }
    update();
    if (OnTyped)
        OnTyped(m_typed, m_typed.isEmpty() ? 0 : CellOf(m_typed));
    // Evaluated afresh, since the OnTyped handler may have called Reset and emptied the text.
    if (!m_typed.isEmpty() && CellOf(m_typed))
        point(m_current);
}

void TTableNum::point(int cell)
{
    if (cell == m_pointed)
        return;
    // Stored before the call, so a handler that asks Pointed() gets the new cell.
    m_pointed = cell;
    if (OnPoint)
        OnPoint(cell);
}

void TTableNum::ClickCell(int number)
{
    if (number < 1 || number >= Cells.Count())
        return;
    // The handler works on a copy; the cell itself changes only below, and only when the two
    // differ.
    int state = Cells.Get(number).Value;
    if (OnCellClick)
        OnCellClick(number, state);
    // The handler may have started a new game or shown a message; look the cell up again.
    if (number < Cells.Count() && state != Cells.Get(number).Value) {
        Cells.Get(number).Value = state;
        update();
        TableCellChanged(this, number);
    }
}

void TTableNum::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A tenth of the shorter side, but at least MinCell: 420 by 500 gives 42, and 200 by 200 gives
    // 35.
    const int cell = std::max(MinCell, std::min(width(), height()) / 10);
    CellWidth = cell;
    CellHeight = cell;
}

void TTableNum::paintEvent(QPaintEvent*)
{
    const QSize size(10 * CellWidth, 10 * CellHeight);
    QPixmap bitmap(size * devicePixelRatioF());
    bitmap.setDevicePixelRatio(devicePixelRatioF());
    bitmap.fill(Qt::white);
    {
        // The enclosing block ends this painter before the finished pixmap is drawn onto the
        // widget.
        QPainter p(&bitmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        QFont font(QStringLiteral("Tahoma"));
        // Big enough for a child to read, "100" still fits its cell.
        font.setPixelSize(std::max(13, CellHeight * 2 / 5));
        font.setBold(true);
        p.setFont(font);
        // High contrast: white on darker fills, a dark cursor frame.
        const bool strong = TSkSkin::Contrast();
        int n = 1;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column, ++n) {
                const int x = column * CellWidth;
                const int y = row * CellHeight;
                // Neighbouring frames share their border line.
                const TRect frame{x, y, x + CellWidth + 1, y + CellHeight + 1};
                // The frame's right and bottom lie one past the cell, while QRect takes its second
                // corner as included, hence the minus one. With 35 pixel cells the first box spans
                // 0 to 35 and the next starts at 35.
                const QRect box(QPoint(frame.Left, frame.Top),
                                QPoint(frame.Right - 1, frame.Bottom - 1));
                TData& cell = Cells.Get(n);
                QColor text = Qt::black;
                if (cell.Value == FoundState || cell.Value == WrongState) {
                    p.fillRect(box.adjusted(1, 1, -1, -1),
                               cell.Value == FoundState
                                   ? (strong ? QColor(0, 100, 0) : QColor(0, 128, 0))
                                   : (strong ? QColor(176, 0, 0) : QColor(255, 0, 0)));
                    text = Qt::white;
                    DrawMark(p, box, cell.Value == FoundState);
                } else if (cell.Value == MissedState) {
                    p.fillRect(box.adjusted(1, 1, -1, -1), QColor(0x15, 0x65, 0xC0));
                    text = Qt::white;
                    DrawRing(p, box);
                }
                p.setPen(Qt::black);
                p.drawRect(box.adjusted(0, 0, -1, -1));
                p.setPen(text);
                p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, cell.Text);
                // HitTest depends on this: clicks, pointing and tooltips find a cell by the
                // rectangle stored at the last paint.
                cell.Rect = frame;
            }
        }
        // While the typed text names no cell, no cell is chosen.
        if (hasFocus() && Chosen() > 0) {
            // Numbers start at 1 and rows at 0: cell 47 is row 4, column 6. Drawn after all the
            // cells, so no neighbour's fill covers the frame.
            const int row = (m_current - 1) / 10, column = (m_current - 1) % 10;
            p.setPen(QPen(strong ? QColor(0x00, 0x33, 0xCC) : QColor(0xF4, 0xA2, 0x61), 4));
            p.drawRect(
                QRect(column * CellWidth + 2, row * CellHeight + 2, CellWidth - 3, CellHeight - 3));
        }
    }
    QPainter(this).drawPixmap(0, 0, bitmap);
    // Shrinks or grows the widget to exactly ten cells. The resize that follows computes the same
    // cell size, 350 / 10 = 35 for instance, so painting does not keep resizing it.
    if (this->size() != size)
        resize(size);
}

void TTableNum::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int n = Cells.HitTest(at.x(), at.y());
    if (n < 0)
        return;
    ClickCell(n);
}

void TTableNum::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // 0 means no move, and the range check at the end also drops steps off the table: Up from 7
    // gives -3 and Down from 95 gives 105. Right from 10 goes on to 11, in the next row.
    int moveTo = 0;
    switch (key) {
    case Qt::Key_Left:
        moveTo = m_current - 1;
        break;
    case Qt::Key_Right:
        moveTo = m_current + 1;
        break;
    case Qt::Key_Up:
        moveTo = m_current - 10;
        break;
    case Qt::Key_Down:
        moveTo = m_current + 10;
        break;
    case Qt::Key_Home:
        moveTo = 1;
        break;
    case Qt::Key_End:
        moveTo = 100;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // Read before the text is cleared. With "500" typed this is 0 and nothing is clicked;
        // afterwards Chosen would return the cursor's cell, 50, and click that.
        const int chosen = Chosen();
        setTyped({});
        if (chosen > 0)
            ClickCell(chosen);
        return;
    }
    case Qt::Key_Backspace:
        // With nothing typed this chops 0 characters, and setTyped returns at once.
        setTyped(m_typed.chopped(std::min<qsizetype>(1, m_typed.size())));
        return;
    default: {
        // Typing a number walks the cursor to it; a letter or a number past 100 chooses
        // nothing, and is shown so that the child sees why.
        const QString text = event->text();
        const bool printable = text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
        // Ctrl and Alt combinations go on to QWidget, so they are not taken for typed text. A
        // printable key is used up even when the text is already full.
        if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (m_typed.size() < MaxTyped)
                setTyped(m_typed + text);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    }
    // An arrow drops the typed text but starts from the cell it led to: "23" and then Right ends
    // on 24.
    setTyped({});
    if (moveTo >= 1 && moveTo <= 100)
        SetCurrentCell(moveTo);
}

void TTableNum::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The keyboard's cursor becomes the cell pointed at, as if the mouse were on it.
    point(m_current);
    update();
    TableCursorMoved(this);
}

void TTableNum::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A half-typed number is dropped, so it cannot join digits typed after the focus returns.
    setTyped({});
    update();
}

void TTableNum::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int n = Cells.HitTest(at.x(), at.y());
    // A miss and the placeholder entry both count as no cell.
    point(n > 0 ? n : 0);
    QWidget::mouseMoveEvent(event);
}

void TTableNum::leaveEvent(QEvent* event)
{
    // When the mouse leaves, pointing falls back to the keyboard's cursor if the table has the
    // focus.
    point(hasFocus() ? m_current : 0);
    QWidget::leaveEvent(event);
}

bool TTableNum::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int n = Cells.HitTest(help->pos().x(), help->pos().y());
        const QString hint = n > 0 && CellHint ? CellHint(n) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        // Handled even when there is no hint, so QWidget's own tooltip handling does not run.
        return true;
    }
    return QWidget::event(event);
}

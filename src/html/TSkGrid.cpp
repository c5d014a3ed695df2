#include "TSkGrid.h"

#include "HtmlViewer.h"
#include "PrintPreview.h"
#include "skMessage.h"
#include "skUseStract.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>

namespace {

constexpr int DefaultColWidth = 64;
constexpr int DefaultRowHeight = 24;
// How near a border the mouse must be to resize a column or row.
constexpr int BorderGrip = 3;

// Every cell goes through the grid's own drawing.
class TGridDelegate : public QStyledItemDelegate
{
public:
    explicit TGridDelegate(TSkGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        m_grid->DrawCell(*painter, index.column(), index.row(), option.rect);
    }

private:
    TSkGrid* m_grid;
};

QString HexColour(const QColor& colour)
{
    return QString::asprintf("%02X%02X%02X", colour.red(), colour.green(), colour.blue());
}

QString BgColour(const QColor& colour)
{
    return colour.isValid() ? QStringLiteral(" bgcolor=\"#") + HexColour(colour) + QLatin1Char('"')
                            : QString();
}

// Plain cell text in a page: markup characters escaped, line breaks kept.
QString PageText(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return escaped;
}

int PointSize(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

} // namespace

TSkGrid::TSkGrid(QWidget* owner) : QTableWidget(owner), m_preview(PrintPreview)
{
    // The fixed cells are cells of the table: the views' own headers are not used.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Resizing rows and columns is the only thing the user does to the grid: no editing, no
    // selection, and no lines between the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setWordWrap(true);
    setItemDelegate(new TGridDelegate(this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_fixedFont = font();
    m_cellFont = font();
    fitRowHeight();
}

TSkGrid::~TSkGrid() = default;

void TSkGrid::SetRowCount(int count)
{
    setRowCount(std::max(count, 0));
}

void TSkGrid::SetColCount(int count)
{
    setColumnCount(std::max(count, 0));
    if (m_firstColWidth != 0 && columnCount() > 0)
        setColumnWidth(0, m_firstColWidth);
}

void TSkGrid::SetFixedRows(int count)
{
    m_fixedRows = std::max(count, 0);
    viewport()->update();
}

void TSkGrid::SetFixedCols(int count)
{
    m_fixedCols = std::max(count, 0);
    viewport()->update();
}

QString TSkGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TSkGrid::SetCell(int column, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    setItem(row, column, cell);
}

void TSkGrid::SetFirstColWidth(int width)
{
    m_firstColWidth = width;
    if (columnCount() > 0)
        setColumnWidth(0, std::max(width, 0));
}

void TSkGrid::SetCellWidth(int width)
{
    // The default width applies to every column, as a string grid's does.
    const int size = std::max(width, 1);
    horizontalHeader()->setDefaultSectionSize(size);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, size);
    if (m_firstColWidth != 0 && columnCount() > 0)
        setColumnWidth(0, m_firstColWidth);
}

void TSkGrid::SetFixedFont(const QFont& font, const QColor& textColour)
{
    m_fixedFont = font;
    m_fixedTextColour = textColour;
    fitRowHeight();
    viewport()->update();
}

void TSkGrid::SetCellFont(const QFont& font, const QColor& textColour)
{
    m_cellFont = font;
    m_cellTextColour = textColour;
    fitRowHeight();
    viewport()->update();
}

void TSkGrid::SetOddColor(const QColor& colour)
{
    m_oddColor = colour;
    viewport()->update();
}

void TSkGrid::SetEvenColor(const QColor& colour)
{
    m_evenColor = colour;
    viewport()->update();
}

void TSkGrid::SetFixedColor(const QColor& colour)
{
    m_fixedColor = colour;
    viewport()->update();
}

void TSkGrid::SetAlternateByRows(bool byRows)
{
    m_alternateByRows = byRows;
    viewport()->update();
}

void TSkGrid::SetOwnDrawing(bool on)
{
    m_ownDrawing = on;
    viewport()->update();
}

bool TSkGrid::IsFixed(int column, int row) const
{
    return row < m_fixedRows || column < m_fixedCols;
}

void TSkGrid::DrawCell(QPainter& painter, int column, int row, const QRect& rect) const
{
    const bool fixed = IsFixed(column, row);
    QColor fill;
    QColor text;
    QFont font = this->font();
    if (m_ownDrawing) {
        const int index = m_alternateByRows ? row : column;
        fill = fixed ? m_fixedColor : (index % 2 == 0 ? m_evenColor : m_oddColor);
        font = fixed ? m_fixedFont : m_cellFont;
        text = fixed ? m_fixedTextColour : m_cellTextColour;
    }
    // A colour not given keeps the look the grid has without its own drawing.
    if (!fill.isValid())
        fill = palette().color(fixed ? QPalette::Button : QPalette::Base);
    if (!text.isValid())
        text = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, fill);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(rect.adjusted(3, 1, 0, 0),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), Cell(column, row));
    painter.restore();
}

QStringList TSkGrid::PrintLines() const
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows > MaxPrintSize || columns > MaxPrintSize)
        return {};
    // Groups of data columns, each printed after column 0; a grid of column 0 alone prints it.
    QList<std::pair<int, int>> groups;
    if (columns == 1)
        groups.append({1, 0});
    const int size = m_printColumns > 0 ? m_printColumns : std::max(columns - 1, 1);
    for (int first = 1; first < columns; first += size)
        groups.append({first, std::min(first + size, columns) - 1});

    QStringList lines;
    for (const auto& [first, last] : groups) {
        lines << QStringLiteral("<table width=100% border=\"1\" cellpadding=\"2\" "
                                "cellspacing=\"0\">");
        for (int r = 0; r < rows; ++r) {
            lines << QStringLiteral("  <tr>");
            QList<int> cells{0};
            for (int c = first; c <= last; ++c)
                cells << c;
            for (const int c : cells) {
                QColor colour;
                if (c == 0 || r == 0)
                    colour = m_fixedColor;
                else
                    colour = (m_alternateByRows ? r : c) % 2 == 0 ? m_evenColor : m_oddColor;
                const QString text = Cell(c, r);
                lines << QStringLiteral("     <td") + BgColour(colour) + QLatin1Char('>');
                lines << (text.isEmpty() ? QStringLiteral("&nbsp;") : PageText(text));
                lines << QStringLiteral("      </td>");
            }
            lines << QStringLiteral("  </tr>");
        }
        lines << QStringLiteral("</table><p>");
    }
    OpenHtmlPage(lines, QString());
    CloseHtmlPage(lines);
    return lines;
}

bool TSkGrid::PrintGrid()
{
    if (rowCount() > MaxPrintSize || columnCount() > MaxPrintSize) {
        ShowMessageBox(QStringLiteral("Слишком большая таблица"));
        return false;
    }
    const QStringList lines = PrintLines();
    auto viewer = std::make_unique<THtmlViewer>(parentWidget());
    viewer->hide();
    viewer->setDefFontName(m_cellFont.family());
    viewer->setDefFontSize(PointSize(m_cellFont));
    const QByteArray page = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    viewer->loadFromBuffer(page);
    return m_preview ? m_preview(window(), *viewer) : false;
}

void TSkGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    viewport()->update();
}

void TSkGrid::fitRowHeight()
{
    const int line =
        std::max(QFontMetrics(m_fixedFont).height(), QFontMetrics(m_cellFont).height());
    const int height = std::max(DefaultRowHeight, line + 4);
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

void TSkGrid::FitRowHeights()
{
    const int least = verticalHeader()->defaultSectionSize();
    for (int r = 0; r < rowCount(); ++r) {
        int height = least;
        for (int c = 0; c < columnCount(); ++c) {
            const QFontMetrics metrics(m_ownDrawing && !IsFixed(c, r) ? m_cellFont
                                       : m_ownDrawing                 ? m_fixedFont
                                                                      : font());
            const QRect text =
                metrics.boundingRect(QRect(0, 0, std::max(columnWidth(c) - 3, 1), 0),
                                     int(Qt::AlignLeft | Qt::TextWordWrap), Cell(c, r));
            height = std::max(height, text.height() + 2);
        }
        setRowHeight(r, height);
    }
}

int TSkGrid::borderColumn(const QPoint& pos) const
{
    const int row = rowAt(pos.y());
    if (row < 0 || row >= m_fixedRows)
        return -1;
    for (int c = columnAt(pos.x()) - 1; c <= columnAt(pos.x()); ++c) {
        if (c < 0)
            continue;
        const int right = columnViewportPosition(c) + columnWidth(c);
        if (std::abs(pos.x() - right) <= BorderGrip)
            return c;
    }
    return -1;
}

int TSkGrid::borderRow(const QPoint& pos) const
{
    const int column = columnAt(pos.x());
    if (column < 0 || column >= m_fixedCols)
        return -1;
    for (int r = rowAt(pos.y()) - 1; r <= rowAt(pos.y()); ++r) {
        if (r < 0)
            continue;
        const int bottom = rowViewportPosition(r) + rowHeight(r);
        if (std::abs(pos.y() - bottom) <= BorderGrip)
            return r;
    }
    return -1;
}

// The fixed cells' borders resize their columns and rows, as a string grid's do.
bool TSkGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint pos = mouse->position().toPoint();
        m_resizeColumn = borderColumn(pos);
        m_resizeRow = m_resizeColumn < 0 ? borderRow(pos) : -1;
        if (m_resizeColumn < 0 && m_resizeRow < 0)
            break;
        m_pressPos = pos;
        m_resizeStart = m_resizeColumn >= 0 ? columnWidth(m_resizeColumn) : rowHeight(m_resizeRow);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (m_resizeColumn >= 0) {
            setColumnWidth(m_resizeColumn, std::max(1, m_resizeStart + pos.x() - m_pressPos.x()));
            return true;
        }
        if (m_resizeRow >= 0) {
            setRowHeight(m_resizeRow, std::max(1, m_resizeStart + pos.y() - m_pressPos.y()));
            return true;
        }
        if (borderColumn(pos) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (borderRow(pos) >= 0)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_resizeColumn >= 0 || m_resizeRow >= 0) {
            m_resizeColumn = -1;
            m_resizeRow = -1;
            return true;
        }
        break;
    default:
        break;
    }
    return QTableWidget::viewportEvent(event);
}

TSkGrid* GetGrid(TSkStract& stract, const QString& name)
{
    return qobject_cast<TSkGrid*>(stract.GetComponent(name, QStringLiteral("grid")));
}

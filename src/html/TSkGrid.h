#pragma once

#include "skTypeName.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QPainter;
class THtmlViewer;
class TSkStract;

// The "grid" object: a string grid with fixed cells, its own fonts and alternating colours,
// and a printout as an HTML page in the print preview.
// Cells are addressed as the string grid does, column first, both from 0. The first
// FixedRows() rows and FixedCols() columns are fixed cells.
class TSkGrid : public QTableWidget
{
    Q_OBJECT

public:
    // Larger grids are not printed.
    static constexpr int MaxPrintSize = 500;

    explicit TSkGrid(QWidget* owner = nullptr);
    ~TSkGrid() override;

    int RowCount() const { return rowCount(); }
    int ColCount() const { return columnCount(); }
    void SetRowCount(int count);
    void SetColCount(int count);
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void SetFixedRows(int count);
    void SetFixedCols(int count);
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

    int FirstColWidth() const { return m_firstColWidth; }
    void SetFirstColWidth(int width);
    void SetCellWidth(int width);
    int PrintColumns() const { return m_printColumns; }
    void SetPrintColumns(int columns) { m_printColumns = columns; }

    // A font with the colour of its text (invalid: the palette's).
    const QFont& FixedFont() const { return m_fixedFont; }
    void SetFixedFont(const QFont& font, const QColor& textColour = {});
    const QFont& CellFont() const { return m_cellFont; }
    void SetCellFont(const QFont& font, const QColor& textColour = {});

    // Invalid colours are the "not given" of the keys.
    QColor OddColor() const { return m_oddColor; }
    void SetOddColor(const QColor& colour);
    QColor EvenColor() const { return m_evenColor; }
    void SetEvenColor(const QColor& colour);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor& colour);
    bool AlternateByRows() const { return m_alternateByRows; }
    void SetAlternateByRows(bool byRows);

    // Rows grow to show their word-wrapped cells whole at the present column widths; they
    // never shrink below the default height.
    void FitRowHeights();

    bool OwnDrawing() const { return m_ownDrawing; }
    void SetOwnDrawing(bool on);
    bool IsFixed(int column, int row) const;
    void DrawCell(QPainter& painter, int column, int row, const QRect& rect) const;

    // The page PrintGrid shows, one entry per line; empty when the grid is too large.
    QStringList PrintLines() const;
    // The page in the preview over a hidden viewer. False when nothing was shown: the grid is
    // too large (with the message) or the preview did not open.
    bool PrintGrid();
    // Where PrintGrid sends its viewer; the print preview unless a test records it.
    using PreviewEntry = std::function<bool(QWidget* owner, THtmlViewer& viewer)>;
    void SetPreviewEntry(PreviewEntry entry) { m_preview = std::move(entry); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitRowHeight();
    // The column or row whose trailing border lies under pos, for resizing with the mouse.
    int borderColumn(const QPoint& pos) const;
    int borderRow(const QPoint& pos) const;

    int m_firstColWidth = 0;
    int m_printColumns = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QFont m_fixedFont;
    QFont m_cellFont;
    QColor m_fixedTextColour;
    QColor m_cellTextColour;
    QColor m_oddColor;
    QColor m_evenColor;
    QColor m_fixedColor;
    bool m_alternateByRows = true;
    bool m_ownDrawing = false;
    PreviewEntry m_preview;
    // Resizing by the mouse: the section dragged, its start size and the press position.
    int m_resizeColumn = -1;
    int m_resizeRow = -1;
    int m_resizeStart = 0;
    QPoint m_pressPos;
};

SK_OBJECT_TYPE(TSkGrid, "grid")

// The grid of that name among the screen's "grid" objects; a miss is reported by the builder.
TSkGrid* GetGrid(TSkStract& stract, const QString& name);

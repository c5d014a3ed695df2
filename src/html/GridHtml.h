#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// A table written as HTML text: from a table file, from sizes and colours of a structure file,
// or from rows of cells that program code fills. Cell texts go into the page unchanged, so they
// may carry markup; code that puts plain text into cells passes it through EscapeCell.
//
// From program code:
//   TGridHtml table;
//   table.SetRows({{"1", "2"}, {"3", "4"}});   // sizes from the rows, short rows padded
//   table.SetColWidth(40);
//   const QStringList lines = table.BuildHtml(); // "<table …>", rows, "</table>"
// and wrap the lines in a page (OpenHtmlPage / CloseHtmlPage) or hand them to a panel.
class TGridHtml
{
public:
    // The sizes are kept within these, whatever a file or a key asks: the page is shown in a
    // viewer that lays out every cell.
    static constexpr int MaxRowCount = 500;
    static constexpr int MaxColCount = 100;

    TGridHtml();

    // 0 = "100%", negative = no attribute, positive = pixels.
    int TableWidth() const { return m_tableWidth; }
    void SetTableWidth(int width) { m_tableWidth = width; }
    int TableHeight() const { return m_tableHeight; }
    void SetTableHeight(int height) { m_tableHeight = height; }

    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    // Counts outside 0 .. the maximum are brought into it. New cells hold one blank.
    void SetRowCount(int count);
    void SetColCount(int count);
    void SetSize(int rows, int columns);
    void ClearCells();
    // From 0. An index outside the table shows the program's message and throws TError.
    QStringList& GetRow(int index);
    const QList<QStringList>& Rows() const { return m_rows; }
    // Row and column from 0; outside the table nothing happens / an empty text.
    void SetCell(int row, int column, const QString& text);
    QString Cell(int row, int column) const;
    // The table becomes these rows (as many columns as the longest, short rows padded with
    // empty cells), within the maximum sizes.
    void SetRows(const QList<QStringList>& rows);

    int CellSpacing() const { return m_cellSpacing; }
    void SetCellSpacing(int spacing) { m_cellSpacing = spacing; }
    // Colours are written into a bgcolor attribute: only letters, digits and "#" are kept, so
    // a value cannot end the attribute or the tag.
    QString OddColor() const { return m_oddColor; }
    void SetOddColor(const QString& colour);
    QString EvenColor() const { return m_evenColor; }
    void SetEvenColor(const QString& colour);
    bool AlternateByRows() const { return m_alternateByRows; }
    void SetAlternateByRows(bool byRows) { m_alternateByRows = byRows; }
    int FirstColWidth() const { return m_firstColWidth; }
    void SetFirstColWidth(int width) { m_firstColWidth = width; }
    int ColWidth() const { return m_colWidth; }
    void SetColWidth(int width) { m_colWidth = width; }

    // A table file: line 1 "rows#columns", then one cell per line, row by row. A file that is
    // empty, too short for its counts, or with counts outside the maximum changes nothing; a
    // count that is no number throws TError.
    void LoadFromLines(const QStringList& lines);
    void LoadFromStream(QIODevice& stream);

    QString TableHeader() const;
    const QStringList& BuildHtml();
    const QStringList& Output() const { return m_output; }

    // Plain text as a cell shows it: markup characters escaped.
    static QString EscapeCell(const QString& text);
    // The lines of a text, split at CR LF, LF or CR; no empty line after a final break.
    static QStringList SplitLines(const QString& text);

private:
    int m_tableWidth = 0;
    int m_tableHeight = 0;
    int m_rowCount = 0;
    int m_colCount = 0;
    QList<QStringList> m_rows;
    int m_cellSpacing = 1;
    QString m_oddColor;
    QString m_evenColor;
    bool m_alternateByRows = true;
    int m_firstColWidth = 0;
    int m_colWidth = 0;
    QStringList m_output;
};

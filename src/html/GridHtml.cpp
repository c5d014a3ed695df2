#include "GridHtml.h"

#include "Convert.h"
#include "Cp1251.h"
#include "Errors.h"
#include "skMessage.h"

#include <QIODevice>
#include <algorithm>

namespace {

QString Blank()
{
    return QStringLiteral(" ");
}

QString SafeColour(const QString& colour)
{
    QString kept;
    kept.reserve(colour.size());
    for (const QChar c : colour) {
        if (c == QLatin1Char('#') || (c.unicode() < 128 && c.isLetterOrNumber()))
            kept += c;
    }
    return kept;
}

// The width or height attribute's value: 0 is "100%", a negative value none.
QString SizeText(qint64 computed, int given)
{
    if (computed != 0)
        return QString::number(computed);
    if (given == 0)
        return QStringLiteral("100%");
    if (given < 0)
        return QString();
    return QString::number(given);
}

} // namespace

TGridHtml::TGridHtml()
    : m_oddColor(QStringLiteral("#CCCCCC")), m_evenColor(QStringLiteral("#FFFFFF"))
{
}

void TGridHtml::SetRowCount(int count)
{
    count = std::clamp(count, 0, MaxRowCount);
    m_rowCount = count;
    while (m_rows.size() > count)
        m_rows.removeLast();
    while (m_rows.size() < count)
        m_rows.append(QStringList(m_colCount, Blank()));
}

void TGridHtml::SetColCount(int count)
{
    count = std::clamp(count, 0, MaxColCount);
    m_colCount = count;
    for (QStringList& row : m_rows) {
        if (row.size() > count)
            row.resize(count);
        while (row.size() < count)
            row.append(Blank());
    }
}

void TGridHtml::SetSize(int rows, int columns)
{
    SetRowCount(rows);
    SetColCount(columns);
}

void TGridHtml::ClearCells()
{
    for (QStringList& row : m_rows)
        row.fill(QString());
}

QStringList& TGridHtml::GetRow(int index)
{
    if (index < 0 || index >= m_rows.size()) {
        const QString text = QStringLiteral("Ошибка при обращение к таблице.\r\nСтрока: %1. "
                                            "Размер таблицы: %2,%3")
                                 .arg(index)
                                 .arg(m_rowCount)
                                 .arg(m_colCount);
        ShowMessageBox(text);
        // The caller's operation stops here: there is no row to give it.
        throw TError(text);
    }
    return m_rows[index];
}

void TGridHtml::SetCell(int row, int column, const QString& text)
{
    if (row >= 0 && row < m_rows.size() && column >= 0 && column < m_colCount)
        m_rows[row][column] = text;
}

QString TGridHtml::Cell(int row, int column) const
{
    if (row >= 0 && row < m_rows.size() && column >= 0 && column < m_colCount)
        return m_rows.at(row).at(column);
    return QString();
}

void TGridHtml::SetRows(const QList<QStringList>& rows)
{
    qsizetype columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    SetSize(int(std::min<qsizetype>(rows.size(), MaxRowCount)),
            int(std::min<qsizetype>(columns, MaxColCount)));
    ClearCells();
    for (int r = 0; r < m_rowCount; ++r) {
        const QStringList& row = rows.at(r);
        for (int c = 0; c < m_colCount && c < row.size(); ++c)
            m_rows[r][c] = row.at(c);
    }
}

void TGridHtml::SetOddColor(const QString& colour)
{
    m_oddColor = SafeColour(colour);
}

void TGridHtml::SetEvenColor(const QString& colour)
{
    m_evenColor = SafeColour(colour);
}

void TGridHtml::LoadFromLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QString& counts = lines.first();
    const QStringList parts = counts.split(QLatin1Char('#'));
    const QString rowText = parts.value(0);
    const QString colText = parts.value(1);
    const int rows = rowText.isEmpty() ? 0 : StrToInt(rowText);
    const int columns = colText.isEmpty() ? 0 : StrToInt(colText);
    // Checked before anything is allocated; the product cannot overflow in 64 bits.
    if (rows < 0 || columns < 0 || rows > MaxRowCount || columns > MaxColCount)
        return;
    const qint64 cells = qint64(rows) * columns;
    if (qint64(lines.size()) < 1 + cells)
        return;
    SetSize(rows, columns);
    ClearCells();
    for (int r = 0; r < rows; ++r) {
        QStringList& row = m_rows[r];
        for (int c = 0; c < columns; ++c)
            row[c] = lines.at(1 + qsizetype(r) * columns + c);
    }
}

void TGridHtml::LoadFromStream(QIODevice& stream)
{
    LoadFromLines(SplitLines(DecodeText(stream.readAll())));
}

QStringList TGridHtml::SplitLines(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.isEmpty())
        return {};
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    return normal.split(QLatin1Char('\n'));
}

QString TGridHtml::TableHeader() const
{
    const qint64 width = m_firstColWidth != 0
                             ? m_firstColWidth + qint64(m_colCount - 1) * m_colWidth
                             : qint64(m_colCount) * m_colWidth;
    const QString widthText = SizeText(width, m_tableWidth);
    const QString heightText = SizeText(0, m_tableHeight);
    QString tag = QStringLiteral("<table");
    if (!widthText.isEmpty())
        tag += QStringLiteral(" width=\"") + widthText + QLatin1Char('"');
    if (!heightText.isEmpty())
        tag += QStringLiteral(" height=\"") + heightText + QLatin1Char('"');
    tag += QStringLiteral(" border=\"0\" cellpadding=\"5\" cellspacing=\"") +
           QString::number(m_cellSpacing) + QStringLiteral("\">");
    return tag;
}

const QStringList& TGridHtml::BuildHtml()
{
    m_output.clear();
    if (m_rowCount == 0 || m_colCount == 0)
        return m_output;
    m_output.reserve(qsizetype(m_rowCount) * (m_colCount + 2) + 2);
    m_output << TableHeader();
    for (int r = 0; r < m_rowCount; ++r) {
        m_output << QStringLiteral("<tr>");
        const QStringList& row = m_rows.at(r);
        for (int c = 0; c < m_colCount; ++c) {
            QString width;
            if (r == 0) {
                if (c == 0 && m_firstColWidth != 0)
                    width = QStringLiteral("Width=\"%1\" ").arg(m_firstColWidth);
                if (width.isEmpty() && m_colWidth != 0)
                    width = QStringLiteral("Width=\"%1\" ").arg(m_colWidth);
            }
            // Numbered from 1: the first row (or column) is odd.
            const int number = (m_alternateByRows ? r : c) + 1;
            const QString& colour = number % 2 == 0 ? m_evenColor : m_oddColor;
            const QString& text = row.at(c);
            m_output << QStringLiteral("<td ") + width + QStringLiteral("bgcolor=\"") + colour +
                            QStringLiteral("\">") +
                            (text.isEmpty() ? QStringLiteral("&nbsp;") : text) +
                            QStringLiteral("</td>");
        }
        m_output << QStringLiteral("</tr>");
    }
    m_output << QStringLiteral("</table>");
    return m_output;
}

QString TGridHtml::EscapeCell(const QString& text)
{
    return text.toHtmlEscaped();
}

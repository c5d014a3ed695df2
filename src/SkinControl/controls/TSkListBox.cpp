/*
 * Fills a list from a text file whose lines hold a caption and, after "#;#", an optional value.
 * Rows and m_values run in parallel, one entry each per line, and a click puts the current row's
 * value into the Action command.
 */
#include "TSkListBox.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "TextUtils.h"

// CR, LF and CR LF each end one line, and text after a null character is dropped. "a\r\n\nb" gives
// "a", "" and "b"; an ending at the very end adds no empty line.
QStringList ListFileLines(const QByteArray& bytes)
{
    const QString text = DecodeText(bytes);
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView all = QStringView(text).left(nul < 0 ? text.size() : nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << all.mid(start, i - start).toString();
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        lines << all.mid(start).toString();
    return lines;
}

QStringList ReadListFile(const QString& fileName)
{
    return ListFileLines(LoadBytes(fileName));
}

TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TSkListBox::LoadFile(const QString& name)
{
    LoadLines(ReadListFile(name));
}

void TSkListBox::LoadLines(const QStringList& lines)
{
    // An empty file leaves the old rows standing.
    if (lines.isEmpty())
        return;
    Clear();
    static const QString separator = QStringLiteral("#;#");
    for (const QString& line : lines) {
        // Every line is a row, an empty one too.
        const qsizetype at = line.indexOf(separator);
        // "Name#;#7" shows "Name" and keeps "7"; any further separator stays in the value.
        addItem(at < 0 ? line : line.left(at));
        m_values << (at < 0 ? QString() : line.mid(at + separator.size()));
    }
}

// Accepts the -1 that currentRow() gives when no row is current.
QString TSkListBox::GetValue(int index) const
{
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QString();
}

// Use this rather than the inherited clear(), which would leave m_values out of step with the
// rows.
void TSkListBox::Clear()
{
    clear();
    m_values.clear();
}

bool TSkListBox::MakeClickAction(RHelpAction& action, TSkStract&)
{
    const QString value = GetValue(currentRow());
    // No current row, or one without a value, leaves the action untouched.
    if (value.isEmpty())
        return false;
    action.Command = InsertParam(Action, value, true);
    return true;
}

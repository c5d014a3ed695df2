// Arbitrary table files through the table reader and the table text: the sizes must keep their
// bounds and every row its cells, and the text must hold one cell line per cell.

#include "Errors.h"
#include "GridHtml.h"
#include "PlatformStubs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <cstdint>
#include <memory>

namespace {

struct Environment
{
    Environment()
    {
        static int argc = 1;
        static char name[] = "fuzz_table_file";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ScopedPlatform platform; // the message of a bad row index is recorded, not shown
    std::unique_ptr<QCoreApplication> app;
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment environment;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);

    TGridHtml table;
    // A table made by keys first: a file that changes nothing must leave it whole.
    table.SetColCount(2);
    table.SetRowCount(1);
    try {
        table.LoadFromStream(stream);
    } catch (const TError&) {
        // A count that is no number: the table stays as it was.
        Check(table.RowCount() == 1 && table.ColCount() == 2);
    }
    Check(table.RowCount() >= 0 && table.RowCount() <= TGridHtml::MaxRowCount);
    Check(table.ColCount() >= 0 && table.ColCount() <= TGridHtml::MaxColCount);
    Check(table.Rows().size() == table.RowCount());
    for (const QStringList& row : table.Rows())
        Check(row.size() == table.ColCount());

    const QStringList& lines = table.BuildHtml();
    if (table.RowCount() == 0 || table.ColCount() == 0) {
        Check(lines.isEmpty());
    } else {
        const qsizetype cells = qsizetype(table.RowCount()) * table.ColCount();
        Check(lines.size() == cells + 2 * table.RowCount() + 2);
        Check(lines.first().startsWith(QLatin1String("<table")));
        Check(lines.last() == QLatin1String("</table>"));
    }

    // The same bytes as colours: they never leave their attribute.
    const QString colour = QString::fromUtf8(bytes.left(64));
    table.SetSize(1, 1);
    table.SetOddColor(colour);
    const QString cell = table.BuildHtml().at(2);
    const qsizetype start = cell.indexOf(QLatin1String("bgcolor=\""));
    Check(start >= 0);
    const qsizetype end = cell.indexOf(QLatin1Char('"'), start + 9);
    Check(end == start + 9 + table.OddColor().size());
    Check(!table.OddColor().contains(QLatin1Char('>')));
    return 0;
}

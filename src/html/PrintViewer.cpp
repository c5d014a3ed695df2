/*
 * Prints a viewer's page without preview: PrintViewer picks the destination, counts the pages,
 * asks the current dialog for a range and prints the answer. The destination comes before the
 * count because the pages are laid out on that same printer. The dialog is reached through a
 * pointer that SetPrintDialog swaps.
 */
#include "PrintViewer.h"

#include "HtmlViewer.h"
#include "PathUtils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

class SystemPrintDialog : public IPrintDialog
{
public:
    bool exec(QPrinter& printer, TPrintRange& range) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(range.minPage, range.maxPage);
        dialog.setFromTo(range.fromPage, range.toPage);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Any choice other than a page range counts as all pages; the two numbers below matter
        // only when this is false.
        range.allPages = dialog.printRange() != QAbstractPrintDialog::PageRange;
        range.fromPage = dialog.fromPage();
        range.toPage = dialog.toPage();
        return true;
    }
};

IPrintDialog*& Installed()
{
    // Only the bare pointer is kept, so an installed dialog has to live until it is replaced.
    static IPrintDialog* dialog = nullptr;
    return dialog;
}

// Override cursors stack, so each set needs its restore; the destructor does that even when
// counting throws.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

IPrintDialog* SetPrintDialog(IPrintDialog* dialog)
{
    IPrintDialog* previous = Installed();
    Installed() = dialog;
    return previous;
}

IPrintDialog& CurrentPrintDialog()
{
    static SystemPrintDialog system;
    return Installed() ? *Installed() : system;
}

void PreparePrintDestination(QPrinter& printer)
{
    if (!DefaultPrinter().isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(
        QDir(UserFolder(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Печать.pdf")));
}

void PrintViewer(THtmlViewer& viewer)
{
    try {
        QPrinter printer;
        PreparePrintDestination(printer);
        TPrintRange range;
        {
            // The enclosing block ends before the dialog opens, so the user doesn't choose under a
            // wait cursor.
            BusyCursor busy;
            // At least 1, so that a count of 0 still gives the dialog a valid range of 1 to 1.
            range.maxPage = std::max(1, viewer.pageCount(printer));
        }
        range.toPage = range.maxPage;
        if (!CurrentPrintDialog().exec(printer, range))
            return;
        // The upper bound only has to lie past the end: with 12 pages, printing stops after page
        // 12.
        if (range.allPages)
            viewer.printPages(printer, 1, 9999);
        else
            viewer.printPages(printer, range.fromPage, range.toPage);
    } catch (...) {
        // Printing failures end the print quietly.
    }
}

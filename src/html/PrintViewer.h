#pragma once

class QPrinter;
class THtmlViewer;

// The system's print dialog asked for a page range, behind a seam so that tests answer it.
struct TPrintRange
{
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    bool allPages = true;
};

class IPrintDialog
{
public:
    virtual ~IPrintDialog() = default;
    // Shows the dialog for the printer; false when the user cancels.
    virtual bool exec(QPrinter& printer, TPrintRange& range) = 0;
};

// Installs a replacement (not owned; nullptr restores the system's dialog); returns the old one.
IPrintDialog* SetPrintDialog(IPrintDialog* dialog);
// The installed dialog, else the system's.
IPrintDialog& CurrentPrintDialog();
// Without a default printer a print goes to a PDF file, which the dialog lets the user name.
void PreparePrintDestination(QPrinter& printer);

// Prints the viewer's page through the print dialog, without preview. Errors only end it.
void PrintViewer(THtmlViewer& viewer);

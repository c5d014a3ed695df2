#pragma once

class QWidget;
class THtmlViewer;

// The preview entry: opens the print preview of the viewer's pages, modally over owner.
// False when nothing was opened (no printer nor PDF destination, or the formatting cancelled).
bool PrintPreview(QWidget* owner, THtmlViewer& viewer);

// A PDF file is a print destination besides the printers; tests take it away to see the
// preview refuse without a printer.
bool PdfDestination();
void SetPdfDestination(bool available);

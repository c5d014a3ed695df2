#pragma once

class QWidget;
class THtmlViewer;

// The preview entry: opens the print preview of the viewer's pages, modally over owner.
// False when nothing was opened (no printer nor PDF destination, or the formatting cancelled).
bool PrintPreview(QWidget* owner, THtmlViewer& viewer);

/*
 * Answers each preview request with false and registers no commands.
 */
#include "PrintPreview.h"

#include "HtmlTypes.h"

bool PrintPreview(QWidget*, THtmlViewer&)
{
    return false;
}

void RegisterPrintCommands(TCommandTable&) {}

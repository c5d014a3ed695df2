#include "PrintPreview.h"

#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "TSkHtml.h"
#include "TfrmPreviewForm.h"
#include "skCommands.h"
#include "skUseStract.h"

#include <QPrinter>

namespace {

bool& PdfAvailable()
{
    static bool available = true;
    return available;
}

} // namespace

bool PdfDestination()
{
    return PdfAvailable();
}

void SetPdfDestination(bool available)
{
    PdfAvailable() = available;
}

bool PrintPreview(QWidget* owner, THtmlViewer& viewer)
{
    // A PDF file is always somewhere to print to: only without it does a missing printer stop.
    if (!PdfDestination() && NoPrinter(QStringLiteral("Принтер не найден.")))
        return false;
    const QPageLayout paper = QPrinter().pageLayout();
    TfrmPreviewForm preview(owner, viewer, paper);
    if (preview.aborted())
        return false;
    preview.ShowModal();
    return true;
}

void RegisterPrintCommands(TCommandTable& commands)
{
    using P = const QString&;
    commands.add(QStringLiteral("html_preview"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P) {
                     if (TSkHtml* html = GetHtml(s, p1))
                         PrintPreview(s.form(), *html->Viewer);
                 });
}

#pragma once

#include "skForm.h"

#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <memory>

class QPainter;
class QScrollArea;
class THtmlViewer;
class TMetaFilePrinter;
class TSkStract;
class TfrmPreviewFormPrivate;

// What the page layout of the preview depends on: the paper in printer pixels and the
// printer's and the form's pixels per inch, the page area's client size, the zoom choice
// (-1 when there is no zoom combo), the last zoom, and whether two pages are shown.
struct TPreviewLayoutInput
{
    QSize paper;
    int printerDpiX = 0;
    int printerDpiY = 0;
    int formDpi = 96;
    QSize client;
    int zoomItem = -1;
    double lastZoom = 0;
    bool twoPages = false;
};

struct TPreviewLayout
{
    double zoom = 0;
    QRect page1;
    QRect page2; // empty when one page is shown
    QSize container;
};

// The zoom and the rectangles of the pages and of their container (integers rounded half to
// even, divisions of the centring integer).
TPreviewLayout ComputePreviewLayout(const TPreviewLayoutInput& in);

// A label's caption used as a pattern: "%d", "%u", "%s", "%f", "%.Nf", "%g" take the values in
// order, "%%" is a percent sign. A pattern that does not fit its values is shown as written.
QString FormatPattern(const QString& pattern, const QList<double>& values);

// The zoom choices, in the order of the zoom combo.
QStringList PreviewZoomItems();

// The print preview: the pages an HTML viewer would print, one or two side by side, from the
// screen "struct_print.txt" and a page area of its own.
class TfrmPreviewForm : public TSkForm
{
    Q_OBJECT
public:
    // Builds the window and formats the pages once (through the status dialog); see aborted().
    TfrmPreviewForm(QWidget* owner, THtmlViewer& viewer, const QPageLayout& paper);
    ~TfrmPreviewForm() override;

    // The formatting was cancelled, or the screen has no "ScrollBox": do not show it.
    bool aborted() const;

    TSkStract& stract() const;
    THtmlViewer& Viewer() const;
    TMetaFilePrinter& Printer() const;
    QScrollArea* ScrollBox() const;
    QWidget* Container() const;
    QWidget* Page1() const;
    QWidget* Page2() const;
    QWidget* Box1() const;
    QWidget* Box2() const;
    // The printed page shown in Page1 (from 0); not the form's notebook page.
    int CurrentPage() const;
    double Zoom() const;
    bool PrintZoom() const;
    bool ShowPageNumbers() const;
    bool Dragging() const;

    // True when cancelled.
    bool RenderPages();
    void ShowPage(int index);
    void UpdateNav();
    void FormResize();
    void ZoomChanged();
    void PaintPage(QWidget* box, QPainter& painter, const QRect& exposed);
    void DrawPageNumber(QPainter& painter, int pageNumber, double pageWidth);
    void PrintSelect();
    void PrintEven();
    void PrintOdd();
    void GoToPage();
    // The preview's command handler: the first command of the string.
    void PreviewAction(const QString& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TfrmPreviewFormPrivate;
    std::unique_ptr<TfrmPreviewFormPrivate> d;
};

/*
 * Shows pages, plain text and pictures in a QTextBrowser whose own navigation is turned off, keeps
 * a history of the files opened, and lays the current document out again for paper. Loads by name
 * go through openFile, which resolves the name, reads the text and hands it to showPage; pages
 * held in memory go to showPage directly and leave the history alone. showPage sets the base
 * folder that expand later uses for style sheets, pictures and links. Mouse, key and wheel events
 * are passed on as signals, and a click that no receiver handles is followed here. For printing, a
 * copy of the document is laid out for the target device and painted page by page, either to a
 * printer or into the recorder at the end.
 */
#include "HtmlViewer.h"

#include "DatPack.h"
#include "Errors.h"
#include "HtmlHooks.h"
#include "PathUtils.h"
#include "Platform.h"
#include "skApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// The source as written in the page: QUrl would percent-encode "\" and blanks.
QString RawName(const QUrl& url)
{
    // A blank travels as "%20" in the encoded form and comes back as a blank, so the name matches
    // the one in the archive or on disk.
    return QUrl::fromPercentEncoding(url.toEncoded());
}

// Compares without the anchors and without regard to case, so "A.htm#x" and "a.htm#y" are the same
// page.
bool SameFile(const QString& a, const QString& b)
{
    return SplitAnchor(a).file.compare(SplitAnchor(b).file, Qt::CaseInsensitive) == 0;
}

// Pixels of the old view that stay visible after paging, so the reader keeps the place.
constexpr int PagingOverlap = 25;

} // namespace

THtmlViewer::THtmlViewer(QWidget* parent) : QTextBrowser(parent)
{
    // QTextBrowser must not open anything on a click; mouseReleaseEvent decides that. The built-in
    // bars are hidden but still hold the range and position that StateOf reads.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // The viewport is the widget that receives the mouse, so without tracking there hotSpotCovered
    // would come only while a button is held.
    viewport()->setMouseTracking(true);
    setDefBackground(m_background);
}

THtmlViewer::~THtmlViewer() = default;

void THtmlViewer::showPage(const QString& text, bool plain, const QString& baseFolder)
{
    // Set before anything is parsed, since both the style sheets below and the pictures requested
    // through loadResource are expanded against it.
    m_baseFolder = baseFolder;
    // Forgetting the hovered link lets the first move over a link in the new page be reported,
    // even if its text equals the old one.
    m_hoverLink.clear();
    if (plain) {
        // Drops the sheets of the previous page, which the document would otherwise keep.
        document()->setDefaultStyleSheet(QString());
        setPlainText(text);
        return;
    }
    QString sheets;
    // Sheets are joined in page order, so that a later one wins over an earlier one of equal
    // weight. The line break keeps the end of one sheet apart from the start of the next.
    for (const QString& href : StyleSheetLinks(text))
        sheets += LoadStyleSheet(expand(href)) + QStringLiteral("\r\n");
    // Has to come before setHtml: the default style sheet is applied while the page is imported
    // and does not restyle text already there.
    document()->setDefaultStyleSheet(ClampCssLengths(sheets));
    setHtml(ClampHtmlLengths(text));
}

void THtmlViewer::loadFromFile(const QString& name)
{
    openFile(name, true);
}

// Loads a page by name; record is false when the page comes from the history itself. A missing
// file throws before any member changes, so the old page stays shown and current.
void THtmlViewer::openFile(const QString& name, bool record)
{
    const THtmlName parts = SplitAnchor(name);
    if (!ArchiveFileExists(parts.file))
        throw TError(HtmlNotFoundText(parts.file));
    const QString current = ResolveCurrentFile(parts.file, m_currentFile);
    const THtmlPageKind kind = PageKindOf(parts.file);
    // An image page names the resolved file, so that its picture is found from any folder.
    const QString text = ReadPageText(kind == THtmlPageKind::Image ? current : parts.file, kind);
    // Changed only after ResolveCurrentFile has used the old value and the text has been read, so
    // an exception on the way leaves the previous file current.
    m_currentFile = current;
    // A page file too large or too deep for the toolkit's import would freeze the screen: said,
    // and an empty page instead. Pages the program makes itself (tables, sheets) have bounds
    // of their own.
    if (kind == THtmlPageKind::Html) {
        const QString problem = HtmlBoundsProblem(text, current);
        if (!problem.isEmpty()) {
            // The base folder still follows the refused page, matching m_currentFile. The return
            // below skips the history, so such a page gets no new entry.
            m_baseFolder = FolderOf(current);
            m_hoverLink.clear();
            document()->setDefaultStyleSheet(QString());
            clear();
            platform::dialogs().message(problem);
            return;
        }
    }
    showPage(text, kind == THtmlPageKind::PlainText, FolderOf(current));
    if (parts.anchor.isEmpty())
        setVerticalPosition(0);
    else
        scrollToAnchor(parts.anchor);
    setHorizontalPosition(0);
    // Done last because addToHistory takes the title from the document now loaded. The resolved
    // name is stored, with the anchor put back so that returning to the entry scrolls to the same
    // place.
    if (record)
        addToHistory(parts.anchor.isEmpty() ? current : current + QLatin1Char('#') + parts.anchor);
}

// Keeps m_history and m_titles in step, newest first; each change to one list needs the same
// change to the other. With D, C, B, A and index 2 the reader is at B: D and C are erased, E goes
// in front, and the result is E, B, A with index 0.
void THtmlViewer::addToHistory(const QString& name)
{
    // A new page after going back drops the pages that were ahead, as browsers do.
    if (m_historyIndex > 0) {
        m_history.erase(m_history.begin(), m_history.begin() + m_historyIndex);
        m_titles.erase(m_titles.begin(), m_titles.begin() + m_historyIndex);
    }
    // Loading the shown page again (another anchor, a repeated hover) makes no second entry.
    if (!m_history.isEmpty() && SameFile(m_history.first(), name)) {
        m_history.first() = name;
        m_titles.first() = title();
    } else {
        m_history.prepend(name);
        m_titles.prepend(title());
    }
    while (m_history.size() > m_historyMax) {
        m_history.removeLast();
        m_titles.removeLast();
    }
    m_historyIndex = 0;
    Q_EMIT historyChange();
}

// With no current file, the next load by name has no previous folder to resolve against.
void THtmlViewer::loadFromString(const QString& html, const QString& baseFolder)
{
    m_currentFile.clear();
    showPage(html, false, baseFolder.isEmpty() ? ProgramFolder() : baseFolder);
}

// Takes the bytes as UTF-8. Unlike loadFromString, an empty base folder is passed on as it is.
void THtmlViewer::loadFromBuffer(const QByteArray& data, const QString& baseFolder)
{
    m_currentFile.clear();
    showPage(QString::fromUtf8(data), false, baseFolder);
}

QString THtmlViewer::title() const
{
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

void THtmlViewer::setHistoryIndex(int index)
{
    // The index is -1 while there is no history, so stepping from there finds an empty list and
    // stops here.
    if (index < 0 || index >= m_history.size() || index == m_historyIndex)
        return;
    // The index moves only after the page has opened; if the file is gone, the exception leaves
    // index and page as they were.
    openFile(m_history.at(index), false);
    m_historyIndex = index;
    Q_EMIT historyChange();
}

void THtmlViewer::setHistoryMaxCount(int count)
{
    m_historyMax = std::max(0, count);
    bool changed = false;
    // The oldest entries are at the end and go first. With five entries, index 4 and a new limit
    // of 3, the index becomes 2; a limit of 0 empties the lists and makes it -1.
    while (m_history.size() > m_historyMax) {
        m_history.removeLast();
        m_titles.removeLast();
        changed = true;
    }
    if (m_historyIndex >= m_history.size())
        m_historyIndex = int(m_history.size()) - 1;
    if (changed)
        Q_EMIT historyChange();
}

// Forgets the entries only; the page on screen and its current file stay.
void THtmlViewer::clearHistory()
{
    m_history.clear();
    m_titles.clear();
    m_historyIndex = -1;
    Q_EMIT historyChange();
}

int THtmlViewer::verticalPosition() const
{
    return verticalScrollBar()->value();
}

void THtmlViewer::setVerticalPosition(int position)
{
    verticalScrollBar()->setValue(position); // the bar clamps
}

int THtmlViewer::horizontalPosition() const
{
    return horizontalScrollBar()->value();
}

void THtmlViewer::setHorizontalPosition(int position)
{
    horizontalScrollBar()->setValue(position);
}

// Translates a Qt bar into the terms of THtmlScrollBar, where the maximum is the whole extent. A
// page 1000 high in a view of 400 has a bar maximum of 600 and a page step of 400, giving a
// maximum of 1000 and a large step of 375. The step is at least 1, even for views no higher than
// the overlap.
static TScrollState StateOf(const QScrollBar* bar)
{
    TScrollState state;
    state.minimum = bar->minimum();
    state.maximum = bar->maximum() + bar->pageStep();
    state.position = bar->value();
    state.smallStep = bar->singleStep();
    state.largeStep = std::max(1, bar->pageStep() - PagingOverlap);
    return state;
}

TScrollState THtmlViewer::verticalState() const
{
    return StateOf(verticalScrollBar());
}

TScrollState THtmlViewer::horizontalState() const
{
    return StateOf(horizontalScrollBar());
}

void THtmlViewer::setDefBackground(const QColor& color)
{
    m_background = color;
    QPalette p = palette();
    // Base is the palette role a text view fills its background with, so no style sheet is needed
    // for the colour.
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QString THtmlViewer::defFontName() const
{
    return font().family();
}

void THtmlViewer::setDefFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

int THtmlViewer::defFontSize() const
{
    // Gives -1 when the font's size was set in pixels, as QFont does.
    return font().pointSize();
}

void THtmlViewer::setDefFontSize(int points)
{
    // QFont accepts only positive point sizes; anything else keeps the present size.
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

// Without selection only mouse clicks on links remain; following links by keyboard goes away too,
// as it is part of the browser flags.
void THtmlViewer::setNoSelect(bool noSelect)
{
    m_noSelect = noSelect;
    setTextInteractionFlags(noSelect ? Qt::LinksAccessibleByMouse : Qt::TextBrowserInteraction);
}

QString THtmlViewer::expand(const QString& source) const
{
    return ResolvePath(source, m_baseFolder);
}

// Called by the document whenever it needs a picture, including the copies made by printDocument.
// It replaces QTextBrowser's own search, so LoadHtmlImage is what finds the file.
QVariant THtmlViewer::loadResource(int type, const QUrl& name)
{
    const QString source = expand(SplitAnchor(RawName(name)).file);
    switch (type) {
    case QTextDocument::ImageResource:
        // A null image makes the document draw its placeholder and keeps it off the disk.
        return QVariant::fromValue(LoadHtmlImage(source));
    default:
        // Style sheets were read before parsing (showPage).
        // Pages are loaded by name through openFile only.
        return QVariant::fromValue(QString());
    }
}

// Runs only for clicks no receiver of hotSpotClick has handled. An anchor within the page just
// scrolls and makes no history entry.
void THtmlViewer::followLink(const QString& link)
{
    if (link.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(link.mid(1));
        return;
    }
    if (link.startsWith(QLatin1Char('$')) || HasUrlScheme(link))
        return;
    const THtmlName parts = SplitAnchor(link);
    // The anchor is split off first, so "notes.HTM#top" gives ".htm" and passes the list below.
    const QString ext = ExtensionOf(parts.file);
    static const QStringList shown = {QStringLiteral(".htm"),  QStringLiteral(".html"),
                                      QStringLiteral(".txt"),  QStringLiteral(".jpg"),
                                      QStringLiteral(".jpeg"), QStringLiteral(".gif"),
                                      QStringLiteral(".bmp"),  QStringLiteral(".png")};
    // Other documents (films, office files) are the page's owner's business.
    if (!shown.contains(ext))
        return;
    // Expanded against the page's folder before opening, then the anchor is joined again because
    // openFile splits it itself.
    const QString file = expand(parts.file);
    openFile(parts.anchor.isEmpty() ? file : file + QLatin1Char('#') + parts.anchor, true);
}

void THtmlViewer::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A press with another button clears the link, so it also cancels a left click under way.
    m_pressedLink = event->button() == Qt::LeftButton ? anchorAt(pos) : QString();
    Q_EMIT mouseDown(event->button(), event->modifiers(), pos);
    QTextBrowser::mousePressEvent(event);
}

void THtmlViewer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTextBrowser::mouseReleaseEvent(event);
    Q_EMIT mouseUp(event->button(), event->modifiers(), pos);
    if (event->button() != Qt::LeftButton || m_pressedLink.isEmpty())
        return;
    const QString link = m_pressedLink;
    // Cleared before any handler runs, so one press can give no more than one click. Releasing
    // over something other than the pressed link, as after a drag, cancels it.
    m_pressedLink.clear();
    if (anchorAt(pos) != link)
        return;
    // A missing page ends in the application's handler here, at the event's edge, rather
    // than unwinding through the toolkit's event code.
    try {
        // Receivers answer through the pointer to this local variable, so they must be connected
        // directly; a queued call would come after it is gone.
        bool handled = false;
        Q_EMIT hotSpotClick(link, &handled);
        if (!handled)
            followLink(link);
    } catch (...) {
        TApplication::HandleCurrentException();
    }
}

void THtmlViewer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTextBrowser::mouseMoveEvent(event);
    const QString link = anchorAt(pos);
    // Signals only when the link changes, with an empty string when the pointer leaves one.
    if (link != m_hoverLink) {
        m_hoverLink = link;
        Q_EMIT hotSpotCovered(link);
    }
    Q_EMIT mouseMoved(event->modifiers(), pos);
}

void THtmlViewer::keyPressEvent(QKeyEvent* event)
{
    // The toolkit acts first, so receivers of the signal already see the new scroll position; the
    // wheel handler keeps the same order.
    QTextBrowser::keyPressEvent(event);
    Q_EMIT keyDown(event->key(), event->modifiers());
}

void THtmlViewer::keyReleaseEvent(QKeyEvent* event)
{
    QTextBrowser::keyReleaseEvent(event);
    Q_EMIT keyUp(event->key(), event->modifiers());
}

void THtmlViewer::wheelEvent(QWheelEvent* event)
{
    QTextBrowser::wheelEvent(event);
    Q_EMIT wheelScrolled();
}

void THtmlViewer::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_popupMenu)
        m_popupMenu->popup(event->globalPos());
    else
        QTextBrowser::contextMenuEvent(event);
}

void THtmlViewer::setPrintScale(double scale)
{
    // paintPage divides by the scale, so zero and extreme values are refused and the earlier scale
    // stays.
    if (scale > 0.01 && scale < 100)
        m_printScale = scale;
}

std::unique_ptr<QTextDocument> THtmlViewer::printDocument(QPagedPaintDevice& device,
                                                          const QSizeF& printable) const
{
    ++m_pageLayouts;
    // Parented to the viewer, the copy reads its pictures through the same hooks.
    std::unique_ptr<QTextDocument> doc(document()->clone(const_cast<THtmlViewer*>(this)));
    // Set before the page size, so that the text is measured at the device's resolution when
    // pageCount lays it out.
    doc->documentLayout()->setPaintDevice(&device);
    // A larger print scale gives the text a larger page, drawn smaller.
    doc->setPageSize(printable * m_printScale);
    doc->pageCount(); // lays the whole document out, once
    return doc;
}

// Draws one page, counted from 1. The pages lie one below another in the document, so with a
// height of 2800 page 3 covers 5600 to 8400 and is shifted up by 5600.
void THtmlViewer::paintPage(QPainter& painter, QTextDocument& doc, int pageNumber,
                            const QSizeF& printable) const
{
    const QSizeF size = doc.pageSize();
    painter.save();
    painter.scale(1 / m_printScale, 1 / m_printScale);
    const QRectF view(0, (pageNumber - 1) * size.height(), size.width(), size.height());
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Text without a colour of its own prints black, whatever the screen palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    // Intersecting keeps a clip the painter's owner set.
    painter.setClipRect(view, Qt::IntersectClip);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
    if (m_pageHeader) {
        painter.save();
        // Drawn after the restore, so the header works in unscaled printable coordinates; its own
        // save and restore keep its changes from the next page.
        m_pageHeader(painter, pageNumber, QRectF(QPointF(0, 0), printable));
        painter.restore();
    }
}

static QSizeF PrintableOf(QPagedPaintDevice& device)
{
    return device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
}

// Lays out a whole copy of the document at each call, so a caller in a loop should keep the
// result.
int THtmlViewer::pageCount(QPagedPaintDevice& device) const
{
    return printDocument(device, PrintableOf(device))->pageCount();
}

// Progress is asked with 0 before the layout and with the number of each page before it is drawn;
// true from it stops the work and gives false here. Pages recorded up to then stay in the
// recorder.
bool THtmlViewer::formatPages(TMetaFilePrinter& recorder, const TPrintProgress& progress) const
{
    recorder.clear();
    if (progress && progress(0))
        return false;
    const QSizeF printable(recorder.printableSize());
    std::unique_ptr<QTextDocument> doc = printDocument(recorder.device(), printable);
    const int count = doc->pageCount();
    for (int page = 1; page <= count; ++page) {
        if (progress && progress(page))
            return false;
        QPicture picture;
        QPainter painter(&picture);
        paintPage(painter, *doc, page, printable);
        // Ending the painter completes the recording; the picture must not be stored before that.
        painter.end();
        recorder.addPage(picture);
    }
    return true;
}

bool THtmlViewer::printPages(QPrinter& printer, int from, int to,
                             const TPrintProgress& progress) const
{
    // Only the numbers that can be pages: a huge "to" costs nothing.
    QList<int> pages;
    // From 0 to 5 gives pages 1 to 5, and a range that ends before it starts gives an empty list,
    // which prints nothing.
    from = std::max(from, 1);
    to = std::min(to, 100000);
    for (int page = from; page <= to; ++page)
        pages << page;
    return printPages(printer, pages, progress);
}

bool THtmlViewer::printPages(QPrinter& printer, const QList<int>& pages,
                             const TPrintProgress& progress) const
{
    if (progress && progress(0))
        return false;
    const QSizeF printable = PrintableOf(printer);
    std::unique_ptr<QTextDocument> doc = printDocument(printer, printable);
    const int count = doc->pageCount();
    // Keeps the caller's order and repeats, and drops numbers the document does not have.
    QList<int> wanted;
    for (int page : pages)
        if (page >= 1 && page <= count)
            wanted << page;
    // Checked before the painter exists, since starting a painter on a printer starts a print job.
    if (wanted.isEmpty())
        return true;
    QPainter painter(&printer);
    if (!painter.isActive())
        return true;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (progress && progress(wanted[i]))
            return false;
        // Beginning to paint opens the first page, so a break is needed only between pages; one
        // before the first would leave a blank sheet.
        if (i > 0)
            printer.newPage();
        paintPage(painter, *doc, wanted[i], printable);
    }
    return true;
}

// The page recorder.

TMetaFilePrinter::TMetaFilePrinter(const QPageLayout& layout)
    : m_device(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // PDF output lets the printer object serve for measuring and layout without an installed
    // printer. The resolution is fixed so that the sizes below share one unit.
    m_device->setOutputFormat(QPrinter::PdfFormat);
    m_device->setResolution(Resolution);
    m_device->setPageLayout(layout);
}

TMetaFilePrinter::~TMetaFilePrinter() = default;

QPageLayout TMetaFilePrinter::pageLayout() const
{
    return m_device->pageLayout();
}

QPageLayout::Orientation TMetaFilePrinter::orientation() const
{
    return m_device->pageLayout().orientation();
}

// Pages already recorded keep their old layout, so they have to be formatted again after a change.
void TMetaFilePrinter::setOrientation(QPageLayout::Orientation orientation)
{
    m_device->setPageOrientation(orientation);
}

QSize TMetaFilePrinter::paperSize() const
{
    return m_device->pageLayout().fullRectPixels(Resolution).size();
}

int TMetaFilePrinter::pixelsPerInchX() const
{
    return m_device->logicalDpiX();
}

int TMetaFilePrinter::pixelsPerInchY() const
{
    return m_device->logicalDpiY();
}

// Where the printable area starts on the paper, that is, the left and top margins in pixels.
QPoint TMetaFilePrinter::pageOffset() const
{
    return m_device->pageLayout().paintRectPixels(Resolution).topLeft();
}

QSize TMetaFilePrinter::printableSize() const
{
    return m_device->pageLayout().paintRectPixels(Resolution).size();
}

// The recorder keeps ownership, so the reference lasts only as long as it does.
QPagedPaintDevice& TMetaFilePrinter::device() const
{
    return *m_device;
}

int TMetaFilePrinter::pageCount() const
{
    return int(m_pages.size());
}

void TMetaFilePrinter::clear()
{
    m_pages.clear();
}

void TMetaFilePrinter::addPage(const QPicture& page)
{
    m_pages.push_back(page);
}

// Draws a recorded page, counted from 0, with target standing for the whole sheet. Paper of 2000
// by 3000 in a target of 500 by 750 is scaled by 0.25, so a margin of 100 becomes 25. An empty
// paper size would mean dividing by zero.
void TMetaFilePrinter::drawPage(QPainter& painter, int index, const QRectF& target) const
{
    const QSize paper = paperSize();
    if (index < 0 || index >= pageCount() || paper.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / paper.width(), target.height() / paper.height());
    // Comes after the scaling because the offset is in paper pixels, and pages are recorded from
    // the corner of the printable area.
    painter.translate(pageOffset());
    QPicture page = m_pages[size_t(index)]; // shared data: play is not const
    page.play(&painter);
    painter.restore();
}

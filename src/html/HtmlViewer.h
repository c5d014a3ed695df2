#pragma once

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPageLayout>
#include <QPicture>
#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

// The page recorder: the formatted pages of a document as vector pictures, and the paper they
// were formatted for. Measures with a PDF printer of its own at a fixed resolution, so that a
// preview needs no printer. A page's picture has its origin at the printable area.
class TMetaFilePrinter
{
public:
    static constexpr int Resolution = 600;

    explicit TMetaFilePrinter(const QPageLayout& layout);
    ~TMetaFilePrinter();
    Q_DISABLE_COPY(TMetaFilePrinter)

    QPageLayout pageLayout() const;
    QPageLayout::Orientation orientation() const;
    // Takes effect at the next formatting; the pages recorded so far stay.
    void setOrientation(QPageLayout::Orientation orientation);
    // The sheet in printer pixels, the printer's pixels per inch, the printable area's offset.
    QSize paperSize() const;
    int pixelsPerInchX() const;
    int pixelsPerInchY() const;
    QPoint pageOffset() const;
    // The printable area in printer pixels.
    QSize printableSize() const;
    // What a document is laid out on; nothing is ever printed on it.
    QPagedPaintDevice& device() const;

    int pageCount() const;
    void clear();
    void addPage(const QPicture& page);
    // Maps the whole sheet of page index (from 0) onto target; an index outside the pages
    // draws nothing. Only what the painter's clip lets through is rasterised.
    void drawPage(QPainter& painter, int index, const QRectF& target) const;

private:
    std::unique_ptr<QPrinter> m_device;
    std::vector<QPicture> m_pages;
};

// A page reported to a progress callback: 0 for the layout pass, then each page from 1.
// Returning true stops the work after the pages done so far.
using TPrintProgress = std::function<bool(int pageNumber)>;

// One direction of the viewer's scroll state, kept while its own bars are hidden.
// maximum is the extent of the laid-out page; largeStep is a page less 25 pixels of overlap.
struct TScrollState
{
    int maximum = 0;
    int minimum = 0;
    int position = 0;
    int smallStep = 1;
    int largeStep = 1;
};

// Our HTML viewer over QTextBrowser. Every page, picture and style sheet it reads goes through
// the resource archive (HtmlHooks.h). It never follows a link by itself before asking
// hotSpotClick; it keeps its own history of file names and titles, index 0 the newest.
class THtmlViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THtmlViewer(QWidget* parent = nullptr);
    ~THtmlViewer() override;

    // "file#anchor". Throws TError with "Не найден файл (HtmlView): " when neither the archive
    // nor the disk has the file; the page shown before stays. Enters the history.
    void loadFromFile(const QString& name);
    // Relative links and pictures resolve against baseFolder (empty: the program folder).
    void loadFromString(const QString& html, const QString& baseFolder = {});
    void loadFromBuffer(const QByteArray& data, const QString& baseFolder = {});
    QString currentFile() const { return m_currentFile; }
    QString title() const;

    const QStringList& history() const { return m_history; }
    const QStringList& historyTitles() const { return m_titles; }
    int historyIndex() const { return m_historyIndex; }
    // Loads the entry; an index outside the history or equal to the current one does nothing.
    void setHistoryIndex(int index);
    int historyMaxCount() const { return m_historyMax; }
    void setHistoryMaxCount(int count);
    void clearHistory();

    int verticalPosition() const;
    void setVerticalPosition(int position);
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    // The document position: 0 is the top of the page.
    int position() const { return verticalPosition(); }
    void setPosition(int position) { setVerticalPosition(position); }
    TScrollState verticalState() const;
    TScrollState horizontalState() const;

    QColor defBackground() const { return m_background; }
    void setDefBackground(const QColor& color);
    QString defFontName() const;
    void setDefFontName(const QString& name);
    int defFontSize() const;
    void setDefFontSize(int points);
    bool noSelect() const { return m_noSelect; }
    void setNoSelect(bool noSelect);
    QMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    // Printing: the document laid out once on the device's pages. A print scale of 2 prints
    // at half size (more text on a page), 0.5 at twice the size.
    double printScale() const { return m_printScale; }
    void setPrintScale(double scale);
    // Drawn over each page formatted or printed, in device pixels from the printable area's
    // top-left corner; page is that area.
    using PageHeader = std::function<void(QPainter& painter, int pageNumber, const QRectF& page)>;
    void setPageHeader(PageHeader header) { m_pageHeader = std::move(header); }
    PageHeader pageHeader() const { return m_pageHeader; }
    int pageCount(QPagedPaintDevice& device) const;
    // Lays the document out once for the recorder's paper and records every page into it
    // (the pages it held before are dropped). False when progress stopped it; the pages
    // recorded until then stay.
    bool formatPages(TMetaFilePrinter& recorder, const TPrintProgress& progress = {}) const;
    // Pages numbered from 1, printed as one job from one layout; "to" past the last page
    // stops at the last one, numbers outside the document are skipped. False when stopped.
    bool printPages(QPrinter& printer, int from, int to, const TPrintProgress& progress = {}) const;
    bool printPages(QPrinter& printer, const QList<int>& pages,
                    const TPrintProgress& progress = {}) const;
    // How many times the document was laid out for pages (once per format, print or count).
    int pageLayoutCount() const { return m_pageLayouts; }

    // The link under a viewport point; empty when there is none.
    QString linkAt(const QPoint& pos) const { return anchorAt(pos); }

Q_SIGNALS:
    // A click on a link. Setting *handled keeps the viewer from following it.
    void hotSpotClick(const QString& link, bool* handled);
    // The pointer entered a link (its text) or left one (empty).
    void hotSpotCovered(const QString& link);
    void historyChange();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseMoved(Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // After the viewer has scrolled by a wheel turn.
    void wheelScrolled();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showPage(const QString& text, bool plain, const QString& baseFolder);
    void openFile(const QString& name, bool record);
    void addToHistory(const QString& name);
    void followLink(const QString& link);
    QString expand(const QString& source) const;
    std::unique_ptr<QTextDocument> printDocument(QPagedPaintDevice& device,
                                                 const QSizeF& printable) const;
    void paintPage(QPainter& painter, QTextDocument& doc, int pageNumber,
                   const QSizeF& printable) const;

    QString m_currentFile;
    QString m_baseFolder; // against which sources of the page resolve
    QStringList m_history;
    QStringList m_titles;
    int m_historyIndex = -1;
    int m_historyMax = 20;
    QColor m_background = Qt::white;
    bool m_noSelect = false;
    QPointer<QMenu> m_popupMenu;
    QString m_pressedLink;
    QString m_hoverLink;
    double m_printScale = 1.0;
    PageHeader m_pageHeader;
    mutable int m_pageLayouts = 0;
};

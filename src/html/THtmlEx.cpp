#include "THtmlEx.h"

#include "HtmlHooks.h"
#include "HtmlScrollBar.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "Platform.h"

#include <QResizeEvent>

THtmlEx::THtmlEx(QWidget* owner) : QWidget(owner)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    Viewer = new THtmlViewer(this);
    VertBar = new THtmlScrollBar(Qt::Vertical, this);
    HorzBar = new THtmlScrollBar(Qt::Horizontal, this);
    VertBar->hide();
    HorzBar->hide();

    connect(Viewer, &THtmlViewer::keyDown, this,
            [this](int key, Qt::KeyboardModifiers shift) { ViewerKey(key, shift, true); });
    connect(Viewer, &THtmlViewer::keyUp, this,
            [this](int key, Qt::KeyboardModifiers shift) { ViewerKey(key, shift, false); });
    connect(Viewer, &THtmlViewer::wheelScrolled, this, &THtmlEx::ViewerWheel);
    connect(HorzBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncing)
            Viewer->setHorizontalPosition(value);
    });
    connect(VertBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncing)
            Viewer->setVerticalPosition(value);
    });
    // The viewer lays pages out lazily; its ranges settle after the load returns.
    connect(Viewer->verticalScrollBar(), &QScrollBar::rangeChanged, this, &THtmlEx::SyncScrollBars);
    connect(Viewer->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &THtmlEx::SyncScrollBars);
    // A page loaded while its screen is hidden is laid out when the screen first shows, and
    // its ranges are known only once the viewer has taken its own new size.
    Viewer->installEventFilter(this);
    SyncScrollBars();
}

bool THtmlEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Viewer && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, &THtmlEx::SyncScrollBars, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

THtmlEx::~THtmlEx() = default;

int THtmlEx::GetHorzPosition() const
{
    return Viewer->horizontalPosition();
}

void THtmlEx::SetHorzPosition(int position)
{
    Viewer->setHorizontalPosition(position);
    SyncScrollBars();
}

void THtmlEx::SetPosition(int position)
{
    Viewer->setPosition(position);
    SyncScrollBars();
}

void THtmlEx::LoadFile(const QString& fileName)
{
    Viewer->loadFromFile(fileName);
    SyncScrollBars();
}

void THtmlEx::LoadHtmlText(const QString& text)
{
    Viewer->loadFromString(text, ProgramFolder());
    SyncScrollBars();
}

void THtmlEx::LoadLines(const QStringList& lines)
{
    Viewer->loadFromBuffer(lines.join(QStringLiteral("\r\n")).toUtf8());
    SyncScrollBars();
}

void THtmlEx::ShowCentered(const QString& content, const QString& align)
{
    LoadLines(CenteredLines(content, align));
}

void THtmlEx::EditPage()
{
    if (ProgramDriveKind() == 1)
        return;
    const QString file = Viewer->currentFile();
    // A page made from a text has no file to edit.
    if (file.isEmpty())
        return;
    const QString editor =
        platform::settings()
            .value(QStringLiteral("\\Software\\Tavor\\DeskProbe"), QStringLiteral("EditHtml"))
            .toString();
    if (!editor.isEmpty())
        ShellOpen(editor, file, QStringLiteral("open"));
    else
        ShellOpen(file, QString(), QStringLiteral("edit"));
}

void THtmlEx::SyncScrollBars()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const TScrollState h = Viewer->horizontalState();
    const TScrollState v = Viewer->verticalState();
    const bool showH = ShowHorzBar && h.maximum > Viewer->width();
    const bool showV = ShowVertBar && v.maximum > Viewer->height();
    const bool relayout =
        showH != HorzBar->isVisibleTo(this) || showV != VertBar->isVisibleTo(this);
    HorzBar->setVisible(showH);
    VertBar->setVisible(showV);
    if (showV) {
        VertBar->SetMax(v.maximum);
        VertBar->SetMin(v.minimum);
        VertBar->SetPageSize(v.largeStep + 25);
        VertBar->SetPosition(v.position);
        VertBar->SetSmallChange(v.smallStep);
        VertBar->SetLargeChange(v.largeStep);
    }
    if (showH) {
        HorzBar->SetMax(h.maximum);
        HorzBar->SetMin(h.minimum);
        HorzBar->SetPageSize(h.largeStep + 25);
        HorzBar->SetPosition(h.position);
        HorzBar->SetMax(h.maximum);
        HorzBar->SetSmallChange(h.smallStep);
        HorzBar->SetLargeChange(h.largeStep);
    }
    m_syncing = false;
    // Showing or hiding a bar changes the viewer's size and so its ranges: go round again.
    // Two rounds settle it; a page that wraps differently with each bar shown keeps the last.
    if (relayout && m_relayoutDepth < 2) {
        ++m_relayoutDepth;
        placeChildren();
        --m_relayoutDepth;
    }
}

void THtmlEx::ViewerKey(int key, Qt::KeyboardModifiers shift, bool down)
{
    // Only the press opens the editor; the release of the same keys would open it twice.
    if (key == Qt::Key_E && (shift & ~Qt::KeypadModifier) == Qt::AltModifier) {
        if (down)
            EditPage();
        return;
    }
    SyncScrollBars();
}

void THtmlEx::ViewerWheel()
{
    m_syncing = true;
    VertBar->SetPosition(Viewer->verticalPosition());
    HorzBar->SetPosition(Viewer->horizontalPosition());
    m_syncing = false;
}

void THtmlEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
    update();
}

void THtmlEx::placeChildren()
{
    // The horizontal bar takes the bottom edge, the vertical bar the right edge above it,
    // the viewer the rest.
    const int extent = HorzBar->thickness();
    const bool showH = HorzBar->isVisibleTo(this);
    const bool showV = VertBar->isVisibleTo(this);
    const int w = width();
    const int h = height();
    const int viewerW = std::max(0, w - (showV ? extent : 0));
    const int viewerH = std::max(0, h - (showH ? extent : 0));
    if (showH)
        HorzBar->setGeometry(0, h - extent, w, extent);
    if (showV)
        VertBar->setGeometry(w - extent, 0, extent, viewerH);
    Viewer->setGeometry(0, 0, viewerW, viewerH);
    SyncScrollBars();
}

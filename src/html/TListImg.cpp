#include "TListImg.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "HtmlViewer.h"
#include "LoadPicture.h"
#include "PathUtils.h"
#include "Platform.h"
#include "TSkHtml.h"
#include "skMessage.h"
#include "skUseStract.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace {

// Names below the program folder are archive names, which are lower case. The folder itself
// and paths outside it keep their letters: a disk file is found by them on this system.
QString ItemPath(const QString& path)
{
    // An empty path stays empty, which is how an item without a name is told apart later;
    // resolving it could yield the folder itself.
    if (path.isEmpty())
        return {};
    const QString folder = ProgramFolder();
    const QString full = ResolvePath(path, folder);
    // The size test comes first so that a path shorter than the folder is not compared. With
    // folder "/App/", "/app/Img/A.GIF" becomes "/app/img/a.gif": the folder part is matched
    // without regard to case but is kept as written.
    if (full.size() >= folder.size() &&
        QStringView(full).left(folder.size()).compare(folder, Qt::CaseInsensitive) == 0)
        return full.left(folder.size()) + LowerText(full.mid(folder.size()));
    return full;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

void TellCut()
{
    platform::dialogs().message(
        QStringLiteral("В ленте больше %1 картинок: показаны первые %1.").arg(TListImg::MaxItems));
}

} // namespace

TListImg::TListImg(QWidget* parent) : QWidget(parent)
{
    m_html = new TSkHtml(this);
    // With pictures not opened by the panel, a picture link that reaches its HotSpotClick raises a
    // command instead of a picture window.
    m_html->OpenPictures = false;
    // Arrow links come back this way: linkClicked passes "$next" to the panel, which drops the
    // first character of a command link, and Select receives "next".
    m_html->OnAction = [this](RHelpAction& action) { Select(action.Command); };
    THtmlViewer* viewer = m_html->Viewer;
    // Clicks, hovers and key presses are the strip's, in place of the panel's own handling.
    disconnect(viewer, &THtmlViewer::hotSpotClick, m_html, nullptr);
    // This also drops the scroll bar sync that the TSkHtml constructor tied to hovering. The
    // disconnects must follow the creation of the panel, since its constructor makes those
    // connections.
    disconnect(viewer, &THtmlViewer::hotSpotCovered, m_html, nullptr);
    disconnect(viewer, &THtmlViewer::keyDown, m_html, nullptr);
    connect(viewer, &THtmlViewer::hotSpotClick, this,
            [this](const QString& link, bool* handled) { linkClicked(link, *handled); });
    connect(viewer, &THtmlViewer::hotSpotCovered, this, &TListImg::Hover);
    viewer->setNoSelect(true);
    m_html->SetShowHorzBar(true);
    m_html->SetShowVertBar(false);
    // Left and Right step the selection before the viewer would scroll with them.
    viewer->installEventFilter(this);
}

TListImg::~TListImg()
{
    // m_html still exists here, so the filter can be taken off before this object's members go.
    m_html->Viewer->removeEventFilter(this);
}

QString TListImg::HintOf(const QString& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : m_items.at(index).hint;
}

void TListImg::SetCenter(bool center)
{
    if (center == m_center)
        return;
    m_center = center;
    refresh(false);
}

void TListImg::SetScroll(bool scroll)
{
    m_scroll = scroll;
    m_html->SetShowHorzBar(scroll);
    m_html->SyncScrollBars();
}

void TListImg::SetColor(const QColor& color)
{
    m_html->Viewer->setDefBackground(color);
}

// Shared by both buttons. The old connection is dropped first, so a replaced button no longer
// steps the strip and a button set twice does not step twice. The slot is a QPointer and turns
// null when the button is destroyed.
void TListImg::setButton(QPointer<QAbstractButton>& slot, QMetaObject::Connection& connection,
                         QAbstractButton* button, int delta)
{
    disconnect(connection);
    slot = button;
    if (button)
        connection = connect(button, &QAbstractButton::clicked, this, [this, delta] {
            Select(delta > 0 ? QStringLiteral("next") : QStringLiteral("prev"));
        });
}

void TListImg::SetNextButton(QAbstractButton* button)
{
    setButton(m_nextButton, m_nextConnection, button, 1);
}

void TListImg::SetPrevButton(QAbstractButton* button)
{
    setButton(m_prevButton, m_prevConnection, button, -1);
}

// "on.gif*off.gif" gives "on.gif" for the active arrow and "off.gif" for the disabled one. Without
// a star the disabled picture is empty and the arrow stays a link even at the end of the row.
void TListImg::SetNextGif(const QString& value)
{
    const qsizetype star = value.indexOf(QLatin1Char('*'));
    m_nextImage = star < 0 ? value : value.left(star);
    m_nextImageDisabled = star < 0 ? QString() : value.mid(star + 1);
    refresh(false);
}

void TListImg::SetPrevGif(const QString& value)
{
    const qsizetype star = value.indexOf(QLatin1Char('*'));
    m_prevImage = star < 0 ? value : value.left(star);
    m_prevImageDisabled = star < 0 ? QString() : value.mid(star + 1);
    refresh(false);
}

QList<TListImgItem> TListImg::ReadLines(const QStringList& lines)
{
    QList<TListImgItem> items;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Tested after blank lines are skipped, so those do not use up the limit.
        if (items.size() >= MaxItems)
            break;
        // picture=name;hint
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first "=" and the first ";" after it split the line, so a hint may contain both
        // characters: "a.gif=b.gif;x=1;y" has the hint "x=1;y". A line without "=" is a picture
        // alone, with no name and no hint.
        const QString picture = equals < 0 ? line : line.left(equals);
        const QString rest = equals < 0 ? QString() : line.mid(equals + 1);
        const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
        const QString name = semicolon < 0 ? rest : rest.left(semicolon);
        const QString hint = semicolon < 0 ? QString() : rest.mid(semicolon + 1);
        items.append({ItemPath(name.trimmed()), ItemPath(picture.trimmed()), hint.trimmed()});
    }
    return items;
}

namespace {

QStringList SplitLines(const QString& text)
{
    // "\r\n" stands first in the pattern, so that a Windows line end counts as one break and not
    // two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// Counts the lines ReadLines would accept without a limit. ReadLines stops at MaxItems, so the
// size of its result cannot show whether anything was left out.
int CountLines(const QStringList& lines)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const QString& line) { return !line.trimmed().isEmpty(); }));
}

} // namespace

void TListImg::Load(const QString& fileName)
{
    const std::unique_ptr<TPack> pack = OpenPack(fileName);
    LoadStream(*pack);
}

void TListImg::LoadStream(QIODevice& stream)
{
    const QStringList lines = SplitLines(DecodeText(stream.readAll()));
    QList<TListImgItem> items = ReadLines(lines);
    // Unlike SetLines, a stream without items returns here and leaves the old strip in place.
    if (items.isEmpty())
        return;
    if (CountLines(lines) > MaxItems)
        TellCut();
    setItems(std::move(items));
}

void TListImg::SetLines(const QStringList& lines)
{
    QList<TListImgItem> items = ReadLines(lines);
    if (CountLines(lines) > MaxItems)
        TellCut();
    setItems(std::move(items));
}

void TListImg::setItems(QList<TListImgItem> items)
{
    m_items = std::move(items);
    // A picture that cannot be shown is told, as any other picture of a screen is, once per
    // strip; the strip shows the others. Each picture is looked at once: a strip laid out again
    // reads no file twice.
    QStringList problems;
    for (const TListImgItem& item : std::as_const(m_items)) {
        if (item.picture.isEmpty() || m_checkedPictures.contains(item.picture))
            continue;
        m_checkedPictures.insert(item.picture);
        if (const QString problem = PictureProblem(item.picture); !problem.isEmpty())
            problems << problem;
    }
    if (!problems.isEmpty()) {
        if (TSkStract* builder = TSkStract::building())
            builder->ShowError(problems.join(u'\n'));
        else
            platform::dialogs().error(problems.join(u'\n'));
    }
    if (m_items.isEmpty()) {
        m_hasSelection = false;
        m_selected.clear();
        m_selectedIndex = 0;
        QStringList lines;
        OpenHtmlPage(lines, QString());
        CloseHtmlPage(lines);
        m_page = lines;
        m_html->LoadHtmlText(lines.join(QStringLiteral("\r\n")));
        return;
    }
    // The current item stays current while its name is there; else the strip starts afresh.
    const int index = m_hasSelection ? IndexOfName(m_selected) : -1;
    if (index >= 0) {
        SelectIndex(index);
        return;
    }
    m_hasSelection = false;
    m_selected.clear();
    m_selectedIndex = 0;
    refresh(false);
}

QString TListImg::itemHtml(const TListImgItem& item) const
{
    const QString image =
        QStringLiteral("<img src=\"") + Escaped(item.picture) + QStringLiteral("\">");
    // A picture without a name gets neither link nor frame, even when a step makes it current.
    if (item.name.isEmpty())
        return image;
    // Compares addresses, not contents, so of two identical items just the current one is framed.
    // The argument must therefore be an element of m_items itself, as Render passes it; a copy
    // would not be framed. The framed item has no link, so a click on it picks nothing.
    if (m_hasSelection && m_selectedIndex < Count() && &item == &m_items.at(m_selectedIndex))
        return QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" "
                              "cellspacing=\"0\" bordercolor=\"#FF0000\"><tr><td>") +
               image + QStringLiteral("</td></tr></table>");
    return QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" "
                          "cellspacing=\"0\"  bordercolor=\"#FFFFFF\"><tr><td>") +
           QStringLiteral("<a href=\"") + Escaped(item.name) + QStringLiteral("\">") + image +
           QStringLiteral("</a></td></tr></table>");
}

QString TListImg::arrowHtml(const QString& link, const QString& active, const QString& disabled,
                            bool atEnd) const
{
    // At the end of the row the arrow loses its link only if there is a disabled picture to show
    // in its place.
    if (atEnd && !disabled.isEmpty())
        return QStringLiteral("<td><img src=\"") + Escaped(disabled) + QStringLiteral("\"></td>");
    return QStringLiteral("<td><a href=\"") + link + QStringLiteral("\"><img src=\"") +
           Escaped(active) + QStringLiteral("\" Active></a></td>");
}

void TListImg::Render()
{
    if (m_items.isEmpty())
        return;
    QStringList lines;
    if (m_center)
        lines << QStringLiteral("<center>");
    lines << QStringLiteral("<table border=\"0\"><tr>");
    // Index 0 also covers the start state, so the previous arrow is shown disabled before anything
    // is picked.
    if (!m_prevImage.isEmpty())
        lines << arrowHtml(QStringLiteral("$prev"), m_prevImage, m_prevImageDisabled,
                           m_selectedIndex == 0);
    for (const TListImgItem& item : m_items)
        lines << QStringLiteral("<td>") << itemHtml(item) << QStringLiteral("</td>");
    // From the start state "next" picks the first item: the arrow stays a link until the
    // last item is current.
    if (!m_nextImage.isEmpty())
        lines << arrowHtml(QStringLiteral("$next"), m_nextImage, m_nextImageDisabled,
                           m_hasSelection && m_selectedIndex == Count() - 1);
    lines << QStringLiteral("</tr></table>");
    if (m_center)
        lines << QStringLiteral("</center>");
    OpenHtmlPage(lines, QStringLiteral("Link=FFFFFF leftMargin=%1 topMargin=%2 rightMargin=%3")
                            .arg(0)
                            .arg(1)
                            .arg(0));
    CloseHtmlPage(lines);
    m_page = lines;
    m_html->LoadHtmlText(lines.join(QStringLiteral("\r\n")));
}

int TListImg::IndexOfName(const QString& name) const
{
    // Items that cannot be picked have empty names; without this test an empty name would find one
    // of them.
    if (name.isEmpty())
        return -1;
    // Searching from the end makes the last of several items with the same name win.
    for (int i = Count() - 1; i >= 0; --i)
        if (m_items.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TListImg::SelectIndex(int index)
{
    // This range test is what stops step at both ends: stepping on from the last item, or back
    // from the first, changes nothing.
    if (index < 0 || index >= Count())
        return;
    m_selectedIndex = index;
    m_selected = m_items.at(index).name;
    m_hasSelection = true;
    refresh(true);
}

void TListImg::refresh(bool buttons)
{
    if (m_items.isEmpty())
        return;
    // The row does not jump: its horizontal position survives the new page.
    const int position = m_html->GetHorzPosition();
    Render();
    if (buttons)
        UpdateButtons();
    m_html->SetHorzPosition(position);
}

void TListImg::SelectName(const QString& name)
{
    // The current item keeps its place among items of the same name.
    const bool current = m_hasSelection && m_selectedIndex < Count() && !name.isEmpty() &&
                         m_items.at(m_selectedIndex).name.compare(name, Qt::CaseInsensitive) == 0;
    const int index = current ? m_selectedIndex : IndexOfName(name);
    if (index >= 0)
        SelectIndex(index);
}

void TListImg::UpdateButtons()
{
    if (m_prevButton)
        m_prevButton->setEnabled(m_selectedIndex != 0);
    // In a strip of one item both buttons end up disabled, since index 0 is its first and its
    // last.
    if (m_nextButton)
        m_nextButton->setEnabled(m_selectedIndex < Count() - 1);
}

void TListImg::step(int delta)
{
    // In the start state "next" picks the first item and "prev" does nothing.
    if (m_hasSelection)
        SelectIndex(m_selectedIndex + delta);
    else if (delta > 0)
        SelectIndex(0);
    revealSelected();
}

// A step keeps the row where it is while the frame stays in sight; a frame stepped out of sight
// brings the row along just far enough to show it.
void TListImg::revealSelected()
{
    if (!m_hasSelection)
        return;
    THtmlViewer* viewer = m_html->Viewer;
    // The pictures stand in the page's order: the previous arrow, then one per item.
    const int wanted = m_selectedIndex + (m_prevImage.isEmpty() ? 0 : 1);
    QTextCursor cursor(viewer->document());
    // Each find goes on after the previous hit. With item 2 current and a previous arrow, wanted
    // is 3 and four finds pass the arrow and items 0, 1 and 2.
    for (int n = 0; n <= wanted; ++n) {
        cursor = viewer->document()->find(QString(QChar::ObjectReplacementCharacter), cursor);
        if (cursor.isNull())
            return;
    }
    QTextCursor at(viewer->document());
    // The found cursor stands behind the picture, so a second one is put in front of it to get the
    // left edge.
    at.setPosition(cursor.selectionStart());
    const QRect picture = viewer->cursorRect(at);
    // A picture with no width in its format is taken to be as wide as the cursor rectangle is
    // high.
    const int width = cursor.charFormat().toImageFormat().width() > 0
                          ? int(cursor.charFormat().toImageFormat().width())
                          : picture.height();
    const int margin = 6; // the frame around the picture
    const int left = picture.left() - margin;
    const int right = picture.left() + width + margin;
    const int visible = viewer->viewport()->width();
    const int position = m_html->GetHorzPosition();
    // Edges are relative to the visible area. A left edge at -20 with the row at 100 scrolls to
    // 80; a right edge at 330 in a view 300 wide scrolls 30 further.
    if (left < 0)
        m_html->SetHorzPosition(position + left);
    else if (right > visible)
        m_html->SetHorzPosition(position + right - visible);
}

void TListImg::Select(const QString& command)
{
    QString text = command;
    const bool next = text.compare(QLatin1String("next"), Qt::CaseInsensitive) == 0;
    const bool prev = text.compare(QLatin1String("prev"), Qt::CaseInsensitive) == 0;
    THtmlViewer* viewer = m_html->Viewer;
    if (next || prev) {
        step(next ? 1 : -1);
        // The report carries the item now current. A step refused at the end of the row leaves
        // m_selected as it was, so the same name is reported again.
        text = m_selected;
    } else {
        SelectName(text);
    }
    // No named item (the start state, an empty strip, a picture without a name): nothing to
    // report, the screen would be asked for no file.
    if (text.isEmpty())
        return;
    RHelpAction action;
    // Prefix "show" and item "b.gif" give "show*b.gif"; without a prefix the name goes out alone.
    action.Command = m_actionPrefix.isEmpty() ? text : m_actionPrefix + QLatin1Char('*') + text;
    action.Sender = this;
    // The row takes no clicks while the screen handles the pick, whatever the handler does.
    QPointer<TListImg> self(this);
    viewer->setEnabled(false);
    // Switches the viewer on again on every way out, exceptions included. The handler may destroy
    // the strip, hence the test of self. The guard is declared after self and so is destroyed
    // before it, which keeps its reference valid.
    struct Enable
    {
        QPointer<TListImg>& self;
        ~Enable()
        {
            if (self) {
                self->m_html->Viewer->setEnabled(true);
                // A disabled widget loses the keyboard focus; it is given back so that further
                // arrow keys reach the viewer and its event filter.
                if (self->m_html->isVisible())
                    self->m_html->Viewer->setFocus();
            }
        }
    } enable{self};
    if (m_onAction)
        m_onAction(action);
}

void TListImg::KeyDown(int key)
{
    if (key == Qt::Key_Right)
        Select(QStringLiteral("next"));
    else if (key == Qt::Key_Left)
        Select(QStringLiteral("prev"));
    if (m_html->isVisible())
        m_html->Viewer->setFocus();
}

void TListImg::linkClicked(const QString& link, bool& handled)
{
    // An item is picked, whatever its name names: never followed, never opened by the shell.
    if (IndexOfName(link) >= 0) {
        handled = true;
        Select(link);
        return;
    }
    // What is not an item, such as the arrows' "$prev" and "$next", takes the panel's usual path.
    m_html->HotSpotClick(link, handled);
}

void TListImg::Hover(const QString& link)
{
    QWidget* port = m_html->Viewer->viewport();
    if (link.isEmpty()) {
        port->setCursor(Qt::ArrowCursor);
        port->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    port->setCursor(TSkStract::CursorByName(QStringLiteral("141"))); // ZOOM_IN
    // A tip is rich text when it looks like it: the hint is written out so that it shows as
    // the list file has it.
    const QString hint = HintOf(link);
    const QString tip = hint.isEmpty() ? QString() : Qt::convertFromPlainText(hint);
    // Set on the widget and also shown at once, so the hint needs no waiting time and changes as
    // the pointer goes from one picture to the next.
    port->setToolTip(tip);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), tip, port);
}

void TListImg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_html->setGeometry(rect());
}

bool TListImg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_html->Viewer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys can carry the keypad flag, which must not count as a modifier. With Shift,
        // Ctrl or Alt held the key goes on to the viewer.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && mods == Qt::NoModifier) {
            KeyDown(key->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TListImg* GetListImg(TSkStract& stract, const QString& name)
{
    // The cast gives null when the component found is of another type, so callers must test the
    // result.
    return qobject_cast<TListImg*>(stract.GetComponent(name, QStringLiteral("list_img")));
}

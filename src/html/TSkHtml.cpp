/*
 * Adds link handling, history captions, tree syncing and drag scrolling to the THtmlEx panel. The
 * constructor ties the viewer's signals to the methods here. A clicked link goes to HotSpotClick,
 * which sorts it by kind and raises an action through OnAction, shows a picture, moves the linked
 * tree or hands the link to the shell. The drag methods share the press point and the Dragging
 * flag, and work only while MoveCursor is on.
 */
#include "TSkHtml.h"

#include "DatPack.h"
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "PictureWindow.h"
#include "controls/TSkLabel.h"
#include "skForm.h"
#include "skTreeLink.h"
#include "skUseStract.h"

namespace {

// Tree values name pages relative to the program folder with "\", as archive names do.
QString TreeValue(const QString& fullPath)
{
    // The folder must be stripped before the separators change: "html/a.htm" below the program
    // folder becomes "html\a.htm".
    QString relative = StripProgramFolder(fullPath);
    return relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void Select(QWidget* tree, const QString& value)
{
    auto* link = qobject_cast<TSkTreeLink*>(tree);
    // A tree already on this value, in whatever letter case, is not selected again. A widget that
    // is null or no TSkTreeLink is ignored.
    if (link && link->GetSelectedValue().compare(value, Qt::CaseInsensitive) != 0)
        link->SelectByValue(value);
}

} // namespace

TSkHtml::TSkHtml(QWidget* owner) : THtmlEx(owner)
{
    Viewer->setDefBackground(Qt::white);
    Viewer->setHistoryMaxCount(20);

    // This object is the context of the connection, so an owner can disconnect it and handle
    // clicks itself, as TListImg does.
    connect(Viewer, &THtmlViewer::hotSpotClick, this,
            [this](const QString& link, bool* handled) { HotSpotClick(link, *handled); });
    connect(Viewer, &THtmlViewer::hotSpotCovered, this, &THtmlEx::SyncScrollBars);
    connect(Viewer, &THtmlViewer::historyChange, this, &TSkHtml::HistoryChanged);
    connect(Viewer, &THtmlViewer::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos) {
                // A form to be moved takes the press, and drag scrolling does not start.
                if (MoveForm)
                    MoveForm->FormMouseDown(button, shift, pos.x(), pos.y());
                else
                    DragMouseDown(button, shift, pos);
            });
    connect(Viewer, &THtmlViewer::mouseUp, this, &TSkHtml::DragMouseUp);
    connect(Viewer, &THtmlViewer::mouseMoved, this, &TSkHtml::DragMouseMove);
}

TSkHtml::~TSkHtml() = default;

void TSkHtml::SetMoveCursor(bool value)
{
    MoveCursor = value;
    // Text selection is switched off while dragging scrolls the page, or the same mouse movement
    // would also mark text.
    Viewer->setNoSelect(value);
}

// LinkTreeEx takes precedence and LinkTree is then left alone. For LinkTree, a name not found in
// the archive as a full path is resolved against the folder of the page now shown.
void TSkHtml::SyncTree(const QString& fileName)
{
    if (LinkTreeEx) {
        Select(LinkTreeEx, TreeValue(FullPath(fileName)));
    } else if (LinkTree) {
        QString full = FullPath(fileName);
        if (!ArchiveFileExists(full))
            full = ResolvePath(fileName, FolderOf(Viewer->currentFile()));
        Select(LinkTree, TreeValue(full));
    }
}

QString TSkHtml::ShowPicture(const QString& base, const QString& picture)
{
    const QString resolved = ResolvePath(picture, FolderOf(base));
    // The path is escaped because it goes into an attribute, where a quote or "&" in a file name
    // would break the tag.
    Viewer->loadFromBuffer(
        (QStringLiteral("<img src=\"") + resolved.toHtmlEscaped() + QStringLiteral("\">"))
            .toUtf8());
    SyncScrollBars();
    return resolved;
}

void TSkHtml::raise(const QString& command)
{
    RHelpAction action;
    action.Command = command;
    action.Sender = this;
    if (OnAction)
        OnAction(action);
}

void TSkHtml::HotSpotClick(const QString& link, bool& handled)
{
    // With ActionPrefix "menu", the command link "$next" raises "menu*next": mid(1) drops the
    // leading mark.
    const QString prefix = ActionPrefix.isEmpty() ? QString() : ActionPrefix + QLatin1Char('*');
    switch (LinkKindOf(link)) {
    case THtmlLinkKind::Command:
        raise(prefix + link.mid(1));
        break;
    case THtmlLinkKind::Flash:
        // ActionPrefix is not used here; the command is "swf*" and the path resolved against the
        // current page's folder.
        raise(QStringLiteral("swf*") + ResolvePath(link, FolderOf(Viewer->currentFile())));
        break;
    case THtmlLinkKind::Picture:
        // Set for both branches, so the viewer does not follow the picture link as well.
        handled = true;
        if (OpenPictures)
            ShowPictureWindow(Viewer->currentFile(), link);
        else
            raise(prefix + link);
        break;
    case THtmlLinkKind::Page:
        // Moves the tree alone, by the file part without its anchor; handled is left as it came.
        SyncTree(SplitAnchor(link).file);
        break;
    case THtmlLinkKind::Anchor:
        break;
    case THtmlLinkKind::Other:
        ShellOpen(link, QString(), QStringLiteral("open"));
        break;
    }
}

void TSkHtml::HistoryChanged()
{
    const int index = Viewer->historyIndex();
    // The index is checked against the titles, so an empty history leaves the label as it was.
    if (TitleLabel && index >= 0 && index < Viewer->historyTitles().size())
        TitleLabel->SetCaption(Viewer->historyTitles().at(index));
    SyncScrollBars();
}

int TSkHtml::historyCount() const
{
    return int(Viewer->history().size());
}

int TSkHtml::historyCurrent() const
{
    return Viewer->historyIndex();
}

QString TSkHtml::historyCaption(int index) const
{
    const QStringList& titles = Viewer->historyTitles();
    if (index < 0 || index >= titles.size())
        return {};
    // A page without a title is listed by its file name.
    return titles.at(index).isEmpty() ? historyFile(index) : titles.at(index);
}

QString TSkHtml::historyFile(int index) const
{
    const QStringList& files = Viewer->history();
    return index >= 0 && index < files.size() ? files.at(index) : QString();
}

void TSkHtml::DragMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& pos)
{
    if (!MoveCursor)
        return;
    DragStartX = pos.x();
    DragStartY = pos.y();
    Dragging = true;
}

void TSkHtml::DragMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&)
{
    if (MoveCursor)
        Dragging = false;
}

void TSkHtml::DragMouseMove(Qt::KeyboardModifiers, const QPoint& pos)
{
    if (!MoveCursor || !Dragging)
        return;
    // Integer division truncates towards zero: within 9 pixels of the press nothing moves.
    Viewer->setHorizontalPosition(Viewer->horizontalPosition() + (DragStartX - pos.x()) / 10);
    Viewer->setVerticalPosition(Viewer->verticalPosition() + (DragStartY - pos.y()) / 10);
    SyncScrollBars();
}

TSkHtml* GetHtml(TSkStract& stract, const QString& name)
{
    return qobject_cast<TSkHtml*>(stract.GetComponent(name, QStringLiteral("html")));
}

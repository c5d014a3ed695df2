#include "TfrmViewPic.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "PictureWindow.h"
#include "Platform.h"
#include "TSkHtml.h"
#include "controls/TSkLabel.h"
#include "skCommand.h"
#include "skPictures.h"
#include "skUseStract.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <cmath>

namespace {

const QString& ViewerCaption()
{
    static const QString caption = QStringLiteral("Увеличенное изображение");
    return caption;
}

} // namespace

TfrmViewPic::TfrmViewPic(QWidget* owner) : TSkForm(owner)
{
    setWindowTitle(ViewerCaption());
    resize(234, 156);
    const QString file = QString::fromLatin1(StructFile);
    setStructFile(file);
    if (ArchiveFileExists(file)) {
        m_stract = std::make_unique<TSkStract>(this, file);
        m_stract->setOnAction([this](RHelpAction& action) { ViewPicAction(action.Command); });
        m_stract->LoadStructure();
        m_stract->AttachForm();
        m_html = m_stract->Find<TSkHtml>(QStringLiteral("html"));
        if (m_html) {
            m_html->SetMoveCursor(true);
            // The skin gave the page area a palette of its own: the panel's colour goes there
            // too, or the page's margins stay white around the picture.
            QWidget* page = m_html->Viewer->viewport();
            QPalette palette = page->palette();
            palette.setColor(QPalette::Base, m_html->Viewer->defBackground());
            page->setPalette(palette);
        }
    }
    // Whatever the screen says, Esc leaves the picture.
    setEscClose(true);
    if (windowTitle().isEmpty())
        setWindowTitle(ViewerCaption());
    m_designedCaption = windowTitle();
}

TfrmViewPic::~TfrmViewPic()
{
    // The builder goes before the form's children it made.
    m_stract.reset();
}

QString TfrmViewPic::CaptionFile(const QString& picture)
{
    const QString name = FileNameOf(picture);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    return FolderOf(picture) + stem + QStringLiteral(".cap");
}

QString TfrmViewPic::ReadCaption(const QString& picture)
{
    const QString file = CaptionFile(picture);
    if (!ArchiveFileExists(file))
        return {};
    const QString text = DecodeText(OpenPack(file)->bytes());
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (end < 0 ? text : text.left(end)).trimmed();
}

void TfrmViewPic::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    // The window has no frame of the system's: its title label shows the caption.
    if (m_stract)
        if (auto* title = m_stract->Find<TSkLabel>(QStringLiteral("title")))
            title->SetCaption(caption);
}

void TfrmViewPic::Show(const QString& base, const QString& picture)
{
    m_base = base.isEmpty() ? ProgramFolder() : base;
    if (!m_html)
        return;
    // A link's anchor names no file: the picture is the file before it.
    m_picture = SplitAnchor(m_html->ShowPicture(m_base, picture)).file;
    const QString caption = ReadCaption(m_picture);
    setCaption(caption.isEmpty() ? m_designedCaption : caption);
    fitWindow();
}

void TfrmViewPic::fitWindow()
{
    // The page as laid out without wrapping: the picture and the document's margins, one line
    // high. Measured on a copy: the hidden panel's viewer has no width of its own yet. The copy
    // reads the picture through the viewer's hooks.
    const std::unique_ptr<QTextDocument> page(m_html->Viewer->document()->clone(m_html->Viewer));
    page->setTextWidth(-1);
    const QSize laidOut(int(std::ceil(page->size().width())),
                        int(std::ceil(page->size().height())));
    m_needed = QSize(laidOut.width() + (width() - m_html->width()) + 1,
                     laidOut.height() + (height() - m_html->height()) + 1);

    std::optional<QRect> area = screenArea();
    if (!area) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen)
            area = screen->availableGeometry();
    }
    if (area && (area->width() < m_needed.width() || area->height() < m_needed.height())) {
        // Too large for the screen: the whole work area, the picture scrolls (drag or bars),
        // and the window keeps its close button and Esc.
        setMinimumSize(0, 0);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // A picture smaller than the designed window leaves it at that size: its buttons need room.
    setMinimumSize(m_needed);
    resize(size().expandedTo(m_needed));
    if (area)
        move(area->center() - rect().center());
}

void TfrmViewPic::SavePicture()
{
    if (m_picture.isEmpty())
        return;
    const QString extension = ExtensionOf(m_picture);
    // The name the child reads in the title, where the picture has one; a file's own name is
    // for the program.
    QString name = FileNameOf(m_picture);
    QString caption = windowTitle() == m_designedCaption ? QString() : windowTitle();
    caption.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")),
                    QStringLiteral(" "));
    caption = caption.simplified();
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    if (!caption.isEmpty())
        name = caption + extension;
    // The dialog adds the patterns to each description.
    const QString filter = extension.isEmpty()
                               ? QStringLiteral("Все файлы|*.*")
                               : QStringLiteral("Картинка|*%1|Все файлы|*.*").arg(extension);
    QString target = platform::dialogs().saveFileName(QStringLiteral("Сохранить картинку"), filter,
                                                      UserFolder(QStandardPaths::PicturesLocation) +
                                                          QLatin1Char('/') + name);
    if (target.isEmpty())
        return;
    // The default extension: a name given without one gets the picture's.
    if (QFileInfo(target).suffix().isEmpty() && !extension.isEmpty())
        target += extension;
    // The bytes as they are, from the archive first: no decoding, nothing lost.
    const QByteArray bytes = OpenPack(m_picture)->bytes();
    if (bytes.isEmpty())
        return; // the archive reader has told the user
    WritePictureFile(target, bytes);
}

void TfrmViewPic::SetAsWallpaper()
{
    if (!m_picture.isEmpty())
        SetPictureAsWallpaper(m_picture, QStringLiteral("Sailboat.bmp"));
}

void TfrmViewPic::ViewPicAction(const QString& command)
{
    const TSkCommand parsed(command);
    if (parsed.Count() == 0)
        return;
    const QString& name = parsed.Commands.front().Name;
    if (name == QLatin1String("save_as"))
        SavePicture();
    else if (name == QLatin1String("wallpaper"))
        SetAsWallpaper();
    else if (name == QLatin1String("print") && !m_picture.isEmpty())
        PrintPictureFile(this, m_picture);
    else
        platform::dialogs().message(name);
}

void ShowViewPicWindow(const QString& base, const QString& picture)
{
    TfrmViewPic window(QApplication::activeWindow());
    if (!window.HasViewer()) {
        ShowPlainPictureWindow(base, picture);
        return;
    }
    window.Show(base, picture);
    window.ShowModal();
}

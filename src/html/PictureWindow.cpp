/*
 * Sends picture requests through one replaceable function held by Entry(): ShowPictureWindow calls
 * it when it is set and otherwise opens the plain scrolling dialog. InstallPictureEntries fills
 * that function and the printing one.
 */
#include "PictureWindow.h"

#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "PrintPreview.h"
#include "TSkHtml.h"
#include "TfrmViewPic.h"
#include "skPictures.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

TPictureWindowEntry& Entry()
{
    // Made on first use, so it is ready however early a caller comes; it starts empty, which means
    // the plain window.
    static TPictureWindowEntry entry;
    return entry;
}

} // namespace

void ShowPlainPictureWindow(const QString& base, const QString& picture)
{
    const QString path = ResolvePath(picture, FolderOf(base));
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Увеличенное изображение"));
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(LoadHtmlImage(path)));
    label->setAlignment(Qt::AlignCenter);
    auto* area = new QScrollArea;
    area->setWidget(label);
    area->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    // The picture's size capped at 1000 by 700, plus 4 pixels each way: a 1600 by 500 picture
    // opens at 1004 by 504 and scrolls sideways.
    window.resize(label->sizeHint().boundedTo(QSize(1000, 700)) + QSize(4, 4));
    window.exec();
}

void ShowPictureWindow(const QString& base, const QString& picture)
{
    if (Entry())
        Entry()(base, picture);
    else
        ShowPlainPictureWindow(base, picture);
}

TPictureWindowEntry SetPictureWindowEntry(TPictureWindowEntry entry)
{
    // A moved-from function has an unspecified value, so the next line has to assign it.
    TPictureWindowEntry previous = std::move(Entry());
    Entry() = std::move(entry);
    return previous;
}

void PrintPictureFile(QWidget* owner, const QString& fileName)
{
    // Hidden: a child made after its parent was shown stays hidden until shown itself.
    TSkHtml panel(owner);
    panel.hide();
    panel.resize(owner ? owner->size() : QSize(640, 480));
    panel.ShowPicture(ProgramFolder(), fileName);
    // The panel lives in this stack frame, so its viewer is valid only until this call returns.
    PrintPreview(owner, *panel.Viewer);
}

void InstallPictureEntries()
{
    SetPictureWindowEntry(ShowViewPicWindow);
    SetPrintPictureEntry(PrintPictureFile);
}

#include "PictureWindow.h"

#include "HtmlHooks.h"
#include "PathUtils.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

void ShowPlainWindow(const QString& base, const QString& picture)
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
    window.resize(label->sizeHint().boundedTo(QSize(1000, 700)) + QSize(4, 4));
    window.exec();
}

TPictureWindowEntry& Entry()
{
    static TPictureWindowEntry entry;
    return entry;
}

} // namespace

void ShowPictureWindow(const QString& base, const QString& picture)
{
    if (Entry())
        Entry()(base, picture);
    else
        ShowPlainWindow(base, picture);
}

TPictureWindowEntry SetPictureWindowEntry(TPictureWindowEntry entry)
{
    TPictureWindowEntry previous = std::move(Entry());
    Entry() = std::move(entry);
    return previous;
}

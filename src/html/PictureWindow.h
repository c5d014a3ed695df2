#pragma once

#include <QString>
#include <functional>

class QWidget;

// The picture viewer's entry: shows one picture (resolved against the base page's folder)
// modally. The picture viewer installs itself here; until then a plain window shows it.
using TPictureWindowEntry = std::function<void(const QString& base, const QString& picture)>;

void ShowPictureWindow(const QString& base, const QString& picture);
// Returns the entry installed before; an empty entry restores the plain window.
TPictureWindowEntry SetPictureWindowEntry(TPictureWindowEntry entry);

// The plain window: the picture in a scrolling dialog. The viewer falls back to it when its
// screen cannot be built.
void ShowPlainPictureWindow(const QString& base, const QString& picture);

// Prints one picture file through the print preview: a hidden panel shows it alone and is
// freed afterwards. The entry of "img_print".
void PrintPictureFile(QWidget* owner, const QString& fileName);

// Installs the picture viewer (TfrmViewPic) and PrintPictureFile as the program's entries for
// picture links and for printing pictures. Called once at start-up.
void InstallPictureEntries();

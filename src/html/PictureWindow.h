#pragma once

#include <QString>
#include <functional>

// The picture viewer's entry: shows one picture (resolved against the base page's folder)
// modally. The picture viewer installs itself here; until then a plain window shows it.
using TPictureWindowEntry = std::function<void(const QString& base, const QString& picture)>;

void ShowPictureWindow(const QString& base, const QString& picture);
// Returns the entry installed before; an empty entry restores the plain window.
TPictureWindowEntry SetPictureWindowEntry(TPictureWindowEntry entry);

#pragma once

#include <QStandardPaths>
#include <QString>

// Path routines. Both "\" and "/" are accepted as separators; paths made here use "/".
// "Absolute" means a drive letter ("C:...") or a leading "/".

bool IsAbsolutePath(const QString& path);
QString ProgramFolder(); // folder of the executable, with a trailing separator
QString WindowsFolder(); // the user's application data folder, with a trailing separator
QString AddBackslash(const QString& path);
QString RemoveBackslash(const QString& path);
QString FullPath(const QString& path);
QString StripProgramFolder(const QString& path);
QString ResolvePath(const QString& path, const QString& base);
// 0 fixed, 1 CD-ROM, 2 removable, 3 network, 4 RAM, 5 unknown or missing.
int DriveKind(const QString& path);
int ProgramDriveKind();
void ShellOpen(const QString& fileName, const QString& parameters, const QString& verb);
// False when no desktop of this system took it.
bool SetWallpaper(const QString& fileName, bool tile);
QString DefaultPrinter();
// The user's folder of that kind (pictures, documents …) where a save dialog starts; the home
// folder when the user has none, since a dialog refuses its own proposal in a missing folder.
QString UserFolder(QStandardPaths::StandardLocation location);
bool NoPrinter(const QString& message);
bool IsEven(long long n);

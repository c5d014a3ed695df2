#pragma once

#include <QString>

// Appends "DD.MM.YYYY HH:NN:SS : text" to today's log file. Throws TError when the file
// cannot be written; drops the entry silently when the log folder cannot be made.
void WriteLog(const QString& text);
// The folder the log goes to: "log" in the program folder when writable, else the user's
// state folder. Also where crash screenshots go.
QString LogFolder();

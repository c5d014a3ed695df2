#pragma once

#include <QString>

class QFile;

// Appends "DD.MM.YYYY HH:NN:SS : text" to today's log file. Never throws: an entry that cannot
// be written is dropped, leaving the file as it was, and the failure is reported once on
// standard error.
void WriteLog(const QString& text);
// The folder the log goes to: "log" in the program folder when writable, else the user's
// state folder. Also where crash screenshots go.
QString LogFolder();
// Writes all the bytes or fails with the file's error string telling why (a short write alone
// leaves it empty). For diagnostic files, which must never stop the program.
bool WriteAll(QFile& file, const QByteArray& bytes);

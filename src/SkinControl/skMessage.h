#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The program's own message box: built from "struct_message.txt" (its label "label_messge"
// gets the text) when that file can be read, else the plain message box. "#13#10" in the text
// is a line break. Modal; returns when the user closed it.
void ShowMessageBox(const QString& text, const QFont* font = nullptr);

// The frame of the HTML pages the program writes for its viewer.
void OpenHtmlPage(QStringList& lines, const QString& bodyAttributes);
void CloseHtmlPage(QStringList& lines);

// On: the hourglass everywhere. Off: pending events first, then the default cursor, whatever
// was set before.
void BusyCursor(bool on);

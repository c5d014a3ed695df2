#pragma once

#include "RealPlatform.h"

// The platform services of a widget program: message boxes and file dialogs over the active
// window, and the system's default printer.

class RealDialogs : public IDialogs
{
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    // filter: Qt's "Pictures (*.jpg *.bmp);;All (*)" or the older "Pictures|*.jpg;*.bmp|All|*.*".
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
};

class WidgetSystem : public RealSystem
{
public:
    QString defaultPrinter() const override; // QPrinterInfo::defaultPrinterName()
};

// A filter in "name|patterns|name|patterns" form as Qt's file dialogs take it; any other text
// unchanged.
QString QtFileFilter(const QString& filter);

// Installs RealDialogs and WidgetSystem; call once after the QApplication exists.
void InstallWidgetPlatform();

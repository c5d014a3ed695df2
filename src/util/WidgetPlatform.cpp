/*
 * Puts Qt's own message boxes and file dialogs, and the system's default printer, behind the
 * platform services. Every dialog takes the window active at the moment of the call as its parent,
 * and the message boxes carry the application's display name. File filters pass through
 * QtFileFilter on their way to Qt, and InstallWidgetPlatform hands both service objects to
 * platform.
 */
#include "WidgetPlatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>

namespace {

QWidget* owner()
{
    return QApplication::activeWindow();
}

QString title()
{
    return QApplication::applicationDisplayName();
}

} // namespace

void RealDialogs::message(const QString& text)
{
    QMessageBox::information(owner(), title(), text);
}

void RealDialogs::error(const QString& text)
{
    QMessageBox::critical(owner(), title(), text);
}

bool RealDialogs::confirm(const QString& text)
{
    return QMessageBox::question(owner(), title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString RealDialogs::openFileName(const QString& title, const QString& filter,
                                  const QString& folder)
{
    return QFileDialog::getOpenFileName(owner(), title, folder, QtFileFilter(filter));
}

QString RealDialogs::saveFileName(const QString& title, const QString& filter,
                                  const QString& folder)
{
    return QFileDialog::getSaveFileName(owner(), title, folder, QtFileFilter(filter));
}

QString WidgetSystem::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs, so a last name without patterns is dropped: "A|*.a;*.b|B" gives "A
    // (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        entries.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

void InstallWidgetPlatform()
{
    // Static because platform receives their addresses, which must stay valid after this function
    // returns.
    static RealDialogs dialogs;
    static WidgetSystem system;
    platform::setDialogs(&dialogs);
    platform::setSystem(&system);
}

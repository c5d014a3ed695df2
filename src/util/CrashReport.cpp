/*
 * Turns an error into a screenshot file and a message box that names it. CrashReport derives the
 * path from the clock, has SaveScreenshot fill it, then shows the dialog and returns the path; a
 * failed screenshot does not stop the message.
 */
#include "CrashReport.h"

#include "Errors.h"
#include "ImageUtils.h"
#include "Log.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

QString CrashReport(const TError& error)
{
    const QString time = platform::clock().now().toString(QStringLiteral("HH:mm:ss"));
    const QString folder = LogFolder();
    QDir().mkpath(folder);
    // Windows file names cannot hold colons, so 14:05:09 gives "AV_14.05.09.jpg".
    const QString file = folder + QStringLiteral("AV_") +
                         QString(time).replace(QLatin1Char(':'), QLatin1Char('.')) +
                         QStringLiteral(".jpg");
    // Taken before the dialog opens, or the message box could cover the screen being recorded.
    SaveScreenshot(file, 50);
    const QStringList lines = {
        error.message(),
        QString(),
        QStringLiteral("Если вы видите это окно:"),
        QStringLiteral("1. Перезапустите программу."),
        QStringLiteral("2. Повторите те действия которые привели к ошибке."),
        QStringLiteral("3. Запишите все шаги подробно (желательно делая скриншоты)"),
        QString(),
        QStringLiteral("Создан файл: ") + file,
    };
    platform::dialogs().error(lines.join(QStringLiteral("\r\n")));
    return file;
}

bool SaveScreenshot(const QString& fileName, int quality)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull())
        return false;
    const QByteArray jpeg = BitmapToJpeg(shot.toImage(), quality);
    if (jpeg.isEmpty())
        return false;
    // The report goes on without its picture; a picture that could not be written in full is
    // taken away rather than left empty or cut.
    const bool existed = QFileInfo::exists(fileName);
    // Opening for writing creates the file, so its existence has to be read before this.
    // Unbuffered, a full disk fails the write itself instead of a later flush.
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, jpeg))
        return true;
    qWarning("cannot write the screenshot \"%s\": %s", qUtf8Printable(fileName),
             qUtf8Printable(file.errorString()));
    // A failed open created nothing to remove.
    if (file.isOpen() && !existed)
        file.remove();
    return false;
}

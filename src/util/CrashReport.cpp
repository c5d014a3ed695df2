#include "CrashReport.h"

#include "Errors.h"
#include "ImageUtils.h"
#include "Log.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

QString CrashReport(const TError& error)
{
    const QString time = platform::clock().now().toString(QStringLiteral("HH:mm:ss"));
    const QString folder = LogFolder();
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("AV_") +
                         QString(time).replace(QLatin1Char(':'), QLatin1Char('.')) +
                         QStringLiteral(".jpg");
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

void SaveScreenshot(const QString& fileName, int quality)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull())
        return;
    const QByteArray jpeg = BitmapToJpeg(shot.toImage(), quality);
    QFile file(fileName);
    if (!jpeg.isEmpty() && file.open(QIODevice::WriteOnly))
        file.write(jpeg);
}

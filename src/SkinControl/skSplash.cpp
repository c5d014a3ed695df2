/*
 * Shows the splash window described by one "*"-separated value and moves its progress bar while a
 * screen is built. make() may run again: it keeps the window and the bar and gives them the new
 * picture and numbers. The bar is a child of the window and both are held by QPointer, so after
 * close() they read as null, step() does nothing and the next make() creates them anew.
 */
#include "skSplash.h"

#include "Errors.h"
#include "LoadPicture.h"
#include "Log.h"
#include "PathUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

// The splash is only decoration: a picture that cannot be read is logged, and the screen is
// built without it.
QImage readPicture(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("Не найден файл ") + file);
        return {};
    }
    try {
        return DecodePicture(source.readAll(), file);
    } catch (const TError& error) {
        WriteLog(error.message());
        return {};
    }
}

} // namespace

void TSkSplash::make(const QString& value)
{
    m_step = 1;
    QStringList parts = value.split(QLatin1Char('*'));
    const QString file = ResolvePath(parts.value(0), QString());
    m_bitmap = QPixmap::fromImage(readPicture(file));
    if (!m_window) {
        auto* splash = new QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                               Qt::WindowStaysOnTopHint);
        splash->setObjectName(QStringLiteral("Splash"));
        m_window = splash;
    }
    auto* splash = static_cast<QLabel*>(m_window.data());
    splash->setPixmap(m_bitmap);
    splash->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!m_bitmap.isNull())
        splash->resize(m_bitmap.size());
    // Anything after the file name asks for a bar. The numbers start from the present step and
    // geometry, so those not read stay as they are: "a.png*5*10" sets step 5 and left 10 and keeps
    // top, width and height.
    if (parts.size() > 1) {
        if (!m_bar) {
            m_bar = new QProgressBar(splash);
            m_bar->setTextVisible(false);
            m_bar->setRange(0, 100);
            m_bar->setValue(0);
        }
        // step, left, top, width, height
        int numbers[5] = {m_step, m_bar->x(), m_bar->y(), m_bar->width(), m_bar->height()};
        for (int i = 0; i < 5 && i + 1 < parts.size(); ++i) {
            bool ok = false;
            const int n = parts[i + 1].trimmed().toInt(&ok);
            if (!ok)
                break;
            numbers[i] = n;
        }
        m_step = numbers[0];
        m_bar->setGeometry(numbers[1], numbers[2], numbers[3], numbers[4]);
        m_bar->show();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    splash->repaint();
    // The build that follows holds up the event loop, so the window's pending events are handled
    // here.
    QCoreApplication::processEvents();
}

void TSkSplash::step()
{
    if (!m_bar)
        return;
    int value = m_bar->value() + m_step;
    // Past 100 the bar starts over with one step: with step 30, 90 becomes 120 and so 30. Exactly
    // 100 is kept.
    if (value > 100)
        value = m_step;
    m_bar->setValue(value);
}

void TSkSplash::finish()
{
    if (m_closeAuto)
        close();
    else if (m_bar)
        m_bar->setValue(m_bar->maximum());
}

void TSkSplash::close()
{
    // The bar goes with its parent window. A second call deletes a null pointer, which does
    // nothing.
    delete m_window.data();
    m_bitmap = QPixmap();
}

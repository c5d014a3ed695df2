#include "uStartup.h"

#include "Platform.h"
#include "RealPlatform.h"
#include "WidgetPlatform.h"
#include "skApplication.h"
#include "uGame4.h"
#include "uMain.h"
#include "uScreens.h"
#include "uTask4.h"

#include <QDir>
#include <QFile>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

const char* OptionValue(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return argv[i + 1];
    return nullptr;
}

bool HasOption(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

// Milliseconds since the process started, from the kernel's start time of this process.
double MillisecondsSinceStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble(); // field 22: starttime
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startTicks / ticks) * 1000.0;
}

QByteArray PeakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified();
    return "?";
}

// Ends the program once the window is first on screen, saying when and at what memory cost.
class ExposeWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_done) {
            m_done = true;
            std::printf("exposed %.1f ms VmHWM %s\n", MillisecondsSinceStart(),
                        PeakResident().constData());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

// The clock of the played seconds in a screenshot: each example is drawn from its own moment.
class SteppingClock : public IClock
{
public:
    QDateTime now() const override { return m_start.addMSecs(m_elapsed); }
    void advance(int ms) { m_elapsed += ms; }

private:
    QDateTime m_start = platform::clock().now();
    qint64 m_elapsed = 0;
};

// Screenshots are drawn at one fixed moment, so the exercises draw the same problems each time
// and two pictures of the same screen can be compared pixel by pixel.
class FixedClock : public IClock
{
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC);
    }
};

} // namespace

bool SaveScreenshots(TScreens& screens, const QString& folder)
{
    static const char* const names[] = {"main", "task1", "task2", "task3", "task4"};
    QDir().mkpath(folder);
    bool ok = true;
    const QList<TSkForm*> forms = screens.forms();
    for (int i = 0; i < forms.size(); ++i) {
        TSkForm* form = forms.at(i);
        if (!form)
            continue;
        form->show();
        QCoreApplication::processEvents();
        if (form == frmTask4 && frmTask4->Field) {
            // A few seconds of play, so the picture shows examples on their way down.
            SteppingClock clock;
            IClock* previous = platform::setClock(&clock);
            for (int tick = 0; tick < 120; ++tick) {
                clock.advance(TGamePoleModel::Interval);
                frmTask4->Field->Tick();
            }
            platform::setClock(previous);
        }
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(QString::fromLatin1(names[i]) + ".png");
        if (!form->grab().save(file)) {
            std::fprintf(stderr, "trainer: cannot write %s\n", qPrintable(file));
            ok = false;
        }
        form->hide();
    }
    return ok;
}

int RunTrainer(int argc, char** argv)
{
    const char* shotFolder = OptionValue(argc, argv, "--screenshots");
    const bool bench = HasOption(argc, argv, "--bench-startup");
    if (shotFolder) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
    }
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trainer"));
    InstallWidgetPlatform();
    ConsoleDialogs console;
    if (shotFolder)
        platform::setDialogs(&console); // nobody is there to answer a dialog

    // The screens make the program folder the current one; a relative picture folder is the
    // caller's.
    const QString shotPath =
        shotFolder ? QDir(QString::fromLocal8Bit(shotFolder)).absolutePath() : QString();
    int result = 0;
    FixedClock fixedClock;
    IClock* realClock = shotFolder ? platform::setClock(&fixedClock) : nullptr;
    {
        TScreens screens;
        if (shotFolder) {
            result = SaveScreenshots(screens, shotPath) ? 0 : 1;
        } else if (frmMain) {
            // Closing the main menu ends the program, whatever else is open.
            QObject::connect(frmMain, &TSkForm::closed, &app, &QCoreApplication::quit);
            ExposeWatch watch;
            if (bench) {
                frmMain->winId(); // the window exists before it is shown, to be watched
                if (frmMain->windowHandle())
                    frmMain->windowHandle()->installEventFilter(&watch);
            }
            frmMain->show();
            result = app.exec();
        }
    }
    if (shotFolder)
        platform::setClock(realClock);
    platform::setDialogs(nullptr);
    return result;
}

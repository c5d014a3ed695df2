#include "uStartup.h"

#include "Platform.h"
#include "WidgetPlatform.h"
#include "skApplication.h"
#include "uAccessible.h"
#include "uCommandLine.h"
#include "uExposed.h"
#include "uMain.h"
#include "uScreens.h"
#include "uScreenshots.h"
#include "uWorksheets.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

// The first text to be measured makes fontconfig read its configuration, a large part of
// starting up. Begun on a second core first thing, that reading overlaps with the connection to
// the window system; wait() is called before anything can need a font, so the library is never
// set up twice. The thread calls no Qt at all: it runs while the main thread creates the
// application object, and Qt's own globals (its logging registry among them) are not yet safe to
// share then. Where there is no fontconfig, nothing is done.
class TFontConfigWarmUp
{
public:
    TFontConfigWarmUp()
        : m_thread([] {
              // Kept loaded: Qt's font database uses the same library moments later.
              void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
              if (!fontconfig)
                  return;
              using Init = int (*)();
              if (const auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit")))
                  init();
          })
    {
    }
    ~TFontConfigWarmUp() { wait(); }
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace

int RunTrainer(int argc, char** argv)
{
    // The whole command line is read before anything starts, so that --help, --version and a
    // wrong option answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cmdline::TCommandLine line = cmdline::Parse(arguments);
    switch (line.action) {
    case cmdline::TCommandLine::TAction::Help:
        std::fputs(qPrintable(cmdline::UsageText()), stdout);
        return 0;
    case cmdline::TCommandLine::TAction::Version:
        std::fputs(qPrintable(cmdline::VersionText()), stdout);
        return 0;
    case cmdline::TCommandLine::TAction::Error:
        std::fprintf(stderr, "trainer: %s\n%s", qPrintable(line.error),
                     qPrintable(cmdline::UsageText()));
        return 2;
    default:
        break;
    }
    TFontConfigWarmUp fontConfig;
    const bool bench = line.benchStartup;
    const bool sheet = line.action == cmdline::TCommandLine::TAction::Worksheet;
    const bool shots = line.action == cmdline::TCommandLine::TAction::Screenshots;
    // Pictures and sheets are drawn without a window, where no display may exist.
    if (shots || sheet)
        PrepareScreenshotPlatform();
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trainer"));
    // The skin and the structure files write in DejaVu Sans; text they leave to the default font
    // (a check box's caption, an empty page) is in the same letters, rather than the desktop's,
    // and needs no second face loaded for them.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);
    // Qt's own texts (a page's context menu, the print and file dialogs) speak the program's
    // language too, where the system has Qt's translations.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    InstallWidgetPlatform();
    InstallAccessibility();
    UseChosenContrast();
    fontConfig.wait();
    if (sheet) {
        // Relative to the folder it was started from, before anything changes the folder.
        return RunWorksheetCommand(arguments);
    }
    if (shots) {
        // The screens make the program folder the current one; a relative picture folder is the
        // caller's.
        return TakeScreenshots(QDir(line.screenshots).absolutePath()) ? 0 : 1;
    }
    int result = 0;
    {
        TScreens screens;
        if (TfrmMain* menu = screens.main()) {
            // Closing the main menu ends the program, whatever else is open.
            QObject::connect(menu, &TSkForm::closed, &app, &QCoreApplication::quit);
            if (bench)
                EndWhenExposed(*menu);
            menu->show();
            result = app.exec();
        } else {
            result = 1; // the main menu could not be read, and said so
        }
    }
    platform::setDialogs(nullptr);
    return result;
}

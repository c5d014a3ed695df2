#include "uStartup.h"

#include "Platform.h"
#include "WidgetPlatform.h"
#include "skApplication.h"
#include "uAccessible.h"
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
#include <cstring>
#include <dlfcn.h>
#include <thread>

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
    TFontConfigWarmUp fontConfig;
    const char* shotFolder = OptionValue(argc, argv, "--screenshots");
    const bool bench = HasOption(argc, argv, "--bench-startup");
    const bool sheet = HasOption(argc, argv, "--worksheet");
    // Pictures and sheets are drawn without a window, where no display may exist.
    if (shotFolder || sheet)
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
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return RunWorksheetCommand(arguments);
    }
    if (shotFolder) {
        // The screens make the program folder the current one; a relative picture folder is the
        // caller's.
        return TakeScreenshots(QDir(QString::fromLocal8Bit(shotFolder)).absolutePath()) ? 0 : 1;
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

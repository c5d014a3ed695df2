#pragma once

#include "MediaStubs.h"
#include "PlatformStubs.h"
#include "controls/skControls.h"
#include "skApplication.h"
#include "skForm.h"
#include "skMedia.h"
#include "skUseStract.h"
#include "uScreens.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// A program folder of its own holding the program's real files: the built interface.dat, or
// the content folder's files on the disk without any archive.
struct ScreensFixture
{
    enum class Source
    {
        Archive,
        Disk
    };

    explicit ScreensFixture(Source source = Source::Archive)
    {
        // The screens' sounds play through a silent stand-in: no test opens the sound device.
        m_media = media::setBackendFactory([] { return std::make_unique<TRecordingMedia>(); });
        const QString folder = platform.system.programFolder();
        if (source == Source::Archive) {
            QFile::copy(QStringLiteral(TRAINER_BIN_DIR "/interface.dat"),
                        folder + QStringLiteral("interface.dat"));
            return;
        }
        const QDir content(QStringLiteral(TRAINER_CONTENT_DIR));
        QDirIterator it(content.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = folder + content.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }

    ~ScreensFixture() { media::setBackendFactory(std::move(m_media)); }
    ScreensFixture(const ScreensFixture&) = delete;
    ScreensFixture& operator=(const ScreensFixture&) = delete;

    ScopedPlatform platform;

private:
    media::BackendFactory m_media;
};

// The dialogs a test has not answered for: the builder's errors and every message box.
inline QStringList Shown(const ScopedPlatform& platform)
{
    return platform.dialogs.texts();
}

template <class T> T* Find(TSkStract& screen, const QString& name)
{
    return qobject_cast<T*>(screen.FindControl(name));
}

inline QString Caption(TSkStract& screen, const QString& name)
{
    auto* label = Find<TSkLabel>(screen, name);
    return label ? label->FullCaption : QStringLiteral("<no %1>").arg(name);
}

// The colour a label's text is drawn in, once its style is applied.
inline QColor TextColor(QWidget* widget)
{
    widget->ensurePolished();
    return widget->palette().color(QPalette::WindowText);
}

// Runs code on the next screen shown modally, once its loop runs, so a test can look at it and
// close it; nothing in a test waits for a person.
inline void WhenModal(std::function<void(TSkForm* form)> code)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, code = std::move(code)] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TSkForm*>(w);
            if (form && form->InModal() && form->isVisible()) {
                poll->stop();
                poll->deleteLater();
                code(form);
                return;
            }
        }
    });
    poll->start();
}

// A game's clock runs only while its screen is the active window: it stops behind another
// window, when minimised and when hidden, and runs again when the screen comes back.
inline void CheckRunsOnlyWhileSeen(TSkForm& screen, TSkForm& other,
                                   const std::function<bool()>& running)
{
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!running());
    other.hide();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QVERIFY(running());
    screen.showMinimized();
    QTRY_VERIFY(!running());
    screen.showNormal();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QVERIFY(running());
    screen.hide();
    QVERIFY(!running());
}

// Tests run under the program's own application object, so errors reach its handler.
#define SCREENS_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        RegisterScreenTypes();                                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

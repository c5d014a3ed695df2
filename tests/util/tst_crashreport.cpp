/*
 * Makes CrashReport write its screenshot on a stubbed platform, once into a working log folder and
 * once for each of three obstacles. Every run compares the path that CrashReport returns with what
 * is on the disk. The failing runs also read the recorded error dialog and expect one warning with
 * the system's reason, so the obstacle has to be in place before the call.
 */
#include "CrashReport.h"
#include "Errors.h"
#include "PlatformStubs.h"
#include "WriteFailures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TestCrashReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenshotWritten();
    void unwritableScreenshot_data();
    void unwritableScreenshot();
};

void TestCrashReport::screenshotWritten()
{
    ScopedPlatform platform;
    const QString file = CrashReport(TError(QStringLiteral("boom")));
    // The stub clock stands at 14:05:09, which gives the file name.
    QCOMPARE(file, platform.system.programFolder() + QStringLiteral("log/AV_14.05.09.jpg"));
    QFile jpeg(file);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QVERIFY(jpeg.read(3).startsWith("\xFF\xD8\xFF"));
}

void TestCrashReport::unwritableScreenshot_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("cause"); // in the report on standard error

    // The cause is used as a regular expression, so the bar accepts either wording.
    QTest::newRow("folder under a file") << "under file"
                                         << "No such file or directory|Not a directory";
    QTest::newRow("a link to a full device") << "dev full"
                                             << "No space left on device";
    QTest::newRow("full disk") << "limit"
                               << "File too large";
}

// The report is still shown, naming the file; no empty or cut picture is left behind.
void TestCrashReport::unwritableScreenshot()
{
    QFETCH(QString, blocker);
    QFETCH(QString, cause);
    ScopedPlatform platform;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    const QString log = platform.system.programFolder() + QStringLiteral("log/");
    const QString shot = log + QStringLiteral("AV_14.05.09.jpg");
    std::optional<FileSizeLimit> limit;
    if (blocker == QLatin1String("under file")) {
        const QString file = dir.filePath(QStringLiteral("file"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        platform.system.setProgramFolder(file + QStringLiteral("/prog"));
        // Both candidate folders have to be blocked, or the picture could land in the state
        // folder.
        qputenv("XDG_STATE_HOME", (file + QStringLiteral("/state")).toLocal8Bit());
    } else if (blocker == QLatin1String("dev full")) {
        QVERIFY(QDir().mkpath(log));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), shot));
    } else {
        limit.emplace(100);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(cause));
    // Any warning beyond the one expected above fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const QString file = CrashReport(TError(QStringLiteral("boom")));
    // The limit is lifted as soon as the report is written, before the checks run.
    limit.reset();
    qunsetenv("XDG_STATE_HOME");

    const QStringList shown = platform.dialogs.texts(RecordingDialogs::Kind::Error);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.at(0).startsWith(QStringLiteral("boom\r\n")));
    QVERIFY(shown.at(0).endsWith(QStringLiteral("Создан файл: ") + file));
    // exists() follows links and would find the device itself, so this row checks that the link is
    // still there.
    if (blocker == QLatin1String("dev full"))
        QCOMPARE(QFileInfo(file).symLinkTarget(), QStringLiteral("/dev/full"));
    else
        QVERIFY(!QFileInfo::exists(file));
}

QTEST_MAIN(TestCrashReport)
#include "tst_crashreport.moc"

/*
 * Drives WriteLog and LogFolder against a stubbed platform and compares the bytes they leave on
 * the disk. Before each test init() makes a scratch folder that holds both the program folder and
 * the state folder, so either can be blocked without touching real logs. The tests cover file
 * naming, line format, the choice of folder, and failures. Failure reporting keeps state from one
 * WriteLog call to the next, which is why cleanup() has to finish with a write that succeeds.
 */
#include "Log.h"
#include "PlatformStubs.h"
#include "WriteFailures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dayFiles();
    void tokenLineSpansThreeLines();
    void stateFolderWhenProgramFolderReadOnly();
    void unwritableLogDropsEntry_data();
    void unwritableLogDropsEntry();
    void reportedAgainAfterAGoodWrite();

private:
    static QByteArray read(const QString& path);
    QMap<QString, QByteArray> tree() const;

    // Both are made anew for each test and data row. The platform is released before the folder
    // that its program path points into.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScopedPlatform> m_platform;
    QByteArray m_stateHome;
};

void TestLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_platform = std::make_unique<ScopedPlatform>();
    m_platform->system.setProgramFolder(m_dir->filePath(QStringLiteral("prog")));
    // The folder must exist, because LogFolder() turns to the state folder when the program folder
    // cannot be written.
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("prog"))));
    m_stateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", m_dir->filePath(QStringLiteral("state")).toLocal8Bit());
}

void TestLog::cleanup()
{
    // A good write ends a failing streak, so the next test's first failure is reported again.
    QTemporaryDir good;
    // The write goes to a folder of its own, since the test may have left the scratch one blocked.
    m_platform->system.setProgramFolder(good.path());
    WriteLog(QStringLiteral("good"));
    qputenv("XDG_STATE_HOME", m_stateHome);
    m_platform.reset();
    m_dir.reset();
}

QByteArray TestLog::read(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and folder under the scratch folder with its content; links by their target, so a
// link to a device is never read.
QMap<QString, QByteArray> TestLog::tree() const
{
    QMap<QString, QByteArray> out;
    // System adds broken links and special files to the listing. Links to folders are not
    // followed.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        out.insert(info.filePath(), info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                                    : info.isDir()   ? QByteArray("<folder>")
                                                     : read(info.filePath()));
    }
    return out;
}

void TestLog::dayFiles()
{
    const QString log = m_dir->filePath(QStringLiteral("prog/log/"));
    QCOMPARE(LogFolder(), log);
    // Asking for the folder does not create it; the first write does.
    QVERIFY(!QFileInfo::exists(log));

    // Two steps of one second cross midnight: 23:59:58 and 23:59:59 go to 05032024.log, 00:00:00
    // opens 06032024.log.
    m_platform->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
    WriteLog(QStringLiteral("первая"));
    m_platform->clock.advance(1);
    WriteLog(QStringLiteral("second"));
    m_platform->clock.advance(1);
    WriteLog(QStringLiteral("next day"));

    QCOMPARE(read(log + QStringLiteral("05032024.log")),
             QByteArray("05.03.2024 23:59:58 : первая\r\n"
                        "05.03.2024 23:59:59 : second\r\n"));
    QCOMPARE(read(log + QStringLiteral("06032024.log")),
             QByteArray("06.03.2024 00:00:00 : next day\r\n"));
}

void TestLog::tokenLineSpansThreeLines()
{
    m_platform->clock.setNow(QDateTime(QDate(2024, 12, 1), QTime(9, 3, 7)));
    WriteLog(QStringLiteral("ts=3\r\n+*4\r\n"));
    const QByteArray content = read(LogFolder() + QStringLiteral("01122024.log"));
    // WriteLog adds its own line end even when the text has one. The text ends two lines, the
    // added line end makes a third, blank one, and the split leaves an empty part after the last
    // newline.
    QCOMPARE(content.split('\n'),
             QList<QByteArray>({"01.12.2024 09:03:07 : ts=3\r", "+*4\r", "\r", ""}));
}

void TestLog::stateFolderWhenProgramFolderReadOnly()
{
    // A program folder that does not exist can be written no more than a read-only one (and
    // the test may run with rights that ignore permissions).
    m_platform->system.setProgramFolder(m_dir->filePath(QStringLiteral("installed/bin")));
    const QString state = m_dir->filePath(QStringLiteral("state/trainer/log/"));
    QCOMPARE(LogFolder(), state);
    WriteLog(QStringLiteral("entry"));
    QCOMPARE(read(state + QStringLiteral("15032024.log")),
             QByteArray("15.03.2024 14:05:09 : entry\r\n"));
    // Falling back must not create the missing program folder.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("installed"))));
}

void TestLog::unwritableLogDropsEntry_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("cause"); // in the one report on standard error

    QTest::newRow("a file named log") << "file log"
                                      << "cannot make folder";
    QTest::newRow("program and state folders under a file") << "under file"
                                                            << "cannot make folder";
    QTest::newRow("a folder in the place of the file") << "folder file"
                                                       << "not a regular file";
    // The link is refused for what it is before any byte is written, so the cause is not the full
    // device.
    QTest::newRow("a link to a full device") << "dev full"
                                             << "not a regular file";
    QTest::newRow("full disk, new file") << "limit new"
                                         << "File too large";
    QTest::newRow("full disk, half a line") << "limit half"
                                            << "File too large";
}

// Two entries into a log that cannot be written: neither throws, the failure is reported once,
// and nothing on the disk changes (no empty file, no half line).
void TestLog::unwritableLogDropsEntry()
{
    QFETCH(QString, blocker);
    QFETCH(QString, cause);
    const QString log = m_dir->filePath(QStringLiteral("prog/log/"));
    const QString today = log + QStringLiteral("15032024.log");
    std::optional<FileSizeLimit> limit;
    if (blocker == QLatin1String("file log")) {
        QVERIFY(QFile(m_dir->filePath(QStringLiteral("prog/log"))).open(QIODevice::WriteOnly));
    } else if (blocker == QLatin1String("under file")) {
        const QString file = m_dir->filePath(QStringLiteral("file"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        m_platform->system.setProgramFolder(file + QStringLiteral("/prog"));
        qputenv("XDG_STATE_HOME", (file + QStringLiteral("/state")).toLocal8Bit());
    } else if (blocker == QLatin1String("folder file")) {
        QVERIFY(QDir().mkpath(today));
    } else if (blocker == QLatin1String("dev full")) {
        QVERIFY(QDir().mkpath(log));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), today));
    } else {
        QVERIFY(QDir().mkpath(log));
        if (blocker == QLatin1String("limit half")) {
            QFile file(today);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\r\n");
        }
        // A missing file has size 0, so the limit is 5 bytes; with "old" and its line end it is
        // 10. The first entry takes 29 bytes, so either way the write stops after 5 of them and
        // those have to be taken back. The block above has closed the file, so its size is final
        // here.
        limit.emplace(QFileInfo(today).size() + 5);
    }
    // Taken after the obstacle is set up, so the obstacle is part of the expected state.
    const QMap<QString, QByteArray> before = tree();

    // Matches one message. The second entry fails too, and a second warning would fail the test
    // through the next line.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(cause)));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    WriteLog(QStringLiteral("first"));
    WriteLog(QStringLiteral("second"));
    limit.reset();
    QCOMPARE(tree(), before);
}

void TestLog::reportedAgainAfterAGoodWrite()
{
    const QString today = LogFolder() + QStringLiteral("15032024.log");
    QVERIFY(QDir().mkpath(today));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a regular")));
    WriteLog(QStringLiteral("dropped"));
    // rmdir() refuses a folder with content, so this also shows that the dropped entry left
    // nothing inside.
    QVERIFY(QDir().rmdir(today));
    WriteLog(QStringLiteral("kept"));
    QVERIFY(QFile::remove(today));
    QVERIFY(QDir().mkpath(today));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a regular")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    WriteLog(QStringLiteral("dropped again"));
    // Still the same failing streak, so this one must stay silent.
    WriteLog(QStringLiteral("and again"));
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"

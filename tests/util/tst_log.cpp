#include "Errors.h"
#include "Log.h"
#include "PlatformStubs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dayFiles();
    void tokenLineSpansThreeLines();
    void stateFolderWhenProgramFolderReadOnly();
    void unopenableFileThrows();
    void uncreatableFolderDropsEntry();

private:
    static QByteArray read(const QString& path);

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
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("prog"))));
    m_stateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", m_dir->filePath(QStringLiteral("state")).toLocal8Bit());
}

void TestLog::cleanup()
{
    qputenv("XDG_STATE_HOME", m_stateHome);
    m_platform.reset();
    m_dir.reset();
}

QByteArray TestLog::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestLog::dayFiles()
{
    const QString log = m_dir->filePath(QStringLiteral("prog/log/"));
    QCOMPARE(LogFolder(), log);
    QVERIFY(!QFileInfo::exists(log));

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
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("installed"))));
}

void TestLog::unopenableFileThrows()
{
    // A folder in the place of today's file: the folder exists, the file cannot be opened.
    QVERIFY(QDir().mkpath(LogFolder() + QStringLiteral("15032024.log")));
    QVERIFY_THROWS_EXCEPTION(TError, WriteLog(QStringLiteral("entry")));
}

void TestLog::uncreatableFolderDropsEntry()
{
    // A file named "log" keeps the folder from being made.
    QFile blocker(m_dir->filePath(QStringLiteral("prog/log")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteLog(QStringLiteral("dropped"));
    QCOMPARE(read(blocker.fileName()), QByteArray());
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"

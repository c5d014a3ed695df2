// The files kept for a user: read only when plain and within a size, never through a link, a
// FIFO never waited on; a save whole or not at all, the old file surviving a full disk.
#include "NotPlainFiles.h"
#include "SafeFile.h"
#include "WriteFailures.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What stands at the path is made: "file", "missing", or one of the kinds that are no plain
// file (a link to a file points at "target", which says "the target").
void Make(const QTemporaryDir& dir, const QString& kind, const QString& path)
{
    const QString target = dir.filePath(u"target"_s);
    Write(target, "the target"_ba);
    if (kind == u"file")
        Write(path, "plain"_ba);
    else if (kind != u"missing")
        notplain::Make(kind, path, target);
}

QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void readsNoDevice();
    void readBounded();
    void writeRefused_data();
    void writeRefused();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void writeWholeCancels();
    void setAside_data();
    void setAside();
};

void TestSafeFile::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("plain file") << u"file"_s << int(TFileRead::Ok);
    QTest::newRow("missing") << u"missing"_s << int(TFileRead::Missing);
    // A FIFO has no writer: opened for reading, it would wait for one.
    for (const char* kind :
         {"link to a file", "link to /dev/zero", "dangling link", "fifo", "folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << int(TFileRead::NotRegular);
}

void TestSafeFile::read()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"file"_s);
    Make(dir, kind, path);
    // A FIFO opened for reading would wait here for a writer, and the test time out.
    const TFileRead read = ReadRegularFile(path, 1024);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.bytes, status == TFileRead::Ok ? "plain"_ba : QByteArray());
    QCOMPARE(read.error.isEmpty(), status == TFileRead::Ok);
    QCOMPARE(Read(dir.filePath(u"target"_s)), "the target"_ba);
}

void TestSafeFile::readsNoDevice()
{
    // Devices report no size and never end: refused before they are opened.
    for (const QString& device : {u"/dev/zero"_s, u"/dev/urandom"_s, u"/dev/full"_s}) {
        QCOMPARE(FileKindOf(device), TFileKind::Other);
        QCOMPARE(int(ReadRegularFile(device, 1024).status), int(TFileRead::NotRegular));
    }
}

void TestSafeFile::readBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"f"_s);
    Write(path, QByteArray(100, 'x'));
    QCOMPARE(ReadRegularFile(path, 100).bytes.size(), 100);
    QCOMPARE(int(ReadRegularFile(path, 99).status), int(TFileRead::TooLarge));
    QCOMPARE(int(ReadRegularFile(path, 0).status), int(TFileRead::TooLarge));
    Write(path, QByteArray());
    QVERIFY(ReadRegularFile(path, 0).ok());
}

void TestSafeFile::writeRefused_data()
{
    notplain::AddRows();
}

void TestSafeFile::writeRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"file"_s);
    Make(dir, kind, path);
    const QStringList before = Entries(dir);
    QString why;
    QVERIFY(!WriteWholeFile(path, "new"_ba, &why));
    QVERIFY2(why.contains(u"not a plain file"_s), qPrintable(why));
    // Nothing written through the link, nothing left beside it.
    QCOMPARE(Read(dir.filePath(u"target"_s)), "the target"_ba);
    QCOMPARE(Entries(dir), before);
    QCOMPARE(FileKindOf(path), kind == u"folder" ? TFileKind::Directory
                               : kind == u"fifo" ? TFileKind::Other
                                                 : TFileKind::Link);
    QVERIFY(!WriteWholeFile(u"/dev/full"_s, "x"_ba));
}

void TestSafeFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("room"); // bytes the disk takes in one file
    QTest::addColumn<int>("size"); // of the new content
    // Small writes stay in Qt's buffer until the end, large ones go straight to the disk and
    // come back short: both must fail the same way.
    QTest::newRow("a small file, no room") << 0 << 100;
    QTest::newRow("a small file, half the room") << 50 << 100;
    QTest::newRow("a large file, half the room") << 100000 << 200000;
    QTest::newRow("a large file, one byte short") << 199999 << 200000;
}

void TestSafeFile::fullDiskKeepsOldFile()
{
    QFETCH(int, room);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"player.json"_s);
    Write(path, "the old games"_ba);
    QString why;
    {
        const FileSizeLimit full(room);
        QVERIFY(!WriteWholeFile(path, QByteArray(size, 'n'), &why));
    }
    QVERIFY(!why.isEmpty());
    QCOMPARE(Read(path), "the old games"_ba);
    QCOMPARE(Entries(dir), QStringList{u"player.json"_s}); // no half-written file left
    // With room again it is written whole.
    QVERIFY(WriteWholeFile(path, QByteArray(size, 'n'), &why));
    QCOMPARE(Read(path), QByteArray(size, 'n'));
}

void TestSafeFile::writeWholeCancels()
{
    // A writer of its own QSaveFile: a short write cancels, and commit keeps the old file.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"archive.dat"_s);
    Write(path, "old"_ba);
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        const FileSizeLimit full(1000);
        QVERIFY(!WriteWhole(file, QByteArray(100000, 'a')));
    }
    QVERIFY(!file.commit());
    QCOMPARE(Read(path), "old"_ba);
}

void TestSafeFile::setAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain file") << u"file"_s;
    QTest::newRow("link to a file") << u"link to a file"_s;
    QTest::newRow("dangling link") << u"dangling link"_s;
    QTest::newRow("FIFO") << u"fifo"_s;
    QTest::newRow("folder") << u"folder"_s;
}

void TestSafeFile::setAside()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"1.json"_s);
    Make(dir, kind, path);
    const TFileKind was = FileKindOf(path);
    Write(path + u".bad"_s, "taken"_ba);
    const QString aside = SetFileAside(path, u".bad"_s);
    QCOMPARE(aside, path + u".bad-2"_s);
    // Moved itself: a link stays a link, its target where it was.
    QCOMPARE(FileKindOf(aside), was);
    QCOMPARE(FileKindOf(path), TFileKind::Missing);
    QCOMPARE(Read(dir.filePath(u"target"_s)), "the target"_ba);
    QCOMPARE(Read(path + u".bad"_s), "taken"_ba);
    QCOMPARE(SetFileAside(path, u".bad"_s), QString()); // nothing there any more
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"

/*
 * Checks how an archive is opened, searched and read, with archives built in a temporary folder by
 * the tests themselves. OpenArchive fills one program-wide state, seen through DatPack(), and the
 * lookups, streams and existence checks then work on it; cleanup() closes it after each data row.
 * One archive and some loose files, written once at the start, serve the lookup tests, while the
 * opening tests write their own bytes, often damaged on purpose. Messages go to a stub platform,
 * so the tests can also tell a silent failure from a reported one.
 */
#include "ArchiveFixture.h"
#include "DatPack.h"
#include "PakWriter.h"
#include "PlatformStubs.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

namespace {

// Every byte value once, 0 to 255, so that scrambling is tried on zeros and on bytes above 127 as
// well as on text.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// The start of the message for a missing file; diskFallback adds the name to it.
const QString NotFound = QStringLiteral("Не найден файл \r\n");

} // namespace

class TestDatPack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void openArchive_data();
    void openArchive();
    void lookup_data();
    void lookup();
    void diskFallback_data();
    void diskFallback();
    void fileExists_data();
    void fileExists();
    void entryData_data();
    void entryData();
    void reopening();

private:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Removed from the disk together with the test object.
    QTemporaryDir m_dir;
    QString m_archive; // the lookup fixture, in m_dir/pack/
    // Collects the dialog texts that the tests compare, and says where the program folder is.
    ScopedPlatform m_platform;
};

void TestDatPack::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The position in this list is the index that lookup_data expects, so a new entry belongs at
    // the end. dup.txt stands at 2 and at 7 on purpose, and the entries marked true, 4 and 5, are
    // stored scrambled.
    const std::vector<PakInput> files = {
        {QStringLiteral("struct_main.txt"), "[main]", false},
        {QStringLiteral("Struct_Upper.txt"), "upper", false},
        {QStringLiteral("dup.txt"), "old", false},
        {QStringLiteral("dat\\global.html"), "<html>", false},
        {QStringLiteral("задачи\\первая.txt"), "Задача", true},
        {QStringLiteral("secret.bin"), allBytes(), true},
        {QStringLiteral("empty.txt"), "", false},
        {QStringLiteral("dup.txt"), "new", false},
    };
    QByteArray bytes;
    QString error;
    QVERIFY2(BuildArchive(files, bytes, &error), qPrintable(error));
    // write gives back the path it wrote to, which is kept here for OpenArchive.
    m_archive = write(path(QStringLiteral("pack/interface.dat")), bytes);
    write(path(QStringLiteral("pack/only_on_disk.txt")), "disk");
    write(path(QStringLiteral("pack/Disk/Mixed.TXT")), "mixed case on disk");
    // Same name as the first entry but other contents, so that reading it shows whether archive or
    // disk was asked first.
    write(path(QStringLiteral("pack/struct_main.txt")), "shadowed by the archive");
    write(path(QStringLiteral("outside/far.txt")), "far away");
    write(path(QStringLiteral("prog/beside_program.txt")), "program folder");
    // The program folder differs from the archive's folder; otherwise fileExists could not show
    // which of them a relative name is looked for in.
    m_platform.system.setProgramFolder(path(QStringLiteral("prog")));
}

void TestDatPack::cleanup()
{
    // Runs after every data row, also a failed one. The open archive and the collected messages
    // would otherwise carry over into the next row.
    CloseArchive();
    m_platform.dialogs.clear();
}

void TestDatPack::openArchive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");

    const QStringList none;
    const QStringList signature{QStringLiteral("Неверная сигнатура архива")};
    // One entry of 2 bytes at offset 15, right behind the 15-byte header. With "hi" as its data
    // the directory starts at 15 + 2 = 17, the number given to header().
    const QByteArray one = record("a.txt", 2, 15);
    // A file without a single byte counts as an archive with no entries, while a bare header
    // without a directory is refused below.
    QTest::newRow("empty file") << QByteArray() << true << 0 << none;
    QTest::newRow("one entry") << header(17) + "hi" + one << true << 1 << none;
    QTest::newRow("size 0 entry") << header(15) + record("e", 0, 15) << true << 1 << none;
    QTest::newRow("upper case name kept") << header(15) + record("A", 0, 15) << true << 1 << none;
    // An entry may run over the end of the file as long as its size alone is not larger than the
    // file; entryData shows what is read then. The row with 1 << 20 bytes is the refused
    // counterpart.
    QTest::newRow("data past the end") << header(15) + record("a", 12, 20) << true << 1 << none;
    QTest::newRow("wrong signature")
        << "BMX" + header(17).mid(3) + "hi" + one << false << 0 << signature;
    // Two bytes cannot hold the signature, and this gets the same message as a wrong one. The
    // other damaged files are refused without a word.
    QTest::newRow("shorter than signature") << QByteArray("BM") << false << 0 << signature;
    QTest::newRow("header truncated") << header(15).left(10) << false << 0 << none;
    QTest::newRow("no directory") << header(15) << false << 0 << none;
    QTest::newRow("directory past the end") << header(99) + one << false << 0 << none;
    // Offset 3 lies inside the 15-byte header, where no directory can start.
    QTest::newRow("directory in the header") << header(3) + one << false << 0 << none;
    QTest::newRow("negative directory offset") << header(-1) + one << false << 0 << none;
    QTest::newRow("directory ends inside entry")
        << header(17) + "hi" + one.chopped(1) << false << 0 << none;
    // The first byte of a record is the length of its name: 200 is promised and three letters
    // follow.
    QTest::newRow("name runs past the end")
        << header(15) + QByteArray(1, char(200)) + "abc" << false << 0 << none;
    QTest::newRow("entry larger than the file")
        << header(15) + record("a", 1 << 20, 15) << false << 0 << none;
    // Taken as an unsigned 32-bit number, -2 is 4294967294. Such a size must be refused, not used
    // as a negative one.
    QTest::newRow("size of 2^31 or more") << header(15) + record("a", -2, 15) << false << 0 << none;
    QTest::newRow("offset of 2^31 or more")
        << header(15) + record("a", 1, -15) << false << 0 << none;
}

void TestDatPack::openArchive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QFETCH(int, count);
    QFETCH(QStringList, shown);

    // Each row writes over the same file; cleanup() has closed the archive of the row before.
    const QString file = write(path(QStringLiteral("open/archive.dat")), bytes);
    QCOMPARE(OpenArchive(file), opens);
    QCOMPARE(m_platform.dialogs.texts(), shown);
    const TDatPack& pack = DatPack();
    QCOMPARE(pack.Count, count);
    // The directory and the stream exist exactly while an archive is open.
    QCOMPARE(bool(pack.Entries), opens);
    QCOMPARE(bool(pack.Stream), opens);
    // After a refusal no name is kept, so a failed archive cannot pass for the open one.
    QCOMPARE(pack.ArchiveName, opens ? file : QString());
    // Entries is null after a refusal, so its size may be read only here.
    if (opens) {
        QCOMPARE(int(pack.Entries->size()), count);
        // The folder is kept with its closing slash; the names built from it in lookup and
        // fileExists rely on that.
        QCOMPARE(pack.ArchiveFolder, path(QStringLiteral("open/")));
    }
}

void TestDatPack::lookup_data()
{
    QTest::addColumn<QString>("name"); // "@" the archive's folder, "^" the same in capitals
    // The position in the directory, or -1 when the name is not found.
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("exact") << "struct_main.txt" << 0 << QByteArray("[main]");
    QTest::newRow("any letter case") << "Struct_Main.TXT" << 0 << QByteArray("[main]");
    // Even the exact stored spelling misses, though Struct_Main.TXT finds struct_main.txt: letter
    // case is levelled in the name asked for, not in the stored one. An entry has to be stored in
    // lower case to be found.
    QTest::newRow("stored upper case never found") << "Struct_Upper.txt" << -1 << QByteArray();
    // Both entries are in the directory; index 7 with "new" hides index 2 with "old".
    QTest::newRow("later duplicate wins") << "dup.txt" << 7 << QByteArray("new");
    QTest::newRow("forward slash") << "dat/global.html" << 3 << QByteArray("<html>");
    QTest::newRow("absolute in the folder") << "@dat\\global.html" << 3 << QByteArray("<html>");
    QTest::newRow("absolute, other case and slashes")
        << "^DAT/Global.HTML" << 3 << QByteArray("<html>");
    QTest::newRow("cyrillic, scrambled") << "ЗАДАЧИ\\Первая.txt" << 4 << QByteArray("Задача");
    QTest::newRow("every byte, scrambled") << "secret.bin" << 5 << allBytes();
    // Found, but with no bytes. Only the index and the absence of a message tell it from the
    // missing entry below.
    QTest::newRow("empty entry") << "empty.txt" << 6 << QByteArray();
    QTest::newRow("missing") << "none.txt" << -1 << QByteArray();
}

void TestDatPack::lookup()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QByteArray, content);

    QVERIFY(OpenArchive(m_archive));
    name.replace(QLatin1Char('@'), DatPack().ArchiveFolder);
    // The whole folder in capitals is no longer its real path, yet MakeRelative must still
    // recognise and cut it off.
    name.replace(QLatin1Char('^'), DatPack().ArchiveFolder.toUpper());
    // FindEntry is given names relative to the archive's folder, so an absolute one goes through
    // MakeRelative first.
    QCOMPARE(FindEntry(MakeRelative(name)), index);
    // Read twice: descrambling must not change the stored bytes.
    for (int round = 0; round < 2; ++round) {
        const auto stream = OpenPack(name);
        QCOMPARE(stream->bytes(), content);
        // The stream is handed over at its start, ready to be read.
        QCOMPARE(stream->pos(), 0);
    }
    // Each of the two OpenPack calls reports a missing name, hence 2; FindEntry itself says
    // nothing.
    QCOMPARE(m_platform.dialogs.texts().size(), index < 0 ? 2 : 0);
}

void TestDatPack::diskFallback_data()
{
    // The mark means another folder here than in lookup: the parent of pack/, so that files
    // outside the archive's folder can be named.
    QTest::addColumn<QString>("name"); // "@" stands for the temporary folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("message");

    QTest::newRow("archive before disk") << "struct_main.txt" << QByteArray("[main]") << false;
    QTest::newRow("relative to the archive folder")
        << "only_on_disk.txt" << QByteArray("disk") << false;
    // The backslash becomes a folder separator, but the letters must stay as given: on a file
    // system that minds case, "disk/mixed.txt" would not be found.
    QTest::newRow("disk keeps the letter case")
        << "Disk\\Mixed.TXT" << QByteArray("mixed case on disk") << false;
    QTest::newRow("absolute outside the folder")
        << "@outside/far.txt" << QByteArray("far away") << false;
    QTest::newRow("in neither") << "nowhere.txt" << QByteArray() << true;
    // The folder exists, made for Mixed.TXT, and must still be reported like a missing file.
    QTest::newRow("a folder is no file") << "Disk" << QByteArray() << true;
    QTest::newRow("empty name, nothing said") << "" << QByteArray() << false;
}

void TestDatPack::diskFallback()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, message);

    // path() has no closing slash, so one is added.
    name.replace(QLatin1Char('@'), m_dir.path() + QLatin1Char('/'));
    QVERIFY(OpenArchive(m_archive));
    // A name found nowhere still gives a usable, empty stream.
    QCOMPARE(TPack(name).bytes(), content);
    // The message repeats the name as it was asked for, not the path that was tried.
    QCOMPARE(m_platform.dialogs.texts(), message ? QStringList{NotFound + name} : QStringList());
}

void TestDatPack::fileExists_data()
{
    QTest::addColumn<QString>("name"); // "@" stands for the archive's folder
    QTest::addColumn<bool>("exists");

    QTest::newRow("relative in the archive") << "Struct_Main.txt" << true;
    // The name starts with one backslash and still counts as relative to the program folder.
    QTest::newRow("relative, disk in the program folder") << "\\beside_program.txt" << true;
    // TPack reads this same name in diskFallback, but the existence check looks for relative names
    // on disk in the program folder only. A false here therefore does not mean that the file
    // cannot be opened.
    QTest::newRow("relative, disk in the archive folder only") << "only_on_disk.txt" << false;
    QTest::newRow("relative nowhere") << "nowhere.txt" << false;
    QTest::newRow("absolute on disk") << "@only_on_disk.txt" << true;
    QTest::newRow("absolute, archive only") << "@dat\\global.html" << true;
    QTest::newRow("absolute nowhere") << "@nowhere.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDatPack::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    QVERIFY(OpenArchive(m_archive));
    name.replace(QLatin1Char('@'), DatPack().ArchiveFolder);
    QCOMPARE(ArchiveFileExists(name), exists);
    // Asking is silent, also for a name that is nowhere, unlike opening it.
    QVERIFY(m_platform.dialogs.texts().isEmpty());
}

void TestDatPack::entryData_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("scrambled");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray z(4, '\0');
    QTest::newRow("inside") << 2 << 3 << false << QByteArray("cde");
    // Of the 8 bytes only "gh" is left from offset 6 on; the other 4 of the 6 asked for are filled
    // with zeros.
    QTest::newRow("runs past the end") << 6 << 6 << false << "gh" + z;
    QTest::newRow("starts past the end") << 20 << 4 << false << z;
    // Only the byte really read, 'h', is combined with the key. The two filled-in zeros stay
    // zeros, so the filling must come after the descrambling or be kept out of it.
    QTest::newRow("scrambled, runs past the end")
        << 7 << 3 << true << QByteArray(1, char('h' ^ ArchiveKey)) + QByteArray(2, '\0');
    // 9 bytes are more than the whole device holds, so nothing is returned, not even a zero-filled
    // block.
    QTest::newRow("larger than the device") << 0 << 9 << false << QByteArray();
    QTest::newRow("negative offset") << -1 << 2 << false << QByteArray();
}

void TestDatPack::entryData()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(bool, scrambled);
    QFETCH(QByteArray, expected);

    QByteArray bytes("abcdefgh");
    // The buffer reads from bytes without copying it, so bytes is declared first and outlives it.
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // The entry is filled by hand, so offsets and sizes can be tried that OpenArchive would
    // refuse.
    archive::TData entry;
    entry.Offset = offset;
    entry.Size = size;
    entry.Scrambled = scrambled ? 1 : 0;
    QCOMPARE(ReadEntryData(device, entry), expected);
}

// The same name again reads the archive afresh; a missing one leaves the open archive alone.
void TestDatPack::reopening()
{
    const QString file = path(QStringLiteral("again/interface.dat"));
    QByteArray bytes;
    QVERIFY(BuildArchive({{QStringLiteral("a.txt"), "first", false}}, bytes, nullptr));
    write(file, bytes);
    QVERIFY(OpenArchive(file));
    // The screens open it once: the same unchanged file is open, another file or a changed one
    // is not.
    QVERIFY(ArchiveIsOpen(file));
    QVERIFY(!ArchiveIsOpen(path(QStringLiteral("again/missing.dat"))));

    QVERIFY(!OpenArchive(path(QStringLiteral("again/missing.dat"))));
    // The failed attempt must not have touched the state: name, folder and contents are still
    // those of the first archive.
    QCOMPARE(DatPack().ArchiveName, file);
    QCOMPARE(DatPack().ArchiveFolder, path(QStringLiteral("again/")));
    QCOMPARE(TPack(QStringLiteral("a.txt")).bytes(), QByteArray("first"));

    // The new version differs in text, in length and in being scrambled, so neither old bytes nor
    // an old directory would give "second".
    QVERIFY(BuildArchive({{QStringLiteral("a.txt"), "second", true}}, bytes, nullptr));
    write(file, bytes);
    // The change on disk is noticed before the archive is opened again, though the name is the
    // same.
    QVERIFY(!ArchiveIsOpen(file));
    QVERIFY(OpenArchive(file));
    QVERIFY(ArchiveIsOpen(file));
    QCOMPARE(TPack(QStringLiteral("a.txt")).bytes(), QByteArray("second"));

    // A broken archive under another name closes the open one.
    QVERIFY(!OpenArchive(write(path(QStringLiteral("again/broken.dat")), "BMA")));
    // Unlike the missing file above, a file that exists but cannot be read as an archive replaces
    // the open one with nothing.
    QCOMPARE(FindEntry(QStringLiteral("a.txt")), -1);
    QVERIFY(!ArchiveIsOpen(file));
    // Holds for the whole test, the broken file included: its three bytes are refused as a cut-off
    // header, without the signature message.
    QVERIFY(m_platform.dialogs.texts().isEmpty());
}

// No window is needed, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(TestDatPack)
#include "tst_datpack.moc"

/*
 * Checks the recording platform services that other tests lean on, and the real ones behind the
 * same interfaces: dialogs, random numbers, settings, drives, folders and the opening of
 * documents. The tests of the settings file first send QSettings to a temporary folder, then let
 * IniSettings meet good, damaged or unwritable files there. Others swap the installed services or
 * the environment, which belong to the whole process, and put them back before they end. The last
 * test drives the real shell's choices through a subclass that notes what would be started.
 */
#include "ImageUtils.h"
#include "Log.h"
#include "PathUtils.h"
#include "PlatformStubs.h"
#include "RealPlatform.h"
#include "WidgetPlatform.h"
#include "WriteFailures.h"

#include <QBuffer>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scopedPlatformRestores();
    void recordingDialogs();
    void fakeSystemKeepsWritesInside();
    void seqRandom();
    void realRandom();
    void memorySettings();
    void iniSettings();
    void unreadableSettingsAreKeptAside();
    void badSettingsFile_data();
    void badSettingsFile();
    void settingsOnAFullDisk();
    void driveKindOfFileSystem_data();
    void driveKindOfFileSystem();
    void realDriveKind();
    void realProgramFolder();
    void widgetPlatform();
    void qtFileFilter_data();
    void qtFileFilter();
    void bitmapToJpeg();
    void openDocumentFallsBackToEditor_data();
    void openDocumentFallsBackToEditor();
};

void TestPlatform::scopedPlatformRestores()
{
    // Addresses are compared, not behaviour: the very same objects must be installed again at the
    // end.
    IDialogs* before = &platform::dialogs();
    ISystem* systemBefore = &platform::system();
    {
        ScopedPlatform outer;
        QCOMPARE(&platform::dialogs(), &outer.dialogs);
        {
            // The nested set takes over from the outer one and must hand back to it, not to the
            // services from before both. This works because the sets are destroyed in the reverse
            // order of their making.
            ScopedPlatform inner;
            QCOMPARE(&platform::system(), &inner.system);
            QCOMPARE(&platform::clock(), &inner.clock);
        }
        QCOMPARE(&platform::system(), &outer.system);
        QCOMPARE(&platform::settings(), &outer.settings);
    }
    QCOMPARE(&platform::dialogs(), before);
    QCOMPARE(&platform::system(), systemBefore);
}

void TestPlatform::recordingDialogs()
{
    RecordingDialogs d;
    d.message(QStringLiteral("one"));
    d.error(QStringLiteral("two"));
    // The answer is no until a test sets another, so a forgotten setup does not agree to anything.
    QVERIFY(!d.confirm(QStringLiteral("three?")));
    d.setConfirmAnswer(true);
    QVERIFY(d.confirm(QStringLiteral("four?")));
    d.setOpenFileName(QStringLiteral("/tmp/a.jpg"));
    QCOMPARE(
        d.openFileName(QStringLiteral("Open"), QStringLiteral("*.jpg"), QStringLiteral("/tmp")),
        QStringLiteral("/tmp/a.jpg"));
    // No save name was set, so the dialog answers with an empty one, as if it had been cancelled.
    QCOMPARE(d.saveFileName(QStringLiteral("Save"), QStringLiteral("*.png"), QString()), QString());
    // The titles of file dialogs stand in the same list as the messages, in the order of the
    // calls.
    QCOMPARE(d.texts(), QStringList({QStringLiteral("one"), QStringLiteral("two"),
                                     QStringLiteral("three?"), QStringLiteral("four?"),
                                     QStringLiteral("Open"), QStringLiteral("Save")}));
    QCOMPARE(d.texts(RecordingDialogs::Kind::Confirm),
             QStringList({QStringLiteral("three?"), QStringLiteral("four?")}));
    // The save dialog came last, so its filter has replaced "*.jpg".
    QCOMPARE(d.lastFilter(), QStringLiteral("*.png"));

    // The console dialogs have nobody to ask, so they answer no and give no file name.
    ConsoleDialogs console;
    QVERIFY(!console.confirm(QStringLiteral("console asks nobody")));
    QCOMPARE(console.openFileName(QString(), QString(), QString()), QString());
}

void TestPlatform::fakeSystemKeepsWritesInside()
{
    // Declared outside the block so that the path can still be checked once the platform is gone.
    QString folder;
    {
        ScopedPlatform p;
        folder = ProgramFolder();
        QVERIFY(folder.endsWith(QLatin1Char('/')));
        QVERIFY(QFileInfo(folder).isWritable());
        QCOMPARE(LogFolder(), folder + QStringLiteral("log/"));
        // Leaves a real file behind, so the removal checked at the end has to cope with a folder
        // that is not empty.
        WriteLog(QStringLiteral("stays in the temporary folder"));
        QVERIFY(QFileInfo(WindowsFolder()).isDir());
        QVERIFY(WindowsFolder().startsWith(folder));
    }
    // The temporary folder goes with its owner, log included.
    QVERIFY(!QFileInfo::exists(folder));
}

void TestPlatform::seqRandom()
{
    SeqRandom r;
    // Taken modulo 5 these give 3, 2 and 4. The plain C++ remainder of -1 would be -1, so negative
    // values have to be brought into the range from 0.
    r.setSequence({3, 7, -1});
    QCOMPARE(r.bounded(5), 3);
    QCOMPARE(r.bounded(5), 2);
    QCOMPARE(r.bounded(5), 4);
    QCOMPARE(r.bounded(5), 3); // the sequence repeats
    // A bound of 0 leaves no valid number and would divide by zero; the answer is 0, and the call
    // is still recorded.
    QCOMPARE(r.bounded(0), 0);
    QCOMPARE(r.bounds(), QList<int>({5, 5, 5, 5, 0}));

    // Without a sequence, two generators with one seed must agree, which keeps tests that use them
    // repeatable.
    SeqRandom a(7);
    SeqRandom b(7);
    QList<int> fromA;
    QList<int> fromB;
    for (int i = 0; i < 10; ++i) {
        fromA << a.bounded(100);
        fromB << b.bounded(100);
    }
    QCOMPARE(fromA, fromB);
    // Reseeding starts the numbers over, so the next one equals the very first of the ten.
    b.reseed(7);
    QCOMPARE(b.bounded(100), fromA.first());
    QCOMPARE(b.seeds(), QList<quint32>({7}));
}

void TestPlatform::realRandom()
{
    RealRandom r;
    // Zero and negative bounds give 0 instead of reaching the generator with an empty range.
    QCOMPARE(r.bounded(0), 0);
    QCOMPARE(r.bounded(-5), 0);
    r.reseed(42);
    QList<int> first;
    for (int i = 0; i < 20; ++i) {
        const int v = r.bounded(6);
        QVERIFY(v >= 0 && v < 6);
        first << v;
    }
    // The same seed must bring back all 20 numbers in the same order.
    r.reseed(42);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(r.bounded(6), first.at(i));
}

void TestPlatform::memorySettings()
{
    MemorySettings s;
    s.setValue(QStringLiteral("\\Software\\Tavor\\DeskProbe"), QStringLiteral("EditHtml"),
               QStringLiteral("kate"));
    // Written with backslashes and a leading one, read with slashes and none: both spellings must
    // lead to the same group.
    QCOMPARE(s.value(QStringLiteral("Software/Tavor/DeskProbe"), QStringLiteral("EditHtml")),
             QVariant(QStringLiteral("kate")));
    QCOMPARE(s.value(QStringLiteral("Other"), QStringLiteral("x"), 5), QVariant(5));
    s.setValue(QStringLiteral("Software\\Tavor\\DeskProbe"), QStringLiteral("ViewFlash"), 1);
    // A trailing backslash is ignored as well, and the keys come back sorted.
    QCOMPARE(s.keys(QStringLiteral("\\Software\\Tavor\\DeskProbe\\")),
             QStringList({QStringLiteral("EditHtml"), QStringLiteral("ViewFlash")}));
    s.remove(QStringLiteral("Software\\Tavor\\DeskProbe"), QStringLiteral("EditHtml"));
    QCOMPARE(s.keys(QStringLiteral("Software\\Tavor\\DeskProbe")),
             QStringList({QStringLiteral("ViewFlash")}));
    // Two values set and one removed; reading and listing do not count as writes.
    QCOMPARE(s.writeCount(), 3);
}

void TestPlatform::iniSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Must come before the settings object is made, as QSettings applies a changed path only to
    // objects created later. It also keeps the test away from the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        IniSettings s;
        QCOMPARE(s.fileName(), dir.filePath(QStringLiteral("trainer/trainer.ini")));
        s.setValue(QStringLiteral("\\Software\\Tavor\\DeskProbe"), QStringLiteral("EditHtml"),
                   QStringLiteral("kate"));
        s.setValue(QStringLiteral("Control Panel\\Desktop"), QStringLiteral("TileWallpaper"),
                   QStringLiteral("1"));
        // Written at once: another reader sees it before this object goes.
        QSettings other(s.fileName(), QSettings::IniFormat);
        // The group reaches the file as a path with slashes, so a plain QSettings finds the value
        // under the joined key.
        QCOMPARE(other.value(QStringLiteral("Software/Tavor/DeskProbe/EditHtml")).toString(),
                 QStringLiteral("kate"));
        QCOMPARE(s.keys(QStringLiteral("Control Panel\\Desktop")),
                 QStringList({QStringLiteral("TileWallpaper")}));
        s.remove(QStringLiteral("Control Panel\\Desktop"), QStringLiteral("TileWallpaper"));
        // The default comes back, which shows the key is gone and not merely emptied.
        QCOMPARE(s.value(QStringLiteral("Control Panel\\Desktop"), QStringLiteral("TileWallpaper"),
                         QStringLiteral("none")),
                 QVariant(QStringLiteral("none")));
    }
    // A second object has only the file to read from, so the value must have survived the first.
    IniSettings again;
    QCOMPARE(again.value(QStringLiteral("Software\\Tavor\\DeskProbe"), QStringLiteral("EditHtml")),
             QVariant(QStringLiteral("kate")));
}

void TestPlatform::unreadableSettingsAreKeptAside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QString file = dir.filePath(QStringLiteral("trainer/trainer.ini"));
    // Opening a file for writing does not create its folder, so that is made first.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // The section header lacks its closing bracket, which makes the file unreadable as settings
    // though it still holds a user's entry.
    const QByteArray broken("[Handbook\nfavorite_0=mine\n");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(broken);
    }
    IniSettings s;
    s.setValue(QStringLiteral("Handbook"), QStringLiteral("pos_help"), QStringLiteral("1;2;3;4;0"));
    QFile kept(file + QStringLiteral(".unreadable"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The damaged file must be kept byte for byte, so that its owner can still rescue entries from
    // it by hand.
    QCOMPARE(kept.readAll(), broken);
    // Saving goes on as usual in a fresh file.
    QCOMPARE(s.value(QStringLiteral("Handbook"), QStringLiteral("pos_help")).toString(),
             QStringLiteral("1;2;3;4;0"));
}

void TestPlatform::badSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("copy"); // a copy of the last good file was kept
    QTest::newRow("random bytes") << u"random"_s << true;
    QTest::newRow("an unclosed section") << u"section"_s << true;
    QTest::newRow("a link to a file") << u"link"_s << true;
    QTest::newRow("a link to /dev/zero") << u"zero"_s << true;
    QTest::newRow("a FIFO") << u"fifo"_s << true;
    QTest::newRow("a folder") << u"folder"_s << true;
    QTest::newRow("too large") << u"large"_s << true;
    // The one row without a copy: nothing can be restored, and the settings start empty.
    QTest::newRow("random bytes, no copy") << u"random"_s << false;
}

// Noticed, set aside, told once, never followed or waited on; the last good copy brings back
// the chosen player and the rest.
void TestPlatform::badSettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, copy);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QString file = dir.filePath(u"trainer/trainer.ini"_s);
    const QString target = dir.filePath(u"target"_s);
    {
        IniSettings s;
        QCOMPARE(s.takeProblem(), QString());
        // Saving a good value also leaves the copy that the recovery below depends on.
        s.setValue(u"Software\\Trainer"_s, u"player"_s, u"Маша"_s);
    }
    QVERIFY(QFileInfo::exists(file + u".copy"_s));
    if (!copy)
        QVERIFY(QFile::remove(file + u".copy"_s));
    // Clears the place so that the bad entry can be put under the same name.
    QVERIFY(QFile::remove(file));
    {
        // Readable settings with another player: if a link were followed, this name would turn up
        // instead of the saved one. The file is made for every row, as the check at the end reads
        // it each time.
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("[Software]\nTrainer\\player=Петя\n");
    }
    if (kind == u"link") {
        QVERIFY(QFile::link(target, file));
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    } else if (kind == u"fifo") {
        // Opening a FIFO for reading waits for a writer, and none comes here, so code that simply
        // opened it would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == u"random") {
            // A fixed seed gives the same 4096 bytes on every run.
            QRandomGenerator random(7);
            for (int i = 0; i < 4096; ++i)
                f.putChar(char(random.bounded(256)));
        } else if (kind == u"section") {
            f.write("[Software\nTrainer\\player=Петя\n");
        } else {
            const QByteArray line("Trainer\\x=y\n");
            f.write("[Software]\n");
            // 5242880 / 12 gives 436906 lines, about 5 MiB. Each line is well formed, so it is the
            // size that has to be noticed.
            for (int i = 0; i < 5 * 1024 * 1024 / line.size(); ++i)
                f.write(line);
        }
    }
    IniSettings s;
    // Taking the problem also clears it, so the second call further down must return nothing.
    const QString problem = s.takeProblem();
    QVERIFY2(problem.contains(QDir::toNativeSeparators(file + u".unreadable"_s)),
             qPrintable(problem));
    // The user is told which of two things happened: the settings came from the spare copy, or
    // they start anew.
    QVERIFY2(problem.contains(copy ? u"запасной копии"_s : u"начинаются заново"_s),
             qPrintable(problem));
    QCOMPARE(s.takeProblem(), QString()); // told once
    QCOMPARE(s.value(u"Software\\Trainer"_s, u"player"_s).toString(), copy ? u"Маша"_s : QString());
    // A write after the recovery must land in an ordinary file under the old name, not go through
    // a link to its target.
    s.setValue(u"Software\\Trainer"_s, u"sound"_s, 1);
    // The link's target is untouched; the set-aside entry is what stood there.
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), "[Software]\nTrainer\\player=Петя\n"_ba);
    QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
    // A link is moved aside as a link; the other rows leave a file, a FIFO or a folder under that
    // name.
    QVERIFY(QFileInfo(file + u".unreadable"_s).isSymLink() == (kind == u"link" || kind == u"zero"));
    IniSettings again;
    // The recovery has to leave a readable file, so the next start has nothing to report.
    QCOMPARE(again.takeProblem(), QString());
    QCOMPARE(again.value(u"Software\\Trainer"_s, u"sound"_s).toInt(), 1);
}

void TestPlatform::settingsOnAFullDisk()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    IniSettings s;
    s.setValue(u"Handbook"_s, u"favorite_0"_s, u"mine"_s);
    QFile file(s.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // Room for the file as it stands and 10 bytes more, far too little for a value of 100000
        // characters. The limit holds for the whole process, so the block ends it before the file
        // is read again.
        const FileSizeLimit full(before.size() + 10);
        s.setValue(u"Handbook"_s, u"favorite_1"_s, QString(100000, u'x'));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old contents must be whole: a save that emptied or overwrote the file in place would
    // have lost them when the write failed.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(IniSettings().value(u"Handbook"_s, u"favorite_0"_s).toString(), u"mine"_s);
}

void TestPlatform::driveKindOfFileSystem_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("kind");
    QTest::newRow("ext4") << QByteArray("ext4") << false << 0;
    // The disc file systems give 1 whether or not the drive is marked removable; this row and the
    // next differ in that mark.
    QTest::newRow("CD") << QByteArray("iso9660") << false << 1;
    QTest::newRow("DVD") << QByteArray("udf") << true << 1;
    // Here the removable mark decides, as vfat is no disc or network file system.
    QTest::newRow("USB stick") << QByteArray("vfat") << true << 2;
    QTest::newRow("nfs4") << QByteArray("nfs4") << false << 3;
    QTest::newRow("cifs") << QByteArray("cifs") << false << 3;
    QTest::newRow("smb3") << QByteArray("smb3") << false << 3;
    QTest::newRow("tmpfs") << QByteArray("tmpfs") << false << 4;
    QTest::newRow("ramfs") << QByteArray("ramfs") << false << 4;
}

void TestPlatform::driveKindOfFileSystem()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, removable);
    QTEST(DriveKindOfFileSystem(type, removable), "kind");
}

void TestPlatform::realDriveKind()
{
    RealSystem system;
    // A path that does not exist has its own answer, 5, outside the kinds in the table above.
    QCOMPARE(system.driveKind(QStringLiteral("/no/such/folder/at/all")), 5);
    const int root = system.driveKind(QStringLiteral("/"));
    // What the root folder lies on depends on the machine, so just the range is checked.
    QVERIFY(root >= 0 && root <= 4);
    // The exact kind is checked only where the system really has a tmpfs there.
    if (QStorageInfo(QStringLiteral("/dev/shm")).fileSystemType() == "tmpfs")
        QCOMPARE(system.driveKind(QStringLiteral("/dev/shm")), 4);
}

void TestPlatform::realProgramFolder()
{
    RealSystem system;
    QCOMPARE(system.programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    // Test mode moves the standard locations elsewhere, so the call does not touch the user's real
    // data folder. It holds for the whole process and is switched off at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = system.windowsFolder();
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    // The folder must exist when the call returns, so callers can write into it at once.
    QVERIFY(QFileInfo(folder).isDir());
    QStandardPaths::setTestModeEnabled(false);
}

void TestPlatform::widgetPlatform()
{
    // Installing null gives back the previous service to restore later, and leaves the console
    // dialogs to answer.
    IDialogs* before = platform::setDialogs(nullptr);
    ISystem* systemBefore = platform::setSystem(nullptr);
    QVERIFY(dynamic_cast<ConsoleDialogs*>(&platform::dialogs()));
    InstallWidgetPlatform();
    // The cast gives null for another class, so these two lines prove which kind was installed.
    QVERIFY(dynamic_cast<RealDialogs*>(&platform::dialogs()));
    QVERIFY(dynamic_cast<WidgetSystem*>(&platform::system()));
    platform::setDialogs(before);
    platform::setSystem(systemBefore);
}

void TestPlatform::qtFileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    // The older form alternates names and patterns between bars. Semicolons become spaces, and
    // "*.*" becomes "*", which also matches names without a dot.
    QTest::newRow("older form") << "Pictures|*.jpg;*.bmp|All|*.*"
                                << "Pictures (*.jpg *.bmp);;All (*)";
    QTest::newRow("Qt form unchanged") << "Pictures (*.jpg)"
                                       << "Pictures (*.jpg)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlatform::qtFileFilter()
{
    QFETCH(QString, filter);
    QTEST(QtFileFilter(filter), "qt");
}

void TestPlatform::bitmapToJpeg()
{
    // An image without pixels gives no bytes instead of a broken picture.
    QCOMPARE(BitmapToJpeg(QImage(), 50), QByteArray());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QByteArray low = BitmapToJpeg(image, 10);
    const QByteArray high = BitmapToJpeg(image, 100);
    // FF D8 are the two bytes every JPEG starts with.
    QVERIFY(low.startsWith("\xFF\xD8"));
    QVERIFY(low.size() < high.size());
    QBuffer buffer;
    buffer.setData(high);
    QImageReader reader(&buffer, "jpg");
    const QImage back = reader.read();
    QCOMPARE(back.size(), image.size());
    // JPEG loses a little colour, so red may be off by up to 7 from 200. Swapped red and blue
    // would give about 40 and be caught.
    QVERIFY(qAbs(back.pixelColor(10, 10).red() - 200) < 8);
}

namespace {

// The real shell's choices, with the desktop's answers set and nothing started.
class ProbedShell : public RealShell
{
public:
    // The answer to whether the desktop has an application for a file, the same for each file
    // asked about.
    bool known = false;
    QStringList made; // "desktop <url>" or "start <program> <arguments>"

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        made << (QStringList{QStringLiteral("start"), program} + arguments).join(QLatin1Char(' '));
        return true;
    }

protected:
    bool hasDefaultApplication(const QString&) const override { return known; }
    bool openWithDesktop(const QUrl& url) override
    {
        // Notes just the file name, so the expected rows need not know the temporary folder;
        // started programs are noted with their full arguments.
        made << QStringLiteral("desktop ") + url.fileName();
        return true;
    }
};

} // namespace

void TestPlatform::openDocumentFallsBackToEditor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("made"); // "%1" is the file's full path
    const QString txt = QStringLiteral("struct.txt");
    const QString png = QStringLiteral("picture.png");
    // A default application wins even though $VISUAL names an editor.
    QTest::newRow("default application known") << txt << true << QStringLiteral("vim -f")
                                               << QString() << QStringLiteral("desktop struct.txt");
    // $VISUAL is asked before $EDITOR, so nano is passed over.
    QTest::newRow("none known: $VISUAL")
        << txt << false << QStringLiteral("vim -f") << QStringLiteral("nano")
        << QStringLiteral("start vim -f %1");
    // An empty $VISUAL counts as none, since the test sets the variable to an empty text and does
    // not remove it.
    QTest::newRow("none known: $EDITOR")
        << txt << false << QString() << QStringLiteral("nano") << QStringLiteral("start nano %1");
    // With nothing else to try, the desktop is asked after all.
    QTest::newRow("none known, no editor")
        << txt << false << QString() << QString() << QStringLiteral("desktop struct.txt");
    // An editor is set but of no use for a picture, so the desktop gets it.
    QTest::newRow("not a text") << png << false << QStringLiteral("vim") << QString()
                                << QStringLiteral("desktop picture.png");
}

void TestPlatform::openDocumentFallsBackToEditor()
{
    QFETCH(QString, file);
    QFETCH(bool, known);
    QFETCH(QString, visual);
    QFETCH(QString, editor);
    QFETCH(QString, made);
    // The environment belongs to the whole process, so the old values are kept for the end.
    const QByteArray oldVisual = qgetenv("VISUAL");
    const QByteArray oldEditor = qgetenv("EDITOR");
    qputenv("VISUAL", visual.toLocal8Bit());
    qputenv("EDITOR", editor.toLocal8Bit());
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The contents fit the name, a PNG signature or plain text, so the file's type comes out the
    // same from either.
    out.write(file.endsWith(QLatin1String(".png")) ? QByteArray("\x89PNG\r\n\x1a\n")
                                                   : QByteArray("[main]\r\ntype=form\r\n"));
    out.close();
    ProbedShell shell;
    shell.known = known;
    QVERIFY(shell.openDocument(path));
    // Put back before the last comparison, which leaves the function when it does not hold.
    qputenv("VISUAL", oldVisual);
    qputenv("EDITOR", oldEditor);
    // The path is filled in only where the row has a place for it, as arg() warns about a text
    // without one.
    QCOMPARE(shell.made, QStringList{made.contains(QLatin1String("%1")) ? made.arg(path) : made});
}

// Unlike the guiless main, this one provides more than a core application, which the widget
// services need.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"

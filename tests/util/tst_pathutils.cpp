/*
 * Checks the path helpers and the small shell, wallpaper, printer and parity functions against
 * recording platform services, so nothing is opened, printed or set on the machine. The services
 * are installed once for the life of the test object and shared by all its functions. Before each
 * function, and before each row of a table, init() puts back the program folder and empties the
 * shell and dialog records. Other answers, such as the drive kind, the printer and the wallpaper
 * result, carry over, so a test that depends on one sets it itself. The table tests take their
 * rows from the function of the same name ending in _data.
 */
#include "PathUtils.h"
#include "PlatformStubs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPathUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void isAbsolutePath_data();
    void isAbsolutePath();
    void backslashes_data();
    void backslashes();
    void folders();
    void fullPath_data();
    void fullPath();
    void stripProgramFolder_data();
    void stripProgramFolder();
    void resolvePath_data();
    void resolvePath();
    void resolvePathEmptyBase();
    void driveKind();
    void shellOpen();
    void setWallpaper();
    void printer();
    void isEven_data();
    void isEven();

private:
    // Lives as long as the test object, so what init() does not reset is still there in the next
    // function: settings written, drives asked for and wallpapers recorded.
    ScopedPlatform m_platform;
};

void TestPathUtils::init()
{
    // The expected paths below are built on this folder. Its six characters, both slashes counted,
    // also decide the results of stripProgramFolder().
    m_platform.system.setProgramFolder(QStringLiteral("/prog/"));
    m_platform.shell.clear();
    m_platform.dialogs.clear();
}

void TestPathUtils::isAbsolutePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("absolute");
    QTest::newRow("drive letter") << "C:\\x" << true;
    QTest::newRow("drive only") << "D:" << true;
    QTest::newRow("leading slash") << "/usr/x" << true;
    // A single leading backslash does not make a path absolute, while a leading slash does;
    // fullPath() relies on the same difference.
    QTest::newRow("leading backslash is below the program") << "\\dat\\a.html" << false;
    QTest::newRow("relative") << "dat/a.html" << false;
    QTest::newRow("empty") << "" << false;
    // The colon counts as a drive mark in second place, as in "D:"; here it is the fourth
    // character.
    QTest::newRow("colon later") << "abc:d" << false;
}

void TestPathUtils::isAbsolutePath()
{
    QFETCH(QString, path);
    QTEST(IsAbsolutePath(path), "absolute");
}

void TestPathUtils::backslashes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("removed");
    // Adding a separator to an empty path would turn it into the root folder, so empty stays
    // empty.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("plain") << "/a/b"
                           << "/a/b/"
                           << "/a/b";
    QTest::newRow("slash") << "/a/b/"
                           << "/a/b/"
                           << "/a/b";
    // A backslash at the end counts as a separator too, so no slash is added after it.
    QTest::newRow("backslash") << "a\\b\\"
                               << "a\\b\\"
                               << "a\\b";
    QTest::newRow("only one removed") << "a//"
                                      << "a//"
                                      << "a/";
}

void TestPathUtils::backslashes()
{
    QFETCH(QString, path);
    QTEST(AddBackslash(path), "added");
    QTEST(RemoveBackslash(path), "removed");
}

void TestPathUtils::folders()
{
    // Both folders are given without a final slash and expected back with one, so callers can
    // append a file name directly.
    m_platform.system.setProgramFolder(QStringLiteral("/opt/trainer"));
    m_platform.system.setWindowsFolder(QStringLiteral("/home/u/.local/share/trainer"));
    QCOMPARE(ProgramFolder(), QStringLiteral("/opt/trainer/"));
    QCOMPARE(WindowsFolder(), QStringLiteral("/home/u/.local/share/trainer/"));
}

void TestPathUtils::fullPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("full");
    QTest::newRow("relative") << "dat\\a.html"
                              << "/prog/dat/a.html";
    QTest::newRow("one leading backslash dropped") << "\\dat\\a.html"
                                                   << "/prog/dat/a.html";
    QTest::newRow("forward slashes") << "dat/a.html"
                                     << "/prog/dat/a.html";
    // Absolute paths come back as they are, backslashes included; in the rows above, the relative
    // ones are turned to forward slashes.
    QTest::newRow("drive letter unchanged") << "C:\\x\\a.html"
                                            << "C:\\x\\a.html";
    QTest::newRow("absolute unchanged") << "/usr/share/a.html"
                                        << "/usr/share/a.html";
    // An empty path means no file, so it must not become the program folder.
    QTest::newRow("empty") << ""
                           << "";
}

void TestPathUtils::fullPath()
{
    QFETCH(QString, path);
    QTEST(FullPath(path), "full");
}

void TestPathUtils::stripProgramFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("below the program") << "/prog/dat/a.html"
                                       << "dat/a.html";
    // The start of the path is not compared with the program folder: as many characters go as
    // "/prog/" has. Six off "/else/dat/a.html" leave "dat/a.html".
    QTest::newRow("cut by length, unchecked") << "/else/dat/a.html"
                                              << "dat/a.html";
    // The same six characters are "C:\Pro" here, which leaves "g\a".
    QTest::newRow("drive letter cut too") << "C:\\Prog\\a"
                                          << "g\\a";
    QTest::newRow("relative unchanged") << "dat/a.html"
                                        << "dat/a.html";
}

void TestPathUtils::stripProgramFolder()
{
    QFETCH(QString, path);
    QTEST(StripProgramFolder(path), "stripped");
}

void TestPathUtils::resolvePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("resolved");

    // The Windows examples (base C:\Prog\dat\) with the base /prog/dat/.
    const QString base = QStringLiteral("/prog/dat/");
    QTest::newRow("img/a.gif") << "img/a.gif" << base << "/prog/dat/img/a.gif";
    QTest::newRow("../img/a.gif") << "../img/a.gif" << base << "/prog/img/a.gif";
    QTest::newRow("D:\\x.gif stays") << "D:\\x.gif" << base << "D:\\x.gif";
    QTest::newRow("/x.gif stays") << "/x.gif" << base << "/x.gif";
    // The text before the "..\" is thrown away and the step up is still taken from the base:
    // /prog/dat/ becomes /prog/, then a.gif is added. Ordinary resolving would let x and .. cancel
    // out and give /prog/dat/a.gif.
    QTest::newRow("text before ..\\ dropped") << "x\\..\\a.gif" << base << "/prog/a.gif";
    // With nothing after it the "..\" takes no level off, so img stays below the base.
    QTest::newRow("final ..\\ counts no level") << "img\\..\\" << base << "/prog/dat/img/";
    QTest::newRow("..\\ alone is the base") << "..\\" << base << "/prog/dat/";
    QTest::newRow("two levels") << "../../a.gif" << base << "/a.gif";
    // Two steps lead from /prog/dat/ to the root; the third has nothing left to remove and is
    // ignored.
    QTest::newRow("above the root stays there") << "../../../a.gif" << base << "/a.gif";
    QTest::newRow("base without separator") << "a.gif"
                                            << "/prog/dat"
                                            << "/prog/dat/a.gif";
    // A base with backslashes comes back with forward ones, unlike an absolute path, which is
    // returned untouched.
    QTest::newRow("backslash base") << "../a.gif"
                                    << "C:\\Prog\\dat\\"
                                    << "C:/Prog/a.gif";
    // Two steps remove dat and Prog; the third must not eat the drive, so C:/ remains.
    QTest::newRow("drive root kept") << "../../../a"
                                     << "C:/Prog/dat/"
                                     << "C:/a";
    QTest::newRow("empty path") << "" << base << "";
}

void TestPathUtils::resolvePath()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QTEST(ResolvePath(path, base), "resolved");
}

void TestPathUtils::resolvePathEmptyBase()
{
    // Without a base the program folder takes its place: one level up from /prog/ is the root.
    QCOMPARE(ResolvePath(QStringLiteral("../a.gif"), QString()), QStringLiteral("/a.gif"));
    QCOMPARE(ResolvePath(QStringLiteral("dat/a.gif"), QString()),
             QStringLiteral("/prog/dat/a.gif"));
    // With the program folder empty as well, the path is expected back as it came, its backslash
    // not converted.
    m_platform.system.setProgramFolder(QString());
    QCOMPARE(ResolvePath(QStringLiteral("dat\\a.gif"), QString()), QStringLiteral("dat\\a.gif"));
}

void TestPathUtils::driveKind()
{
    m_platform.system.setDriveKind(1);
    QCOMPARE(ProgramDriveKind(), 1);
    QCOMPARE(DriveKind(QStringLiteral("/media/cd")), 1);
    // The list has no reset between functions, so this exact match also needs that no earlier test
    // asks for a drive.
    QCOMPARE(m_platform.system.drivesAsked(),
             QStringList({QStringLiteral("/prog/"), QStringLiteral("/media/cd")}));
}

void TestPathUtils::shellOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("viewer"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The file gets the right to execute so that it can pass for a program. It may stay empty, as
    // the recording shell starts nothing.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    using Call = RecordingShell::Call;
    using Kind = RecordingShell::Kind;
    ShellOpen(QStringLiteral("dat\\page.html"), QString(), QStringLiteral("open"));
    ShellOpen(QStringLiteral("dat\\page.html"), QString(), QStringLiteral("Edit"));
    // The quotes hold "two words" together as one argument and are dropped. The backslash in dat\b
    // stays, since arguments are not treated as paths.
    ShellOpen(program, QStringLiteral("-a \"two words\" dat\\b"), QStringLiteral("open"));
    // An address keeps its backslash and loses the arguments, and an empty verb opens it like
    // "open".
    ShellOpen(QStringLiteral("https://example.org/a\\b"), QStringLiteral("-x"), QString());
    const QList<Call> expected{
        {Kind::Open, QStringLiteral("dat/page.html"), {}},
        {Kind::Edit, QStringLiteral("dat/page.html"), {}},
        {Kind::Start,
         program,
         {QStringLiteral("-a"), QStringLiteral("two words"), QStringLiteral("dat\\b")}},
        {Kind::Open, QStringLiteral("https://example.org/a\\b"), {}},
    };
    QCOMPARE(m_platform.shell.calls(), expected);
}

void TestPathUtils::setWallpaper()
{
    QVERIFY(SetWallpaper(QStringLiteral("/home/u/wallp.bmp"), true));
    const QString key = QStringLiteral("Control Panel\\Desktop");
    QCOMPARE(m_platform.settings.value(key, QStringLiteral("Wallpaper")).toString(),
             QStringLiteral("/home/u/wallp.bmp"));
    // Tiling is stored as the text "1", not as a boolean.
    QCOMPARE(m_platform.settings.value(key, QStringLiteral("TileWallpaper")).toString(),
             QStringLiteral("1"));
    // No desktop took it: the caller hears of it, and the values still say what is shown.
    m_platform.system.setWallpaperResult(false);
    QVERIFY(!SetWallpaper(QStringLiteral("/home/u/Sailboat.bmp"), false));
    // init() does not reset this answer, so it is put back here for whatever runs later.
    m_platform.system.setWallpaperResult(true);
    QCOMPARE(m_platform.settings.value(key, QStringLiteral("Wallpaper")).toString(),
             QStringLiteral("/home/u/wallp.bmp"));
    QCOMPARE(m_platform.settings.value(key, QStringLiteral("TileWallpaper")).toString(),
             QStringLiteral("1"));
    using W = FakeSystem::Wallpaper;
    // The refused picture is listed too: the system was asked both times, and only the settings
    // were left alone.
    QCOMPARE(m_platform.system.wallpapers(),
             QList<W>({{QStringLiteral("/home/u/wallp.bmp"), true},
                       {QStringLiteral("/home/u/Sailboat.bmp"), false}}));
}

void TestPathUtils::printer()
{
    m_platform.system.setPrinter(QStringLiteral("Office"));
    QCOMPARE(DefaultPrinter(), QStringLiteral("Office"));
    QVERIFY(!NoPrinter(QStringLiteral("Нет принтера")));
    QVERIFY(m_platform.dialogs.entries().isEmpty());

    // A name of 300 characters is cut to 255.
    m_platform.system.setPrinter(QString(300, QLatin1Char('p')));
    QCOMPARE(DefaultPrinter().size(), 255);

    m_platform.system.setPrinter(QString());
    // Without a printer the answer is true even when there is no text to show, and an empty text
    // must not bring up an empty message.
    QVERIFY(NoPrinter(QString()));
    QVERIFY(m_platform.dialogs.entries().isEmpty());
    QVERIFY(NoPrinter(QStringLiteral("Нет принтера")));
    QCOMPARE(m_platform.dialogs.texts(RecordingDialogs::Kind::Message),
             QStringList({QStringLiteral("Нет принтера")}));
}

void TestPathUtils::isEven_data()
{
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<bool>("even");
    QTest::newRow("0") << 0LL << true;
    // In C++ the remainder of a negative odd number is -1, so a check for a remainder of 1 would
    // take -3 for even.
    QTest::newRow("-3") << -3LL << false;
    QTest::newRow("-4") << -4LL << true;
    QTest::newRow("7") << 7LL << false;
    // Far beyond 32 bits, so a value cut down to an int on the way would not be the one tested.
    QTest::newRow("large") << 9000000000000000000LL << true;
}

void TestPathUtils::isEven()
{
    QFETCH(qlonglong, n);
    QTEST(IsEven(n), "even");
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_pathutils.moc"

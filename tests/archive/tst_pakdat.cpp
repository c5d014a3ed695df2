/*
 * Runs the pakdat program as a child process on folders and archives made in a temporary folder,
 * then checks its exit code, its output and the files it leaves. Real folders are packed by the
 * program itself, while damaged or odd archives are put together from header() and record(). Each
 * test makes its own folder, so no test depends on another having run. The helpers at the top
 * start the process, split a depfile into words and read files back for comparison.
 */
#include "ArchiveFixture.h"
#include "PakWriter.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

// The defaults stand for a run that did not finish: the tests expect 0, 1 or 2, so -1 fails any
// check of the exit code.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run pakdat(const QStringList& args, const QString& workingFolder = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(PAKDAT_PATH), args);
    // waitForFinished() is false when the program cannot start as well as after 30 seconds; a
    // crash shows only in exitStatus(). All three return the default Run.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Standard output stays as bytes because cat prints binary entries; errors are decoded because
    // they are compared with text, some of it Russian.
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A depfile read as Ninja reads it: the target, then its prerequisites.
QStringList depfileWords(const QByteArray& text)
{
    QStringList words{QString()};
    // Continuations go first: in the loop a backslash before a line end is an ordinary character
    // and would stay in the words.
    const QString s = QString::fromUtf8(text).replace(QStringLiteral("\\\n"), QStringLiteral(" "));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size() &&
            (s.at(i + 1) == QLatin1Char(' ') || s.at(i + 1) == QLatin1Char('#')))
            words.last() += s.at(++i);
        else if (c == QLatin1Char('$') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('$'))
            words.last() += s.at(++i);
        else if (c == QLatin1Char(' ') || c == QLatin1Char('\n'))
            words.append(QString());
        else
            words.last() += c;
    }
    words.removeAll(QString());
    return words;
}

// The marker text keeps a missing file from comparing equal to an expected empty one, such as
// empty.txt.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Qt Test calls a slot ending in _data first; it fills the table whose rows the slot of the same
// name then reads with QFETCH, one row per run.
class TestPakdat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void badInput_data();
    void badInput();
    void extractWritesEachPathOnce_data();
    void extractWritesEachPathOnce();
    void depfileNamesEveryInput();
};

// Pack a tree, then list, print and extract it again: every byte comes back.
void TestPakdat::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray binary;
    // 7 is odd, so i * 7 modulo 256 goes through all 256 byte values, NUL and both line-end bytes
    // included: i = 37 gives 259, stored as 3.
    for (int i = 0; i < 1000; ++i)
        binary.append(char((i * 7) & 0xFF));
    const QList<std::pair<QString, QByteArray>> sources = {
        {u"Struct_Main.txt"_s, "[main]\r\ntype=form\r\n"},
        {u"dat/Global.html"_s, "<p>Привет</p>"},
        {u"Задачи/Первая.TXT"_s, "Сколько будет 2+2?"},
        {u"pics/sky.bin"_s, binary},
        {u"empty.txt"_s, ""},
    };
    for (const auto& [name, bytes] : sources)
        write(dir.filePath(u"src/"_s + name), bytes);
    const QString archive = dir.filePath(u"interface.dat"_s);

    // The pattern has to match in any letter case and inside folders: the flag check below wants
    // "scrambled" for Задачи/Первая.TXT as well.
    Run run =
        pakdat({u"pack"_s, dir.filePath(u"src"_s), u"-o"_s, archive, u"--scramble"_s, u"*.txt"_s});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QByteArray packed = readFile(archive);
    // Packed again from a relative folder: the same bytes.
    run = pakdat({u"pack"_s, u"src"_s, u"-o"_s, u"again.dat"_s, u"--scramble"_s, u"*.txt"_s},
                 dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(readFile(dir.filePath(u"again.dat"_s)), packed); // reproducible
    QVERIFY(!packed.contains("Сколько"));                     // scrambled text is not stored plain
    QVERIFY(packed.contains("<p>Привет</p>"));

    run = pakdat({u"list"_s, archive});
    QCOMPARE(run.exitCode, 0);
    QStringList listed = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(listed.size(), sources.size());
    for (const auto& [name, bytes] : sources) {
        const QString stored = ArchiveEntryName(name);
        const QString flag =
            name.endsWith(u".txt"_s, Qt::CaseInsensitive) ? u"scrambled"_s : u"plain"_s;
        // The tab is part of the match, so an entry whose name only begins with this one is not
        // taken for it.
        const auto line = std::find_if(listed.begin(), listed.end(), [&](const QString& l) {
            return l.startsWith(stored + QLatin1Char('\t'));
        });
        QVERIFY2(line != listed.end(), qPrintable(stored));
        const QStringList fields = line->split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[1].toLongLong(), bytes.size());
        QCOMPARE(fields[3], flag);

        // The name goes in upper case and with "/", though the entry is stored with a backslash:
        // the lookup must ignore both differences. For dat/Global.html the argument is
        // DAT/GLOBAL.HTML.
        run = pakdat({u"cat"_s, archive, name.toUpper()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, bytes);
    }

    QCOMPARE(pakdat({u"extract"_s, archive, dir.filePath(u"out"_s)}).exitCode, 0);
    int extracted = 0;
    for (QDirIterator it(dir.filePath(u"out"_s), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++extracted;
    // The count is needed because the comparison below looks only at expected paths and would miss
    // an extra file.
    QCOMPARE(extracted, sources.size());
    for (const auto& [name, bytes] : sources)
        QCOMPARE(readFile(dir.filePath(u"out/"_s + ArchiveEntryName(name).replace(
                                                       QLatin1Char('\\'), QLatin1Char('/')))),
                 bytes);

    run = pakdat({u"verify"_s, archive});
    QCOMPARE(run.exitCode, 0);
    // The 5 is the length of sources and has to change with it.
    QVERIFY(run.out.contains("ok, 5 entries"));
}

// The expected exit code is 2 when the command line itself is wrong and 1 when the command was
// understood but its input was refused. The message need only be part of standard error.
void TestPakdat::badInput_data()
{
    QTest::addColumn<QStringList>("args");   // "@" stands for the scratch folder
    QTest::addColumn<QByteArray>("archive"); // written to @/a.dat
    QTest::addColumn<QStringList>("files");  // created under @/src
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // "@" stands for the scratch folder here too

    QByteArray good;
    QVERIFY(BuildArchive({{u"a.txt"_s, "abc", false}, {u"b.txt"_s, "defg", true}}, good, nullptr));
    // header() takes the offset where the directory begins, and record() a name, a size and a data
    // offset. Data starts at 15, so the three bytes "abc" put the directory at 15 + 3 = 18.
    const QByteArray upper = header(18) + "abc" + record("A.txt", 3, 15);
    const QStringList noFiles;
    // 200 + 1 + 60 = 261 bytes, over the entry limit, while each part stays short enough to be a
    // file name on common file systems.
    const QString longName =
        QString(200, QLatin1Char('d')) + QLatin1Char('/') + QString(60, QLatin1Char('f'));

    // The last three bytes belong to the record of b.txt, the second one, so the first entry still
    // reads whole.
    QTest::newRow("verify: truncated directory")
        << QStringList{u"verify"_s, u"@/a.dat"_s} << good.chopped(3) << noFiles << 1
        << "directory ends inside entry 2";
    QTest::newRow("verify: truncated header") << QStringList{u"verify"_s, u"@/a.dat"_s}
                                              << good.left(9) << noFiles << 1 << "header truncated";
    QTest::newRow("verify: wrong signature")
        << QStringList{u"verify"_s, u"@/a.dat"_s} << "XMA" + good.mid(3) << noFiles << 1
        << "wrong signature";
    // The entry claims bytes 15 to 34, but the data stops before 18.
    QTest::newRow("verify: data past the end")
        << QStringList{u"verify"_s, u"@/a.dat"_s} << header(18) + "abc" + record("a", 20, 15)
        << noFiles << 1 << "past the end";
    QTest::newRow("verify: upper case name")
        << QStringList{u"verify"_s, u"@/a.dat"_s} << upper << noFiles << 1 << "never found";
    QTest::newRow("list: wrong signature")
        << QStringList{u"list"_s, u"@/a.dat"_s} << "XMA" + good.mid(3) << noFiles << 1
        << "Неверная сигнатура архива";
    QTest::newRow("cat: no such entry") << QStringList{u"cat"_s, u"@/a.dat"_s, u"c.txt"_s} << good
                                        << noFiles << 1 << "no entry c.txt";
    QTest::newRow("cat: no such archive") << QStringList{u"cat"_s, u"@/none.dat"_s, u"a.txt"_s}
                                          << good << noFiles << 1 << "no such archive";
    QTest::newRow("verify: \"/\" in a name")
        << QStringList{u"verify"_s, u"@/a.dat"_s} << header(16) + "a" + record("d/x.txt", 1, 15)
        << noFiles << 1 << "entry \"d/x.txt\": upper case or \"/\"";
    // The length is given because a plain literal would end at the NUL. The message shows that
    // byte as \x00.
    QTest::newRow("verify: NUL in a name")
        << QStringList{u"verify"_s, u"@/a.dat"_s}
        << header(16) + "a" + record(QByteArray("a\0b", 3), 1, 15) << noFiles << 1
        << "entry \"a\\x00b\": NUL byte in the name";
    // Entry "d" becomes a file first, so the folder needed for the second entry cannot be made.
    QTest::newRow("extract: a file where a folder goes")
        << QStringList{u"extract"_s, u"@/a.dat"_s, u"@/out"_s}
        << header(17) + "ab" + record("d", 1, 15) + record("d\\x.txt", 1, 16) << noFiles << 1
        << "cannot write @/out/d/x.txt: @/out/d is not a folder";
    QTest::newRow("extract: name leaving the folder")
        << QStringList{u"extract"_s, u"@/a.dat"_s, u"@/out"_s}
        << header(18) + "abc" + record("..\\x", 3, 15) << noFiles << 1 << "not a path inside";
    QTest::newRow("pack: name outside Windows-1251")
        << QStringList{u"pack"_s, u"@/src"_s, u"-o"_s, u"@/new.dat"_s} << QByteArray()
        << QStringList{u"日本.txt"_s} << 1 << "Windows-1251";
    QTest::newRow("pack: no value for --depfile")
        << QStringList{u"pack"_s, u"@/src"_s, u"-o"_s, u"@/new.dat"_s, u"--depfile"_s}
        << QByteArray() << QStringList{u"a.txt"_s} << 2 << "--depfile needs a value";
    QTest::newRow("pack: name over 255 bytes")
        << QStringList{u"pack"_s, u"@/src"_s, u"-o"_s, u"@/new.dat"_s} << QByteArray()
        << QStringList{longName} << 1 << "longer than 255 bytes";
    // This row needs a file system that keeps a.txt and A.TXT apart. It asks for a depfile too, so
    // that badInput() can check that neither output is left.
    QTest::newRow("pack: two files, one name")
        << QStringList{u"pack"_s, u"@/src"_s, u"-o"_s, u"@/new.dat"_s, u"--depfile"_s, u"@/new.d"_s}
        << QByteArray() << QStringList{u"a.txt"_s, u"A.TXT"_s} << 1
        << "two files become the entry a.txt";
    QTest::newRow("pack: nothing to pack")
        << QStringList{u"pack"_s, u"@/src"_s, u"-o"_s, u"@/new.dat"_s} << QByteArray() << noFiles
        << 1 << "not a folder";
    QTest::newRow("pack: no output")
        << QStringList{u"pack"_s, u"@/src"_s} << QByteArray() << noFiles << 2 << "-o FILE";
    QTest::newRow("no command") << QStringList{} << QByteArray() << noFiles << 2 << "usage:";
    QTest::newRow("unknown command")
        << QStringList{u"unpack"_s} << QByteArray() << noFiles << 2 << "unknown command unpack";
    QTest::newRow("wrong argument count")
        << QStringList{u"cat"_s, u"@/a.dat"_s} << good << noFiles << 2 << "cat takes 2";
}

void TestPakdat::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty archive column means that a.dat is not made at all.
    if (!archive.isEmpty())
        write(dir.filePath(u"a.dat"_s), archive);
    for (const QString& file : files)
        write(dir.filePath(u"src/"_s + file), "x");
    // Rows are filled before the folder exists, so its path can only be put in here, and in the
    // message too because some errors quote full paths.
    for (QString& a : args)
        a.replace(QLatin1Char('@'), dir.path());
    message.replace(QLatin1Char('@'), dir.path());

    const Run run = pakdat(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(u"new.dat"_s))); // a failed pack leaves nothing behind
    QVERIFY(!QFile::exists(dir.filePath(u"new.d"_s)));
}

void TestPakdat::extractWritesEachPathOnce_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QStringList>("files"); // "path=bytes" of every file left under out
    QTest::addColumn<QString>("message");   // on standard error

    // Entry data "AB": the first entry holds "A", the second "B".
    const auto two = [](const QByteArray& first, const QByteArray& second) {
        return header(17) + "AB" + record(first, 1, 15) + record(second, 1, 16);
    };
    QTest::newRow("either separator") << two("d\\x.txt", "d/x.txt") << QStringList{u"d/x.txt=A"_s}
                                      << "skipped entry \"d/x.txt\": \"/\" in the name";
    QTest::newRow("NUL in a name") << two(QByteArray("a\0b", 3), "c") << QStringList{u"c=B"_s}
                                   << "skipped entry \"a\\x00b\": a NUL byte in the name";
    QTest::newRow("letter case, read one first")
        << two("a.txt", "A.txt") << QStringList{u"a.txt=A"_s}
        << "entries \"a.txt\" and \"A.txt\" collide";
    // The same two entries in reverse order: the lower-case name is kept again, now with the
    // second byte, so the choice does not hang on directory order.
    QTest::newRow("letter case, read one second")
        << two("A.txt", "a.txt") << QStringList{u"a.txt=B"_s}
        << "entries \"a.txt\" and \"A.txt\" collide";
}

// extract writes what the program reads under each name, and one entry never replaces another.
void TestPakdat::extractWritesEachPathOnce()
{
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = write(dir.filePath(u"a.dat"_s), archive);

    const Run run = pakdat({u"extract"_s, file, dir.filePath(u"out"_s)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QStringList found;
    for (QDirIterator it(dir.filePath(u"out"_s), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString name = QDir(dir.filePath(u"out"_s)).relativeFilePath(path);
        found.append(name + QLatin1Char('=') + QString::fromLatin1(readFile(path)));
        // What cat prints for the path must be what extract wrote there, so both have to pick the
        // same entry when names collide.
        QCOMPARE(pakdat({u"cat"_s, file, name}).out, readFile(path));
    }
    // Each row expects one file, so the order of the directory walk does not matter.
    QCOMPARE(found, files);
}

// The archive depends on every file packed and on every folder looked into, an empty one too:
// a file added to a folder changes the folder, and that must rebuild the archive.
void TestPakdat::depfileNamesEveryInput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.filePath(u"my src"_s);
    write(src + u"/a.txt"_s, "a");
    write(src + u"/sub #1/b $c.txt"_s, "b");
    // Neither this hidden folder nor the hidden files are in the expected list.
    write(src + u"/.hidden/h.txt"_s, "h");
    write(src + u"/.h.txt"_s, "h");
    QVERIFY(QDir().mkpath(src + u"/empty"_s));
    const QString archive = dir.filePath(u"out/i.dat"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"out"_s)));

    const Run run =
        pakdat({u"pack"_s, src, u"-o"_s, archive, u"--depfile"_s, dir.filePath(u"i.d"_s)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList words = depfileWords(readFile(dir.filePath(u"i.d"_s)));
    QVERIFY(!words.isEmpty());
    // The colon follows the target without a space, so depfileWords() leaves it on the first word.
    // The target comes off before the sort, which would otherwise move it.
    QCOMPARE(words.takeFirst(), archive + QLatin1Char(':'));
    words.sort();
    QCOMPARE(words, QStringList({src, src + u"/a.txt"_s, src + u"/empty"_s, src + u"/sub #1"_s,
                                 src + u"/sub #1/b $c.txt"_s}));
}

QTEST_GUILESS_MAIN(TestPakdat)
#include "tst_pakdat.moc"

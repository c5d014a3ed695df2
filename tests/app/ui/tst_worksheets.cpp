// Worksheets: the teacher's command line writes a PDF whose answers are right, bad requests
// are refused, and the screen from the menu shows a sheet.
#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "ScreensFixture.h"
#include "TSkGrid.h"
#include "TSkHtml.h"
#include "uPostfix.h"
#include "uWorksheets.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Standard error and the exit code are dropped. A tool that does not start gives an empty string,
// so a caller notices it only by the text it fails to find.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Works out one side of a printed example again, apart from the number printed after its equals
// sign.
long double Value(QString text)
{
    // The sheet prints typographic signs while Evaluate is given plain ones, so "12 : 4 + 3" goes
    // in as "12/4+3". The minus replaced here is the long one; a plain hyphen passes unchanged.
    text.replace(u'·', u'*').replace(u':', u'/').replace(u'−', u'-').remove(u' ');
    bool divByZero = false;
    int error = 0;
    const long double v = Evaluate(text, divByZero, error);
    // The answers read from the PDF are bare digits and so never negative. That makes -1e9 a
    // result that cannot equal one of them, and an expression that cannot be worked out fails the
    // comparison.
    return divByZero || error ? -1e9L : v;
}

} // namespace

// The tests share no members: each makes the folder, files or screens it needs, so they can run
// alone or in another order.
class TestWorksheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfForAClass();
    void badRequests_data();
    void badRequests();
    void outOfRangeIsRefused_data();
    void outOfRangeIsRefused();
    void targetsNotWritten_data();
    void targetsNotWritten();
    void fullDiskKeepsTheSheet();
    void screenShowsASheet();
    void largestSheetsAreShown_data();
    void largestSheetsAreShown();
};

void TestWorksheets::pdfForAClass()
{
    // pdfinfo, used below, comes in the same package, so one check stands for both tools.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunWorksheetCommand({u"trainer"_s, u"--worksheet"_s, u"1"_s, u"--level"_s, u"4"_s,
                                  u"--count"_s, u"20"_s, u"--answers"_s, u"--pdf"_s, pdf}),
             0);
    const QString info = Run(u"pdfinfo"_s, {pdf});
    const QRegularExpression pages(u"Pages:\\s+(\\d+)"_s);
    // Without a match the captured text is empty and toInt gives 0, so missing pdfinfo output
    // fails here too.
    QVERIFY(pages.match(info).captured(1).toInt() >= 2);
    // The layout mode keeps an example and its number on one line, which the pattern below relies
    // on; the lone dash sends the text to standard output.
    const QString text = Run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    const qsizetype split = text.indexOf(u"ответы"_s);
    // A position above 0 means that the heading was found and that some text, the problems, stands
    // before it.
    QVERIFY(split > 0);
    const QString problems = text.left(split);
    const QString answers = text.mid(split);
    QVERIFY(problems.contains(u"Имя:"_s) && problems.contains(u"Дата:"_s));
    // Every answer holds: its signs give its number; the problems page asks for that number.
    const QRegularExpression line(u"(\\d+)\\.\\s+([0-9 +·:−]+)=\\s*(\\d+)"_s);
    int checked = 0;
    for (auto it = line.globalMatch(answers); it.hasNext();) {
        const auto m = it.next();
        // Group 2 is the expression and group 3 the number after the sign: for "3. 8 + 4 = 12" the
        // value of "8 + 4 " is compared with 12.
        QCOMPARE(Value(m.captured(2)), (long double)m.captured(3).toLongLong());
        // The word boundary keeps 12 from being found inside "= 120". The number may stand at any
        // problem of the page; the order is not compared.
        QVERIFY(problems.contains(QRegularExpression(u"=\\s*"_s + m.captured(3) + u"\\b"_s)));
        ++checked;
    }
    // Without this count a pattern that matched nothing would leave the loop unrun and the test
    // passing.
    QCOMPARE(checked, 20);
}

void TestWorksheets::badRequests_data()
{
    // The program's own name is left out of the rows; badRequests puts it in front, as on a real
    // command line.
    QTest::addColumn<QStringList>("arguments");
    const QString pdf = u"/tmp/never-written.pdf"_s;
    QTest::newRow("no such exercise") << QStringList{u"--worksheet"_s, u"7"_s, u"--pdf"_s, pdf};
    QTest::newRow("level out of range")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--level"_s, u"9"_s, u"--pdf"_s, pdf};
    QTest::newRow("count not a number")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--count"_s, u"many"_s, u"--pdf"_s, pdf};
    // Everything is right here except that no target is named, so the missing --pdf alone must
    // cause the refusal.
    QTest::newRow("no file") << QStringList{u"--worksheet"_s, u"2"_s};
    QTest::newRow("unknown option")
        << QStringList{u"--worksheet"_s, u"2"_s, u"--colour"_s, u"--pdf"_s, pdf};
    QTest::newRow("folder that does not exist")
        << QStringList{u"--worksheet"_s, u"2"_s, u"--pdf"_s, u"/no/such/folder/a.pdf"_s};
}

void TestWorksheets::badRequests()
{
    QFETCH(QStringList, arguments);
    QVERIFY(RunWorksheetCommand(QStringList{u"trainer"_s} + arguments) != 0);
    // The path is fixed so that it can be checked after each row. A file of that name left there
    // by something else fails the test as well.
    QVERIFY(!QFile::exists(u"/tmp/never-written.pdf"_s));
}

void TestWorksheets::outOfRangeIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Only a part of the message is given; it is looked for anywhere in what the program says.
    QTest::addColumn<QString>("said");
    const QString level = u"нет уровня"_s;
    const QString count = u"Число примеров должно быть от 1 до 100"_s;
    // Every number out of range gets the same words, the first level of exercise 1 as much as
    // level 0: none is quietly replaced by a default.
    QTest::newRow("level 0") << QStringList{u"--worksheet"_s, u"1"_s, u"--level"_s, u"0"_s}
                             << level;
    QTest::newRow("level 1 of exercise 1")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--level"_s, u"1"_s} << level;
    QTest::newRow("level 7 of exercise 1")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--level"_s, u"7"_s} << level;
    QTest::newRow("level -3") << QStringList{u"--worksheet"_s, u"3"_s, u"--level"_s, u"-3"_s}
                              << level;
    // The number does not fit 32 bits. It must be refused in the same words as any other wrong
    // level, neither wrapped into the range nor reported differently.
    QTest::newRow("level beyond any number")
        << QStringList{u"--worksheet"_s, u"2"_s, u"--level"_s, u"99999999999"_s} << level;
    QTest::newRow("count 0") << QStringList{u"--worksheet"_s, u"1"_s, u"--count"_s, u"0"_s}
                             << count;
    QTest::newRow("count -1") << QStringList{u"--worksheet"_s, u"4"_s, u"--count"_s, u"-1"_s}
                              << count;
    QTest::newRow("count 101") << QStringList{u"--worksheet"_s, u"2"_s, u"--count"_s, u"101"_s}
                               << count;
}

void TestWorksheets::outOfRangeIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QProcess trainer;
    // The built program runs as a process of its own, unlike in the tests that call
    // RunWorksheetCommand, so that its real exit code and standard error can be read.
    trainer.start(QStringLiteral(TRAINER_BIN_DIR "/trainer"),
                  arguments + QStringList{u"--pdf"_s, pdf});
    QVERIFY(trainer.waitForFinished(60000));
    // Checked first because the exit code means nothing after a crash.
    QCOMPARE(trainer.exitStatus(), QProcess::NormalExit);
    // A refused request ends with 2, a sheet that could not be written with 1, as in
    // targetsNotWritten.
    QCOMPARE(trainer.exitCode(), 2);
    const QString text = QString::fromUtf8(trainer.readAllStandardError());
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestWorksheets::targetsNotWritten_data()
{
    // The word picks the setup in targetsNotWritten; a word that no branch there names falls to
    // the last one, the link to nowhere.
    QTest::addColumn<QString>("kind");
    QTest::newRow("/dev/full") << u"device"_s;
    QTest::newRow("a read-only sheet") << u"read-only"_s;
    QTest::newRow("a folder") << u"folder"_s;
    QTest::newRow("a link to another file") << u"link"_s;
    QTest::newRow("a link to nowhere") << u"dangling link"_s;
}

void TestWorksheets::targetsNotWritten()
{
    // Nothing is written through what stands at the name, and what stood there stays as it was,
    // even for a program run by the administrator; the command says it failed.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString other = dir.filePath(u"other.pdf"_s);
    QString target = dir.filePath(u"sheet.pdf"_s);
    const QByteArray old = "%PDF-1.4 an older sheet";
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    if (kind == u"device"_s) {
        // Linux lets this device be opened but fails each write with "no space left". The target
        // is then outside the temporary folder, which must stay empty.
        target = u"/dev/full"_s;
    } else if (kind == u"read-only"_s) {
        write(target, old);
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"sheet.pdf"_s));
    } else if (kind == u"link"_s) {
        write(other, old);
        // The first argument is the file pointed to, the second the name of the new link.
        QVERIFY(QFile::link(other, target));
    } else {
        // gone.pdf is never made, so writing through the link would create it; the check further
        // down looks for exactly that.
        QVERIFY(QFile::link(dir.filePath(u"gone.pdf"_s), target));
    }
    // lstat looks at the link itself. A plain stat would follow it, and would fail for the link to
    // nowhere.
    struct stat before = {};
    QCOMPARE(lstat(QFile::encodeName(target).constData(), &before), 0);

    QCOMPARE(RunWorksheetCommand({u"trainer"_s, u"--worksheet"_s, u"1"_s, u"--pdf"_s, target}), 1);

    struct stat after = {};
    QCOMPARE(lstat(QFile::encodeName(target).constData(), &after), 0);
    // The mode holds both the type and the permissions, so a link or folder turned into a plain
    // file shows here.
    QCOMPARE(after.st_mode, before.st_mode);
    // The same inode means that no new file was renamed over the old name, even one with equal
    // contents and mode.
    QCOMPARE(after.st_ino, before.st_ino);
    if (kind == u"read-only"_s) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    if (kind == u"link"_s) {
        QFile file(other);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(u"gone.pdf"_s)));
    // No half-written file left beside it.
    QStringList left = QDir(dir.path())
                           .entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden |
                                      QDir::NoDotAndDotDot);
    // These two names are the test's own; whatever else is listed was left by the command.
    left.removeAll(u"sheet.pdf"_s);
    left.removeAll(u"other.pdf"_s);
    QCOMPARE(left, QStringList());
}

void TestWorksheets::fullDiskKeepsTheSheet()
{
    // A disk that fills up while the sheet is written: the command fails, and the sheet that
    // stood there is whole and untouched, with nothing left beside it. The limit on the size of
    // files this process may write stands in for the full disk.
    QTemporaryDir dir;
    const QString target = dir.filePath(u"sheet.pdf"_s);
    const QByteArray old = "%PDF-1.4 an older sheet";
    {
        // The inner block closes the file, so the old sheet is wholly on disk before the limit is
        // set.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    rlimit limit = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops, to 4096 bytes. The hard one stays, because an ordinary user could
    // not raise it again afterwards. The sheet asked for has to be larger than this for the write
    // to fail.
    const rlimit small = {4096, limit.rlim_max};
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that the command can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = RunWorksheetCommand({u"trainer"_s, u"--worksheet"_s, u"3"_s, u"--count"_s,
                                            u"20"_s, u"--answers"_s, u"--pdf"_s, target});
    // Limit and signal are put back before the result is compared: a failed QCOMPARE leaves the
    // function at once, and the later tests would run under the small limit.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(result, 1);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Hidden files are listed too, so a temporary file whose name starts with a dot does not go
    // unseen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"sheet.pdf"_s});
}

void TestWorksheets::screenShowsASheet()
{
    // Made before the screens and therefore destroyed after them.
    ScreensFixture fixture;
    TScreens screens;
    auto* form = qobject_cast<TfrmWorksheets*>(screens.screen(u"worksheets"_s));
    QVERIFY(form);
    QCOMPARE(Shown(fixture.platform), QStringList());
    // A sheet is there as soon as the screen is made, before any control is touched.
    QVERIFY(form->SheetHtml().contains(u"Поставь знаки"_s));
    // The answers stand in the grid beside the sheet, under their heading row.
    TSkGrid* grid = GetGrid(*form->Screen(), u"grid_answers"_s);
    QVERIFY(grid);
    // The heading row and ten rows below it.
    QCOMPARE(grid->RowCount(), 11);
    QVERIFY(grid->Cell(1, 1).contains(u'='));
    // Another exercise makes another sheet, with its own levels.
    auto* exercise = form->Screen()->Find<TSkComboBox>(u"combo_exercise"_s);
    // Index 2 is the third exercise. The sheet must follow the change at once, without a further
    // command.
    exercise->setCurrentIndex(2);
    QVERIFY(form->SheetHtml().contains(u"Быстрый счёт"_s));
    auto* level = form->Screen()->Find<TSkSpinEdit>(u"spin_level"_s);
    QCOMPARE(level->Maximum, 4.0);
    auto* answers = form->Screen()->Find<TSkCheckBox>(u"check_answers"_s);
    // The click turns the answers on, and the sheet is expected to be made again with them
    // straight away.
    answers->click();
    QVERIFY(form->SheetHtml().contains(u"ответы"_s));
    QCOMPARE(Shown(fixture.platform), QStringList());
}

void TestWorksheets::largestSheetsAreShown_data()
{
    QTest::addColumn<int>("exercise");
    for (int e = 1; e <= 4; ++e)
        QTest::addRow("exercise %d", e) << e;
}

void TestWorksheets::largestSheetsAreShown()
{
    // The most problems at the highest level, with their answers: within what a page may be.
    QFETCH(int, exercise);
    int minimum = 0;
    int maximum = 0;
    // The highest level is asked for rather than written here, so the test follows a change of the
    // range.
    QVERIFY(worksheet::LevelRange(exercise, minimum, maximum));
    const auto sheet = worksheet::Make(exercise, maximum, worksheet::MaxCount);
    // Make may give nothing, so its result is checked before it is dereferenced.
    QVERIFY(sheet);
    const QString html = WorksheetHtml(*sheet, true);
    // The function returns the problem as text, empty when there is none, so a failure prints what
    // is out of bounds.
    QCOMPARE(HtmlBoundsProblem(html, u"sheet"_s), QString());
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after it.
SCREENS_TEST_MAIN(TestWorksheets)
#include "tst_worksheets.moc"

// Worksheets: the teacher's command line writes a PDF whose answers are right, bad requests
// are refused, and the screen from the menu shows a sheet.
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

using namespace Qt::StringLiterals;

namespace {

// Waits up to 60 seconds and returns what the tool printed as UTF-8. A tool that cannot start
// yields an empty string, which then fails the caller's checks on page count and heading.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Turns the printed signs into the operators Evaluate reads and drops the spaces, so "6 · 2 − 4"
// is evaluated as "6*2-4" and gives 8.
long double Value(QString text)
{
    text.replace(u'·', u'*').replace(u':', u'/').replace(u'−', u'-').remove(u' ');
    bool divByZero = false;
    int error = 0;
    const long double v = Evaluate(text, divByZero, error);
    // The captured results are unsigned digits, so -1e9 can equal none of them and an expression
    // that cannot be evaluated fails the comparison.
    return divByZero || error ? -1e9L : v;
}

} // namespace

class TestWorksheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfForAClass();
    void badRequests_data();
    void badRequests();
    void screenShowsASheet();
};

// Calls the command in this process, then reads the PDF back with external tools, so the check
// covers the text a reader would see.
void TestWorksheets::pdfForAClass()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunWorksheetCommand({u"trainer"_s, u"--worksheet"_s, u"1"_s, u"--level"_s, u"4"_s,
                                  u"--count"_s, u"20"_s, u"--answers"_s, u"--pdf"_s, pdf}),
             0);
    const QString info = Run(u"pdfinfo"_s, {pdf});
    const QRegularExpression pages(u"Pages:\\s+(\\d+)"_s);
    // Without a match captured(1) is empty and toInt() gives 0, so missing pdfinfo output fails
    // here too.
    QVERIFY(pages.match(info).captured(1).toInt() >= 2);
    const QString text = Run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // The first occurrence of the heading word divides the text: everything before it counts as
    // problems, the rest as answers.
    const qsizetype split = text.indexOf(u"ответы"_s);
    QVERIFY(split > 0);
    const QString problems = text.left(split);
    const QString answers = text.mid(split);
    QVERIFY(problems.contains(u"Имя:"_s) && problems.contains(u"Дата:"_s));
    // Every answer holds: its signs give its number; the problems page asks for that number.
    const QRegularExpression line(u"(\\d+)\\.\\s+([0-9 +·:−]+)=\\s*(\\d+)"_s);
    int checked = 0;
    for (auto it = line.globalMatch(answers); it.hasNext();) {
        const auto m = it.next();
        QCOMPARE(Value(m.captured(2)), (long double)m.captured(3).toLongLong());
        // The closing \b stops an answer of 12 from being accepted because some problem asks for
        // 120.
        QVERIFY(problems.contains(QRegularExpression(u"=\\s*"_s + m.captured(3) + u"\\b"_s)));
        ++checked;
    }
    // Must equal the --count given above. Without it, a layout the pattern no longer matches would
    // run the loop zero times and pass.
    QCOMPARE(checked, 20);
}

// Each row spoils one thing and keeps the other arguments usable, so a refusal can be traced to
// that one thing.
void TestWorksheets::badRequests_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString pdf = u"/tmp/never-written.pdf"_s;
    QTest::newRow("no such exercise") << QStringList{u"--worksheet"_s, u"7"_s, u"--pdf"_s, pdf};
    QTest::newRow("level out of range")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--level"_s, u"9"_s, u"--pdf"_s, pdf};
    QTest::newRow("count not a number")
        << QStringList{u"--worksheet"_s, u"1"_s, u"--count"_s, u"many"_s, u"--pdf"_s, pdf};
    QTest::newRow("no file") << QStringList{u"--worksheet"_s, u"2"_s};
    QTest::newRow("unknown option")
        << QStringList{u"--worksheet"_s, u"2"_s, u"--colour"_s, u"--pdf"_s, pdf};
    QTest::newRow("folder that does not exist")
        << QStringList{u"--worksheet"_s, u"2"_s, u"--pdf"_s, u"/no/such/folder/a.pdf"_s};
}

void TestWorksheets::badRequests()
{
    QFETCH(QStringList, arguments);
    // The program name goes first, as in a real argument list; the rows hold only what follows it.
    QVERIFY(RunWorksheetCommand(QStringList{u"trainer"_s} + arguments) != 0);
    // Holds only if no such file was there before the run, since nothing here deletes it.
    QVERIFY(!QFile::exists(u"/tmp/never-written.pdf"_s));
}

void TestWorksheets::screenShowsASheet()
{
    // Declared before the screens so that it is destroyed after them.
    ScreensFixture fixture;
    TScreens screens;
    auto* form = qobject_cast<TfrmWorksheets*>(screens.screen(u"worksheets"_s));
    QVERIFY(form);
    QCOMPARE(Shown(fixture.platform), QStringList());
    QVERIFY(form->SheetHtml().contains(u"Поставь знаки"_s));
    // The answers stand in the grid beside the sheet, under their heading row.
    TSkGrid* grid = GetGrid(*form->Screen, u"grid_answers"_s);
    QVERIFY(grid);
    // One heading row and ten answers; row 0 is the heading, so the cell checked next belongs to
    // the first answer.
    QCOMPARE(grid->RowCount(), 11);
    QVERIFY(grid->Cell(1, 1).contains(u'='));
    // Another exercise makes another sheet, with its own levels.
    auto* exercise = form->Screen->Find<TSkComboBox>(u"combo_exercise"_s);
    // The sheet is read right after the change, with no event loop run between, so the screen has
    // to rebuild it synchronously.
    exercise->setCurrentIndex(2);
    QVERIFY(form->SheetHtml().contains(u"Быстрый счёт"_s));
    auto* level = form->Screen->Find<TSkSpinEdit>(u"spin_level"_s);
    QCOMPARE(level->Maximum, 4.0);
    auto* answers = form->Screen->Find<TSkCheckBox>(u"check_answers"_s);
    // click() toggles the box and emits its signals as a user's click would.
    answers->click();
    QVERIFY(form->SheetHtml().contains(u"ответы"_s));
    QCOMPARE(Shown(fixture.platform), QStringList());
}

SCREENS_TEST_MAIN(TestWorksheets)
#include "tst_worksheets.moc"

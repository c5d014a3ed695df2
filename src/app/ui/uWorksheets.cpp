/*
 * Turns a worksheet's items into HTML, then shows it on the teacher's screen or writes it as a PDF
 * from the command line. Both ways get the items from worksheet::Make with the ranges of
 * SheetRanges, and WorksheetHtml joins Problems and, if asked, Answers; Layout picks the form of
 * both. The command goes on to WriteWorksheetPdf, while the screen loads the page into its viewer
 * and keeps it in m_html. The screen's print commands run through PrintSheet, which wraps the
 * current print dialog to learn whether a sheet came out before the sticker book is told.
 */
#include "uWorksheets.h"

#include "DatPack.h"
#include "GridHtml.h"
#include "HtmlViewer.h"
#include "PakIniFile.h"
#include "PathUtils.h"
#include "PrintViewer.h"
#include "TSkGrid.h"
#include "TSkHtml.h"
#include "controls/skControls.h"
#include "rules/uExercises.h"
#include "rules/uStickers.h"
#include "skUseStract.h"
#include "uCommandLine.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sheet = names::worksheets;

namespace {

// Texts from the sheet pass through here before they join the markup. Table gets its cells as
// ready markup, with bold tags and spans in them, so Problems and Answers have to escape each text
// themselves.
QString Escaped(const QString& text)
{
    return TGridHtml::EscapeCell(text);
}

// The target ranges of the exercise's screen, from its constants file.
TTargetRanges SheetRanges(int exercise)
{
    // An exercise that is unknown or does not use ranges gets an empty set, and no constants file
    // is loaded for it.
    const TExercise* found = exercises::Find(exercise);
    if (!found || !found->sheetRanges)
        return {};
    return TTargetRanges::FromLines(
        LoadText(worksheet::ConstantsFile(exercise)).split(QLatin1Char('\n')));
}

// A line to write on.
const QString Blank = QStringLiteral("________________");

QString Table(const QList<QStringList>& rows)
{
    TGridHtml table;
    table.SetRows(rows);
    table.SetCellSpacing(0);
    table.SetOddColor(QStringLiteral("#F2F7FC"));
    table.SetEvenColor(QStringLiteral("#FFFFFF"));
    return table.BuildHtml().join(QLatin1Char('\n'));
}

// The numbers 1 to 100, ten in a row, to circle those the digits make.
QString HundredTable()
{
    QList<QStringList> rows;
    // r counts the tens and c runs from 1 to 10, so r = 3 and c = 7 give 37, and the rows end in
    // full tens, from 10 to 100.
    for (int r = 0; r < 10; ++r) {
        QStringList row;
        for (int c = 1; c <= 10; ++c)
            row << QStringLiteral("<span class=\"cell\">%1</span>").arg(r * 10 + c);
        rows << row;
    }
    TGridHtml table;
    table.SetRows(rows);
    table.SetTableWidth(-1);
    table.SetCellSpacing(1);
    table.SetOddColor(QStringLiteral("#F2F7FC"));
    table.SetEvenColor(QStringLiteral("#FFFFFF"));
    return table.BuildHtml().join(QLatin1Char('\n'));
}

// An exercise that is not found is laid out as Rows, so the callers need no case of their own for
// it.
TExercise::TSheet Layout(const TWorksheet& sheet)
{
    const TExercise* found = exercises::Find(sheet.exercise);
    return found ? found->sheet : TExercise::TSheet::Rows;
}

// DigitTables returns early with a paragraph and a hundred table for each item; the other layouts
// fill one table with numbered problems. There the text is escaped before the box gets its span,
// or the span's own tags would be escaped too. Answers numbers the items from 1 in the same order,
// so the two have to stay in step.
QString Problems(const TWorksheet& sheet)
{
    const TExercise::TSheet layout = Layout(sheet);
    if (layout == TExercise::TSheet::DigitTables) {
        // The page breaks stand before i = 2, 4 and so on. The first table gets none, or the
        // heading would be left on a page without problems.
        QString html;
        // Two tables a page, none cut in two.
        for (qsizetype i = 0; i < sheet.items.size(); ++i)
            html += QStringLiteral("<p class=\"digits\"%1>%2. Цифры: <b>%3</b></p>\n")
                        .arg(i > 0 && i % 2 == 0
                                 ? QStringLiteral(" style=\"page-break-before: always\"")
                                 : QString())
                        .arg(i + 1)
                        .arg(Escaped(sheet.items.at(i).problem)) +
                    HundredTable();
        return html;
    }
    // Two columns of short problems, so that a page holds thirty; a long row gets a line of its
    // own.
    QList<QStringList> rows;
    // Sheets of examples keep two columns at every level; other layouts that get this far go to
    // one column from level 4.
    const bool longRows = layout != TExercise::TSheet::Examples && sheet.level >= 4;
    // Numbers run down the left column and go on in the right one: with 7 items half is 4, so the
    // rows pair 1 with 5, 2 with 6 and 3 with 7, and 4 stands alone. With long rows half is the
    // whole count, so i + half is past the end and each row gets a single cell.
    const qsizetype half = longRows ? sheet.items.size() : (sheet.items.size() + 1) / 2;
    for (qsizetype i = 0; i < half; ++i) {
        QStringList row;
        for (const qsizetype k : {i, i + half}) {
            if (k >= sheet.items.size())
                break;
            // A box big enough to write a sign in.
            QString problem =
                Escaped(sheet.items.at(k).problem)
                    .replace(QStringLiteral("□"), QStringLiteral("<span class=\"box\">□</span>"));
            if (layout == TExercise::TSheet::Examples)
                problem += QStringLiteral("______");
            // The problem is joined on after arg has run, so a percent sign followed by a digit in
            // it cannot be taken for a place marker.
            row << QStringLiteral("<b>%1.</b>&nbsp;&nbsp;").arg(k + 1) + problem;
        }
        rows << row;
    }
    return Table(rows);
}

// "1 число", "3 числа", "12 чисел".
QString Numbers(int n)
{
    // This holds the last two digits, since 11 to 14 take the form "чисел" whatever they end in:
    // 21 gives "число" but 11 and 111 give "чисел", and 3 gives "числа" but 13 "чисел".
    const int tens = n % 100;
    const int ones = n % 10;
    const char* word = (tens >= 11 && tens <= 14) || ones == 0 || ones >= 5 ? "чисел"
                       : ones == 1                                          ? "число"
                                                                            : "числа";
    return QString::number(n) + u' ' + QString::fromUtf8(word);
}

// Builds one column in the item order of Problems. DigitTables lists each number with its
// expression, Examples repeats the problem with the answer in bold after it, and Rows shows the
// answer alone.
QString Answers(const TWorksheet& sheet)
{
    const TExercise::TSheet layout = Layout(sheet);
    QList<QStringList> rows;
    for (qsizetype i = 0; i < sheet.items.size(); ++i) {
        const TWorksheetItem& item = sheet.items.at(i);
        QString answer = Escaped(item.answer);
        if (layout == TExercise::TSheet::DigitTables) {
            QStringList made;
            for (const auto& [number, expression] : item.numbers)
                made << QStringLiteral("<b>%1</b> = %2").arg(number).arg(Escaped(expression));
            // The count is taken from the same list as the expressions, so the two agree: three
            // pairs give "3 числа" in the brackets.
            answer = QStringLiteral("Цифры %1 (%2): ")
                         .arg(Escaped(item.problem))
                         .arg(Numbers(int(item.numbers.size()))) +
                     made.join(QStringLiteral("; "));
        } else if (layout == TExercise::TSheet::Examples) {
            answer =
                Escaped(item.problem) + QStringLiteral("<b>") + answer + QStringLiteral("</b>");
        }
        rows << QStringList{QStringLiteral("<b>%1.</b>&nbsp;&nbsp;").arg(i + 1) + answer};
    }
    return Table(rows);
}

// The class names here are the ones that Problems, HundredTable and WorksheetHtml write into the
// markup, so a class renamed on one side has to be renamed on the other.
const char* const Style = R"(
body { font-family: 'DejaVu Sans'; color: #1d3557; }
h1 { font-size: 20pt; color: #1d3557; margin-bottom: 4px; }
p.who { font-size: 12pt; margin-top: 2px; }
p.task { font-size: 12pt; color: #457b9d; }
p.digits { font-size: 14pt; margin-top: 14px; }
td { font-size: 17pt; }
span.box { font-size: 22pt; color: #457b9d; }
span.cell { font-size: 12pt; }
h2 { font-size: 16pt; color: #e76f51; }
)";

} // namespace

QString WorksheetHtml(const TWorksheet& sheet, bool answers)
{
    // Both texts go in by one call with two arguments, which replaces the markers in a single
    // pass, so a "%2" inside the title stays plain text.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>%2</style></head><body>\n")
                       .arg(Escaped(sheet.title), QString::fromUtf8(Style));
    html += QStringLiteral("<h1>%1</h1>\n").arg(Escaped(sheet.title));
    // The first arg fills both places marked %1, so one Blank serves the name and the date. The
    // level then goes to the lowest marker left, %2, so the two calls cannot change places.
    html += QStringLiteral("<p class=\"who\">Имя: %1 &nbsp; Дата: %1 &nbsp; Уровень %2</p>\n")
                .arg(Blank)
                .arg(sheet.level);
    html += QStringLiteral("<p class=\"task\">%1</p>\n").arg(Escaped(sheet.task));
    html += Problems(sheet);
    if (answers) {
        html += QStringLiteral("<h1 style=\"page-break-before: always\">%1 — ответы</h1>\n")
                    .arg(Escaped(sheet.title));
        html += Answers(sheet);
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

namespace {

// Why a sheet cannot be put at path, or empty when it can. What stands there is looked at without
// following a link: a link, a folder or a device is refused rather than written through, and an
// existing sheet that is read-only stays as it is, whoever runs the program.
QString WhyNotWritable(const QString& path)
{
    struct stat st = {};
    // lstat reports on a link itself where stat would report on its target; without it the S_ISLNK
    // test below could not be true.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) {
        // A missing file is fine as long as its folder can take one. Another error, such as a
        // folder on the way that may not be entered, is passed on in the system's own words.
        if (errno != ENOENT)
            return QString::fromLocal8Bit(std::strerror(errno));
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (!folder.isDir())
            return QStringLiteral("нет папки ") + folder.filePath();
        if (!folder.isWritable())
            return QStringLiteral("в папку ") + folder.filePath() +
                   QStringLiteral(" нельзя писать");
        return {};
    }
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("это ссылка на другой файл");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("это папка");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("это не обычный файл");
    // access alone says yes to the superuser even for a file of mode 0444, so the write bits are
    // tested as well. access in turn catches a file whose bits allow only somebody else to write,
    // such as another user's file of mode 0644.
    if ((st.st_mode & 0222) == 0 || access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("файл только для чтения");
    return {};
}

} // namespace

bool WriteWorksheetPdf(const QString& html, const QString& fileName, QString& error)
{
    // The name is made absolute once, so the checks and the QSaveFile below work on the same path.
    // An empty name stays empty and gets its own message; the messages show the name as the caller
    // gave it.
    const QString path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    const QString why = path.isEmpty() ? QStringLiteral("не указано имя") : WhyNotWritable(path);
    if (!why.isEmpty()) {
        error = QStringLiteral("Нельзя записать файл %1: %2.").arg(fileName, why);
        return false;
    }
    // Written beside the target and moved into its place only when whole: a full disk or a
    // failed write leaves the sheet that stood there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Нельзя записать файл %1: %2.").arg(fileName, file.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        document.print(&pdf);
    } // the writer finishes the file as it goes
    // An error met while drawing skips commit, and a failed commit counts the same. The message is
    // built before cancelWriting, which can put an error text of its own in place of the real
    // reason.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error =
            QStringLiteral("Не удалось записать файл %1: %2.").arg(fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

// Only looks for an argument equal to the option; its value and the other options are left for
// cmdline::Parse to read.
bool IsWorksheetCommand(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--worksheet"));
}

// Returns 0 when the PDF is written, 2 with the usage text when the request itself is wrong, and 1
// when the sheet cannot be made or written. The request is checked in full before the archive is
// opened or a file touched.
int RunWorksheetCommand(const QStringList& arguments)
{
    auto fail = [](const QString& text) {
        std::fprintf(stderr, "trainer: %s\n%s", qPrintable(text), qPrintable(cmdline::UsageText()));
        return 2;
    };
    const cmdline::TCommandLine line = cmdline::Parse(arguments);
    if (line.action == cmdline::TCommandLine::TAction::Error)
        return fail(line.error);
    if (line.action != cmdline::TCommandLine::TAction::Worksheet)
        return fail(QStringLiteral("не указано задание (--worksheet)"));
    const int exercise = line.exercise;
    std::optional<int> level = line.level;
    const std::optional<int> count = line.count;
    const bool answers = line.answers;
    const QString pdf = line.pdf;
    // Left out, the level is the exercise's first and the count 20; given, each is checked as
    // it stands.
    if (!level) {
        int minimum = 0;
        int maximum = 0;
        worksheet::LevelRange(exercise, minimum, maximum);
        level = minimum;
    }
    // An empty text means that the request can be met. A count left out goes through the same
    // check as a given one, and level holds a value from here on.
    const QString wrong = worksheet::CheckRequest(exercise, *level, count.value_or(20));
    if (!wrong.isEmpty())
        return fail(wrong);
    // The ranges are read from the program's archive, as the screens read them; the sheet's
    // file stays relative to the folder the program was started from.
    const QString archive = QDir(ProgramFolder()).filePath(QStringLiteral("interface.dat"));
    // This has to come before SheetRanges in the call below. An archive that is already open and
    // unchanged on disk is kept rather than read again.
    if (!ArchiveIsOpen(archive))
        OpenArchive(archive);
    const auto made = worksheet::Make(exercise, *level, count.value_or(20), SheetRanges(exercise));
    QString error;
    if (!made || !WriteWorksheetPdf(WorksheetHtml(*made, answers), pdf, error)) {
        std::fprintf(stderr, "trainer: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

// ---- the screen

TfrmWorksheets::TfrmWorksheets(QWidget* owner) : TScreenForm(owner)
{
    setWindowTitle(QStringLiteral("frmWorksheets"));
    // The inner lambda copies run, as the one below copies prefix, because these parameters are
    // gone by the time a command fires.
    const auto command = [this](void (TfrmWorksheets::*run)()) {
        return [this, run](const RCommand&, RHelpAction&) { (this->*run)(); };
    };
    // The action is the prefix joined with the name of the page. PrintSheet thus runs another
    // action than the one that called it, and both buttons share its handling of stickers.
    const auto print = [this](const QString& prefix) {
        return [this, prefix](const RCommand&, RHelpAction&) { PrintSheet(prefix + sheet::Page); };
    };
    Create(
        {.structFile = QStringLiteral("struct_worksheets.txt"),
         .commands = {{QStringLiteral("sheet_exercise"), command(&TfrmWorksheets::ExerciseChanged)},
                      {QStringLiteral("sheet_new"), command(&TfrmWorksheets::NewSheet)},
                      {QStringLiteral("sheet_print"), print(QStringLiteral("html_print*"))},
                      {QStringLiteral("sheet_preview"), print(QStringLiteral("html_preview*"))}},
         .tabOrder = {sheet::Exercise, sheet::Level, sheet::Count, sheet::Answers, sheet::Preview,
                      sheet::Print, sheet::Close}});
}

void TfrmWorksheets::ScreenBuilt()
{
    m_note = new TStickerNote(*Screen(), this);
    // Sets the range of the level and makes the first sheet, so the screen does not open on an
    // empty page.
    ExerciseChanged();
    FocusFirst(*Screen(), {sheet::Exercise});
}

void TfrmWorksheets::SetStickers(IStickerEvents* book,
                                 std::function<void(const QString&)> openAlbum)
{
    // Call this once ScreenBuilt has made the note: the note is what takes openAlbum, and without
    // one the callback is dropped. The book is held as a plain pointer and not deleted here, so it
    // has to outlive its use by the screen; null turns the stickers off.
    m_stickers = book;
    if (m_note)
        m_note->setOpenAlbum(std::move(openAlbum));
}

namespace {

// Watches the print dialogs of one command: a dialog confirmed, and for a PDF the file
// written, is a sheet that came out.
class TWatchedPrint : public IPrintDialog
{
public:
    // m_inner is declared first and so is set first, while the former dialog is still the current
    // one. Taken after SetPrintDialog(this), it would refer to this object and exec would call
    // itself without end.
    TWatchedPrint() : m_inner(CurrentPrintDialog()), m_previous(SetPrintDialog(this)) {}
    ~TWatchedPrint() override { SetPrintDialog(m_previous); }
    Q_DISABLE_COPY(TWatchedPrint)

    bool exec(QPrinter& printer, TPrintRange& range) override
    {
        // The former dialog does the work and only its outcome is noted. One command may confirm
        // several dialogs, so the PDF names are gathered in a list.
        const bool confirmed = m_inner.exec(printer, range);
        if (confirmed) {
            m_confirmed = true;
            if (printer.outputFormat() == QPrinter::PdfFormat)
                m_files << printer.outputFileName();
        }
        return confirmed;
    }

    bool printed() const
    {
        if (!m_confirmed)
            return false;
        if (m_files.isEmpty())
            return true; // the printer's own queue says no more
        for (const QString& file : m_files) {
            const QFileInfo written(file);
            // File times can be coarser than the clock, hence the second of slack: with a start at
            // 10:00:05.7, a file stamped 10:00:05 still counts, while one left from a minute ago
            // does not. An empty file does not count either.
            if (written.size() > 0 && written.lastModified() >= m_started.addSecs(-1))
                return true;
        }
        return false;
    }

private:
    IPrintDialog& m_inner;
    IPrintDialog* m_previous;
    QDateTime m_started = QDateTime::currentDateTime();
    bool m_confirmed = false;
    QStringList m_files;
};

} // namespace

bool TfrmWorksheets::PrintSheet(const QString& command)
{
    bool printed = false;
    {
        // The watch covers just this one action and is asked before the block ends, since its
        // notes go with it. The former dialog is back before the sticker is announced.
        TWatchedPrint watch;
        Screen()->RunAction(command);
        printed = watch.printed();
    }
    // The result does not depend on the album: without a book or a note a printed sheet still
    // returns true.
    if (printed && m_stickers && m_note)
        m_note->announce(m_stickers->WorksheetDone());
    return printed;
}

void TfrmWorksheets::ExerciseChanged()
{
    auto* exercise = Screen()->Find<TSkComboBox>(sheet::Exercise);
    auto* level = Screen()->Find<TSkSpinEdit>(sheet::Level);
    if (!exercise || !level)
        return;
    int minimum = 1;
    int maximum = 1;
    worksheet::LevelRange(exercise->GetValue().toInt(), minimum, maximum);
    // The range moves the value into it; the sheet is made once, below.
    const QSignalBlocker quiet(level);
    level->SetMinimum(minimum);
    level->SetMaximum(maximum);
    // A level left from the former exercise moves to the nearest allowed one: 5 becomes 3 when the
    // new range is 1 to 3. std::clamp needs a minimum no greater than the maximum, so LevelRange
    // has to keep that order.
    level->setValue(std::clamp(int(level->value()), minimum, maximum));
    NewSheet();
}

void TfrmWorksheets::NewSheet()
{
    auto* exercise = Screen()->Find<TSkComboBox>(sheet::Exercise);
    auto* level = Screen()->Find<TSkSpinEdit>(sheet::Level);
    auto* count = Screen()->Find<TSkComboBox>(sheet::Count);
    auto* answers = Screen()->Find<TSkCheckBox>(sheet::Answers);
    TSkHtml* page = GetHtml(*Screen(), sheet::Page);
    // The answers box is not tested here, because the sheet can do without it: when it is absent,
    // no answers are added.
    if (!exercise || !level || !count || !page)
        return;
    const int number = exercise->GetValue().toInt();
    const auto made = worksheet::Make(number, int(level->value()), count->GetValue().toInt(),
                                      SheetRanges(number));
    // When no sheet can be made, the former one stays both in the viewer and in m_html, so the two
    // still match.
    if (!made)
        return;
    m_html = WorksheetHtml(*made, answers && answers->isChecked());
    page->Viewer->loadFromString(m_html);
    // The teacher sees the answers beside the sheet, and can print them alone.
    if (TSkGrid* grid = GetGrid(*Screen(), sheet::AnswerGrid)) {
        grid->SetColCount(2);
        // Row 0 holds the headings, so item i goes to row i + 1 and bears the number i + 1, the
        // same as on the printed page.
        grid->SetRowCount(int(made->items.size()) + 1);
        grid->SetCell(0, 0, QStringLiteral("№"));
        grid->SetCell(1, 0, QStringLiteral("Ответ"));
        for (int i = 0; i < made->items.size(); ++i) {
            const TWorksheetItem& item = made->items.at(i);
            grid->SetCell(0, i + 1, QString::number(i + 1));
            grid->SetCell(1, i + 1,
                          Layout(*made) != TExercise::TSheet::Rows
                              ? item.problem + QStringLiteral(" → ") + item.answer
                              : item.answer);
        }
        grid->FitRowHeights();
    }
}

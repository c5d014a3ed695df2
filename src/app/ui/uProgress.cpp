/*
 * Shows the current player's results on a screen and on paper: records, hard numbers, a chart per
 * exercise and a grid of games. The data come from the player's file through the progress
 * functions; refreshChanged spreads them over the controls and ends in showChart, which the
 * screen's commands also reach through ShowChart. Two text keys remember what the controls were
 * last filled from, so slow parts are rebuilt only when the games, the day, the view or the grid's
 * width change. Refresh clears both keys to force a rebuild. Printing builds its own page from the
 * same data and hands it to the preview.
 */
#include "uProgress.h"

#include "GridHtml.h"
#include "HtmlViewer.h"
#include "Platform.h"
#include "PrintPreview.h"
#include "RulesCommon.h"
#include "TSkGrid.h"
#include "TSkHtml.h"
#include "controls/TskDiagram.h"
#include "controls/skControls.h"
#include "rules/uExercises.h"
#include "rules/uPlayers.h"
#include "rules/uProgress.h"
#include "skUseStract.h"
#include "uScreens.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QShowEvent>

namespace {

// The objects of struct_progress.txt.
const QString Title = QStringLiteral("title");
const QString ChartPanel = QStringLiteral("panel_chart");
const QString SidePanel = QStringLiteral("panel_side");
const QString ChartCaption = QStringLiteral("lb_chart");
const QString ChartEmpty = QStringLiteral("lb_chart_empty");
const QString RecordsPage = QStringLiteral("html_records");
const QString Hard = QStringLiteral("lb_hard");
const QString GamesCaption = QStringLiteral("lb_games");
const QString Grid = QStringLiteral("grid_games");
const QString EmptyPanel = QStringLiteral("panel_empty");
const QString Empty = QStringLiteral("lb_empty");
const QString GamesButton = QStringLiteral("but_games");
const QString DaysButton = QStringLiteral("but_days");

// An exercise's chart and its button are named after it: "chart_task1", "but_task1".
QString ChartName(const TExercise& exercise)
{
    return QStringLiteral("chart_") + exercise.id;
}

QString ExerciseButton(const TExercise& exercise)
{
    return QStringLiteral("but_") + exercise.id;
}

// Captions and players' names pass through here before they enter a page; otherwise an angle
// bracket or an ampersand in them would be read as markup.
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

// A chart on paper: caption, a bar as long as its share of the largest number, the number.
QString BarsHtml(const QList<progress::TBar>& bars, const QString& colour)
{
    // Starting from 0 covers an empty list and a list of zeros: max stays 0, and the share below
    // is then 0 without a division.
    int max = 0;
    for (const progress::TBar& bar : bars)
        max = std::max(max, bar.value);
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    for (const progress::TBar& bar : bars) {
        // Whole percent, rounded down, multiplied in 64 bits so that a large value cannot
        // overflow. For values 3, 7 and 14 the shares are 21, 50 and 100.
        const int share = max > 0 ? int(qint64(bar.value) * 100 / max) : 0;
        QString cells;
        // A cell of zero width is left out at either end: a share of 0 has no coloured cell, a
        // share of 100 no blank one. A value of 1 beside 200 gives share 0, so it shows no bar,
        // but its number is still printed.
        if (share > 0)
            cells += QStringLiteral("<td width=\"%1%\" bgcolor=\"%2\">&nbsp;</td>")
                         .arg(share)
                         .arg(colour);
        if (share < 100)
            cells += QStringLiteral("<td width=\"%1%\">&nbsp;</td>").arg(100 - share);
        // The three texts go in with one arg call, which does not search the inserted text again:
        // a caption holding "%2" stays as it is.
        html += QStringLiteral(
                    "<tr><td width=\"32%\" style=\"white-space: nowrap\">%1</td><td width=\"53%\">"
                    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>%2"
                    "</tr></table></td><td width=\"15%\" align=\"right\"><b>%3</b></td>"
                    "</tr>")
                    .arg(Html(bar.caption), cells, QString::number(bar.value));
    }
    return html + QStringLiteral("</table>");
}

// The records by exercise, those without one said so.
QString RecordsHtml(const QList<progress::TRecordLine>& records, const QString& none,
                    int width = 100)
{
    // The width is in percent: the screen takes the default 100, the printed page passes 60.
    QString html =
        QStringLiteral("<table width=\"%1%\" cellspacing=\"0\" cellpadding=\"2\">").arg(width);
    // The exercises set the order, and the records are searched for each of them, so the lines
    // need not come grouped by exercise.
    for (const TExercise& exercise : exercises::All()) {
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1. %2</b></td></tr>")
                    .arg(exercise.number)
                    .arg(Html(exercise.title));
        bool any = false;
        for (const progress::TRecordLine& line : records) {
            if (line.exercise != exercise.number)
                continue;
            any = true;
            html += QStringLiteral("<tr><td width=\"45%\">&nbsp;&nbsp;%1</td><td>%2</td></tr>")
                        .arg(Html(exercise.levelText(line.level)), Html(line.text));
        }
        if (!any)
            html += QStringLiteral("<tr><td colspan=\"2\">&nbsp;&nbsp;<i>%1</i></td></tr>")
                        .arg(Html(none));
    }
    return html + QStringLiteral("</table>");
}

// What the records, the grid and the charts are made from: the player, the games (only ever
// appended, the oldest dropped) and the day, which moves the days' chart.
QString GamesKey(const TPlayers& players, const TPlayerFile& file)
{
    // The number of games alone would miss a new game that pushes out the oldest, as the size
    // stays the same; the time of the last game tells the two lists apart. With no games that part
    // is empty.
    const QList<TGameRecord>& games = file.games();
    return players.current() + QLatin1Char('\n') + file.path() + QLatin1Char('\n') +
           QString::number(games.size()) + QLatin1Char(' ') +
           (games.isEmpty() ? QString() : games.last().when.toString(Qt::ISODateWithMs)) +
           QLatin1Char(' ') + platform::clock().now().toLocalTime().date().toString(Qt::ISODate);
}

QString NumbersText(const QList<progress::TNumberStat>& hard)
{
    QStringList numbers;
    for (const progress::TNumberStat& s : hard)
        numbers << QString::number(s.number);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

// The players are kept by reference and must outlive the screen.
TfrmProgress::TfrmProgress(TPlayers& players, QWidget* owner)
    : TScreenForm(owner), m_players(players)
{
    setWindowTitle(QStringLiteral("frmProgress"));
    // Each command changes one half of the choice and keeps the other: the exercise button passes
    // on the current view, the view button the current exercise. A parameter that is not a number
    // becomes 0, and ShowChart does nothing if no exercise has that number. A view other than
    // "days" means the chart by games.
    Create({.structFile = QStringLiteral("struct_progress.txt"),
            .commands = {{QStringLiteral("progress_exercise"),
                          [this](const RCommand& command, RHelpAction&) {
                              ShowChart(command.ParamText.toInt(), m_days);
                          }},
                         {QStringLiteral("progress_view"),
                          [this](const RCommand& command, RHelpAction&) {
                              ShowChart(m_exercise, command.ParamText == QLatin1String("days"));
                          }},
                         {QStringLiteral("progress_print"),
                          [this](const RCommand&, RHelpAction&) { Print(); }}}});
}

void TfrmProgress::ScreenBuilt()
{
    // The captions still hold their placeholders here. They are saved before Refresh writes the
    // player's name over them, since the next player's name needs the placeholder again.
    if (auto* title = Screen()->Find<TSkLabel>(Title))
        m_titleFormat = title->FullCaption;
    if (auto* empty = Screen()->Find<TSkLabel>(Empty))
        m_emptyFormat = empty->FullCaption;
    // The numbers are written at the right of each bar, on the page's white.
    for (const TExercise& exercise : exercises::All()) {
        if (auto* chart = Screen()->Find<TskDiagram>(ChartName(exercise)))
            chart->SetBarBack(Qt::white);
    }
    if (TSkGrid* grid = Screen()->Find<TSkGrid>(Grid)) {
        // Row 0 is the fixed header that fillGrid writes, and the cells cannot be edited.
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    Refresh();
}

void TfrmProgress::showEvent(QShowEvent* event)
{
    // The screen opens at what the child played last.
    const QList<TGameRecord>& games = m_players.currentFile().games();
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the chart the child has picked then stays. The chart is only chosen here, because
    // refreshChanged draws it.
    if (!event->spontaneous() && !games.isEmpty())
        chooseChart(games.last().exercise, m_days);
    refreshChanged();
    TSkForm::showEvent(event);
}

QString TfrmProgress::constText(const QString& name, const QStringList& args) const
{
    return FillArgs(Const(name), args);
}

// An empty key never equals a built one, which holds at least its line breaks, so both the grid
// with the records and the charts are filled again.
void TfrmProgress::Refresh()
{
    m_shownKey.clear();
    m_chartsKey.clear();
    refreshChanged();
}

// Brings the screen in line with the current player. The title, the visibility of the parts and
// the hard numbers are set on each call; the records and the grid wait for a changed key, and the
// charts have a key of their own in showChart.
void TfrmProgress::refreshChanged()
{
    if (!Screen())
        return;
    TPlayerFile& file = m_players.currentFile();
    const QString name = m_players.current();
    if (auto* title = Screen()->Find<TSkLabel>(Title)) {
        const QString caption = FillArgs(m_titleFormat, {name});
        // A long name is cut with an ellipsis to the label's width; the tool tip keeps the whole
        // caption.
        title->SetCaption(
            QFontMetrics(title->font()).elidedText(caption, Qt::ElideRight, title->width()));
        title->setToolTip(caption);
    }
    const bool empty = file.games().isEmpty();
    // These parts and the panel for an empty list take turns: with no games the panel stands
    // alone.
    for (const QString& part : {ChartPanel, SidePanel, GamesCaption, Grid}) {
        if (QWidget* w = Screen()->FindControl(part))
            w->setVisible(!empty);
    }
    if (QWidget* panel = Screen()->FindControl(EmptyPanel))
        panel->setVisible(empty);
    if (auto* label = Screen()->Find<TSkLabel>(Empty))
        label->SetCaption(FillArgs(m_emptyFormat, {name}));

    // Laying out the records and a thousand rows again would show the same: done on a change.
    QString key = GamesKey(m_players, file);
    // fillGrid uses a fixed width while the viewport has none. The flag changes once the grid is
    // laid out, so the columns are then computed again from the real width even if the games are
    // the same.
    if (const TSkGrid* grid = Screen()->Find<TSkGrid>(Grid)) // its columns share its width
        key += QStringLiteral(" %1 %2").arg(grid->width()).arg(grid->viewport()->width() > 0);
    const bool changed = key != m_shownKey;
    m_shownKey = key;
    if (TSkHtml* records = GetHtml(*Screen(), RecordsPage); records && changed)
        records->Viewer->loadFromString(
            RecordsHtml(progress::Records(file), Const(QStringLiteral("no_record"))));
    if (auto* hard = Screen()->Find<TSkLabel>(Hard)) {
        const QList<progress::TNumberStat> numbers = progress::HardNumbers(file.games());
        // Tells "no hard numbers yet" from "no games that could give any": only exercises that
        // track hard numbers count, and one game of such an exercise is enough.
        bool played = false;
        for (const TExercise& exercise : exercises::All())
            played = played || (exercise.hardNumbers &&
                                !progress::LastGames(file.games(), exercise.number, 1).isEmpty());
        hard->SetCaption(!numbers.isEmpty()
                             ? constText(QStringLiteral("hard"), {NumbersText(numbers)})
                         : played ? Const(QStringLiteral("hard_none"))
                                  : Const(QStringLiteral("hard_no_games")));
    }
    if (changed)
        fillGrid();
    showChart();
}

void TfrmProgress::ShowChart(int exercise, bool days)
{
    if (chooseChart(exercise, days))
        showChart();
}

// An unknown number changes nothing and gives false. Otherwise the choice is stored before the
// screen is looked for, so it is kept even when there is no screen to draw on; false then only
// tells ShowChart not to draw.
bool TfrmProgress::chooseChart(int exercise, bool days)
{
    const TExercise* found = exercises::Find(exercise);
    if (!found)
        return false;
    m_exercise = exercise;
    m_days = days;
    if (!Screen())
        return false;
    // As a click on them would show it.
    if (auto* button = Screen()->Find<TSkSpeedButton>(ExerciseButton(*found)))
        button->SetDown(true);
    // The button of the view is pressed from code too, because showEvent gets here without a
    // click.
    if (auto* button = Screen()->Find<TSkSpeedButton>(days ? DaysButton : GamesButton))
        button->SetDown(true);
    return true;
}

void TfrmProgress::showChart()
{
    if (!Screen())
        return;
    const TPlayerFile& file = m_players.currentFile();
    const QList<TGameRecord>& games = file.games();
    const QDate today = platform::clock().now().toLocalTime().date();
    const bool played = !progress::LastGames(games, m_exercise, 1).isEmpty();
    // The bars change with the games and the view, not with the exercise shown.
    const QString key = GamesKey(m_players, file) + (m_days ? QStringLiteral(" days") : QString());
    // Going from one exercise to another leaves the key equal, so the charts only swap visibility;
    // switching between games and days changes the key and loads them again.
    const bool changed = key != m_chartsKey;
    m_chartsKey = key;
    for (const TExercise& exercise : exercises::All()) {
        auto* chart = Screen()->Find<TskDiagram>(ChartName(exercise));
        if (!chart)
            continue;
        const int number = exercise.number;
        // On a change the charts of all exercises are loaded, the hidden ones too. If only the
        // visible one were, the key would already match when another is chosen, and that chart
        // would appear with old bars.
        if (changed) {
            const QList<progress::TBar> bars = m_days ? progress::DayBars(games, number, today)
                                                      : progress::ResultBars(games, number);
            chart->Load(progress::ChartLines(bars));
        }
        // At most the chosen exercise's chart is seen, and none when it has no games; the label
        // for an empty chart takes its place below.
        chart->setVisible(number == m_exercise && played);
    }
    if (auto* caption = Screen()->Find<TSkLabel>(ChartCaption)) {
        // The days view has one caption for all exercises, the games view one for each: exercise 2
        // reads "chart_games_2".
        caption->SetCaption(
            Const(m_days ? QStringLiteral("chart_days")
                         : QStringLiteral("chart_games_") + QString::number(m_exercise)));
        caption->setVisible(played);
    }
    if (auto* none = Screen()->Find<TSkLabel>(ChartEmpty)) {
        none->SetCaption(constText(QStringLiteral("chart_none"), {ExerciseTitle(m_exercise)}));
        none->setVisible(!played);
    }
}

// Writes the header and a row per game, then sizes the columns. It runs when the key in
// refreshChanged changes, which is why that key holds the grid's width.
void TfrmProgress::fillGrid()
{
    TSkGrid* grid = Screen()->Find<TSkGrid>(Grid);
    if (!grid)
        return;
    const QList<QStringList> rows = progress::GridRows(m_players.currentFile().games());
    const QStringList header = progress::GridHeader();
    grid->SetColCount(int(header.size()));
    // One row more than the games, for the header: three games make four rows, and the first game
    // goes to row 1.
    grid->SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < header.size(); ++c)
        grid->SetCell(c, 0, header.at(c));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid->SetCell(c, r + 1, rows.at(r).at(c));
    }
    // The columns share the grid's width, the numbers narrower than the words.
    static const int Weights[] = {17, 20, 15, 10, 10, 18};
    // The weights add up to 90. A grid 620 wide gives 600 to share, so the columns get 113, 133,
    // 100, 66, 66 and 120; whole division leaves the last 2 unused. Before the layout 800 is
    // shared instead.
    const int width = grid->viewport()->width() > 0 ? grid->width() - 20 : 800;
    int total = 0;
    for (int w : Weights)
        total += w;
    // Both limits are checked: a column without a weight keeps its width, and a weight without a
    // column is not used.
    for (int c = 0; c < grid->ColCount() && c < int(std::size(Weights)); ++c)
        grid->setColumnWidth(c, width * Weights[c] / total);
    // Fitted last, when the cells have their text and the columns their final widths.
    grid->FitRowHeights();
}

// Builds the whole printed page from the player's file. The screen lends only a few captions,
// which are left out when there is no screen or label, so the page does not depend on the chart or
// view being shown.
QString TfrmProgress::PrintHtml() const
{
    TPlayerFile& file = m_players.currentFile();
    const QList<TGameRecord>& games = file.games();
    const QDate today = platform::clock().now().toLocalTime().date();
    QString html = QStringLiteral("<html><head></head><body style=\"font-size: 11pt\">");
    // The name is put into the text first and the result escaped, so the name is covered as well.
    html += QStringLiteral("<h1>%1</h1><p>%2</p>")
                .arg(Html(constText(QStringLiteral("print_title"), {m_players.current()})),
                     Html(constText(QStringLiteral("print_date"),
                                    {today.toString(QStringLiteral("dd.MM.yyyy"))})));
    // A player without games gets a short page that ends here, with no empty tables or headings.
    if (games.isEmpty()) {
        // The same friendly word as on the screen.
        html +=
            QStringLiteral("<p>%1</p>").arg(Html(FillArgs(m_emptyFormat, {m_players.current()})));
        if (Screen()) {
            if (auto* text = Screen()->Find<TSkLabel>(QStringLiteral("lb_empty_text")))
                html += QStringLiteral("<p>%1</p>").arg(Html(text->FullCaption));
        }
        return html + QStringLiteral("</body></html>");
    }
    if (Screen()) {
        if (auto* records = Screen()->Find<TSkLabel>(QStringLiteral("lb_records")))
            html += QStringLiteral("<h2>%1</h2>").arg(Html(records->FullCaption));
    }
    html += RecordsHtml(progress::Records(file), Const(QStringLiteral("no_record")), 60);

    const QList<progress::TNumberStat> hard = progress::HardNumbers(games);
    if (!hard.isEmpty()) {
        html += QStringLiteral("<h2>%1</h2><p>").arg(Html(Const(QStringLiteral("print_hard"))));
        QStringList lines;
        // Each line is escaped before the lines are joined; escaping the joined text would print
        // the line breaks as words.
        for (const progress::TNumberStat& s : hard)
            lines << Html(constText(
                QStringLiteral("print_hard_line"),
                {QString::number(s.number), QString::number(s.found), QString::number(s.offered)}));
        html += lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }

    for (const TExercise& kind : exercises::All()) {
        const int exercise = kind.number;
        // An exercise not yet played has no charts on paper, though the records above still list
        // it.
        if (progress::LastGames(games, exercise, 1).isEmpty())
            continue;
        // The bar colours of the charts on paper, as on the screen.
        const QString& colour = kind.chartColour;
        html += QStringLiteral("<h2>%1. %2</h2>").arg(exercise).arg(Html(kind.title));
        // Two halves side by side: the last results on the left, the days on the right. The six
        // texts go in with one arg call, so percent signs within the finished bars are not taken
        // for placeholders.
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>"
                               "<td width=\"50%\" valign=\"top\"><b>%1</b><br><i>%2</i><br>%3</td>"
                               "<td width=\"50%\" valign=\"top\"><b>%4</b><br><i>%5</i><br>%6</td>"
                               "</tr></table>")
                    .arg(Html(Const(QStringLiteral("print_last"))),
                         Html(Const(QStringLiteral("chart_games_") + QString::number(exercise))),
                         BarsHtml(progress::ResultBars(games, exercise), colour),
                         Html(Const(QStringLiteral("print_days"))),
                         Html(Const(QStringLiteral("chart_days"))),
                         BarsHtml(progress::DayBars(games, exercise, today), colour));
    }

    // The header goes in as the first row, so the table treats it like the others; the bold added
    // below sets it apart.
    QList<QStringList> rows = {progress::GridHeader()};
    for (const QStringList& row : progress::GridRows(games))
        rows << row;
    // The cells are escaped before the header gets its bold marks; in the other order those marks
    // would be escaped with the text.
    for (QStringList& row : rows) {
        for (QString& cell : row)
            cell = TGridHtml::EscapeCell(cell);
    }
    for (QString& cell : rows.first())
        cell = QStringLiteral("<b>") + cell + QStringLiteral("</b>");
    TGridHtml table;
    table.SetRows(rows);
    table.SetCellSpacing(0);
    table.SetOddColor(QStringLiteral("#D6E9F8"));
    table.SetEvenColor(QStringLiteral("#FFFFFF"));
    html += QStringLiteral("<h2>%1</h2>").arg(Html(Const(QStringLiteral("print_games"))));
    html += table.BuildHtml().join(QLatin1Char('\n'));
    return html + QStringLiteral("</body></html>");
}

// Gives back the result of the preview. The viewer is held here until PrintPreview returns, as the
// preview works on it by reference; deleting it afterwards also takes it off this form's children.
bool TfrmProgress::Print()
{
    // A viewer of its own, hidden: the page on paper is longer than the screen.
    auto viewer = std::make_unique<THtmlViewer>(this);
    viewer->hide();
    viewer->setDefFontName(QStringLiteral("DejaVu Sans"));
    viewer->setDefFontSize(11);
    viewer->loadFromString(PrintHtml());
    return PrintPreview(this, *viewer);
}

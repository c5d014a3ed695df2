/*
 * Runs a timed number-finding game by passing input from a table control to a rules object and
 * drawing the outcome. The table's callbacks lead to CellClick, showTyped and showPointed, while
 * NeedHelp comes from a command. CellClick and NeedHelp compare the rules' counts before and after
 * a move, then report what was earned, redraw the table and update the counters. A raised
 * m_allFound makes UpdateCounters stop the clock and congratulate. keepGame records a game at most
 * once, so it can be called wherever a game may end.
 */
#include "uTask3.h"

#include "controls/skControls.h"
#include "skMessage.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uSounds.h"
#include "uTableNum.h"

#include <QTimer>

namespace ex = names::exercise;
namespace t3 = names::task3;

TfrmTask3::TfrmTask3(QWidget* owner) : TExerciseForm(owner)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { TApplication::RunGuarded([this] { TimerTimer(); }); });
    // Only a flag is raised here; UpdateCounters acts on it after showTable, so the congratulation
    // does not appear before the last number is drawn as found.
    m_rules.setOnAllFound([this] { m_allFound = true; });
    Create({.id = QStringLiteral("task3"),
            .onError = IgnoreError,
            .tabOrder = {t3::Table, ex::Help, ex::New, ex::Level, ex::Back},
            .commands = {{QStringLiteral("need_help"), [this] { NeedHelp(); }},
                         {QStringLiteral("new_game"),
                          [this] {
                              NewGameCommand();
                              FocusExercise();
                          }}},
            .pauseCovers = t3::Table,
            .pauseButton = t3::Pause,
            .recordLabel = t3::Record});
}

// The timer is a child object, deleted only after m_rules is gone; stopping it first keeps ticks
// out of the teardown.
TfrmTask3::~TfrmTask3()
{
    m_timer->stop();
}

void TfrmTask3::ScreenBuilt()
{
    m_timeLabel = Screen()->GetLabel(t3::Time);
}

void TfrmTask3::SetTimerEnabled(bool on)
{
    // RunClocks reads this flag, so it has to be stored before the clocks are updated.
    m_rules.setTimerEnabled(on);
    UpdateClocks();
}

void TfrmTask3::RunClocks(bool run)
{
    if (!m_timer)
        return;
    // Both the screen's permission and the game's own flag are needed. Starting again after a
    // pause begins a full second.
    if (run && m_rules.timerEnabled())
        m_timer->start();
    else
        m_timer->stop();
}

void TfrmTask3::PauseChanged(bool paused)
{
    // Nothing can be found or revealed while the table is covered.
    if (m_table)
        m_table->setEnabled(!paused);
    EnableHelp(!paused && m_rules.helpEnabled());
    if (!paused)
        FocusExercise();
}

void TfrmTask3::showTable()
{
    if (!m_table)
        return;
    // Cells are indexed by their number, so slot 0 is skipped. The second bound protects a shorter
    // table: with a Count of 50 the last cell written is 49.
    for (int n = 1; n <= TTask3Rules::CellCount && n < m_table->Cells.Count(); ++n)
        m_table->Cells.Get(n).Value = m_rules.cellState(n);
    m_table->update();
}

void TfrmTask3::NewGame()
{
    // The old game must be kept first: keepGame reads the rules, m_helpFound and m_helpNumbers,
    // which are all reset below.
    keepGame();
    m_kept = false;
    m_helpNumbers.clear();
    SetPaused(false);
    if (Level())
        m_rules.setLevel(Level()->value());
    m_allFound = false;
    m_rules.NewGame();
    m_helped = false;
    m_helpFound = 0;
    m_recordTold = false;
    // Only a record that stood before this game can be beaten: the first is no new one.
    m_recordBefore = m_rules.recordText().name == u"record";
    if (m_table)
        m_table->Reset();
    if (TSkLabel* label = Screen()->GetLabel(t3::AllAnswers))
        ShowConstText(label, *this, m_rules.allAnswersText());
    UpdateCounters();
    if (TSkLabel* label = Screen()->GetLabel(t3::Digits))
        label->SetCaption(m_rules.digitsText());
    ShowMessage(m_rules.message());
    ShowConstText(m_timeLabel, *this, m_rules.clockText());
    ShowRecord(m_rules.recordText());
    showTyped({}, 0);
    EnableHelp(m_rules.helpEnabled());
    SetTimerEnabled(true);
}

void TfrmTask3::NewGameCommand()
{
    if (m_rules.over()) {
        NewGame();
        return;
    }
    // Uncovering the table re-enables it and possibly the help button, so this comes before
    // EnableHelp(false).
    SetPaused(false);
    // keepGame skips an untouched game only while it is not over, so ending it first lets even a
    // game with nothing found be recorded.
    m_rules.EndGame();
    keepGame();
    PlaySound(TEffect::GameOver);
    SetTimerEnabled(false);
    EnableHelp(false);
    showTable();
    ShowMessage(m_rules.message());
    // The mouse may rest on a missed number already.
    if (m_table)
        showPointed(m_table->Pointed());
}

void TfrmTask3::Closed()
{
    keepGame();
    TExerciseForm::Closed();
}

void TfrmTask3::PlayerChanged()
{
    m_rules.setRecordStore(Player());
    ShowRecord(m_rules.recordText());
}

void TfrmTask3::keepGame()
{
    // DiscardGame sets m_kept as well, which makes this return without recording.
    if (m_kept || (!m_rules.over() && m_rules.Found() == 0 && m_rules.Errors() == 0))
        return;
    m_kept = true;
    TGameRecord game;
    game.level = m_rules.Level();
    game.right = m_rules.Found() - m_helpFound;
    game.wrong = m_rules.Errors();
    game.result = game.right;
    for (const QString& answer : std::as_const(m_rules.Answers())) {
        const int number = answer.toInt();
        // Numbers found by help are listed as missed. With 12 found, 3 of them by help, right is 9
        // and those 3 join the numbers nobody found.
        const bool byChild =
            m_rules.cellState(number) == TTask3Rules::FoundCell && !m_helpNumbers.contains(number);
        (byChild ? game.found : game.missed) << number;
    }
    std::sort(game.found.begin(), game.found.end());
    std::sort(game.missed.begin(), game.missed.end());
    RecordGame(game);
}

void TfrmTask3::FocusExercise()
{
    if (m_table && m_table->isEnabled())
        m_table->setFocus(Qt::OtherFocusReason);
}

void TfrmTask3::CellClick(int number, int& state)
{
    if (m_rules.over() || Paused())
        return;
    // The counts before the click tell what it did: a click that raises neither makes no answer
    // sound and reports no answer, though the round is still reported.
    const int found = m_rules.Found();
    const int errors = m_rules.Errors();
    m_rules.CellClick(number, state);
    QStringList earned;
    if (m_rules.Found() > found) {
        PlaySound(TEffect::Right);
        earned += Report(TStickerEvent::Answer(3, m_rules.Level(), true));
    }
    if (m_rules.Errors() > errors) {
        PlaySound(TEffect::Wrong);
        earned += Report(TStickerEvent::Answer(3, m_rules.Level(), false));
    }
    if (m_rules.over()) {
        PlaySound(TEffect::GameOver);
        keepGame();
    }
    earned += reportRound();
    showTable();
    // Told after the congratulation, which waits for the child.
    UpdateCounters();
    Announce(earned);
}

QStringList TfrmTask3::reportRound()
{
    QStringList earned =
        Report(TStickerEvent::Round(3, m_rules.Level(), m_rules.Found() - m_helpFound,
                                    m_rules.Errors(), m_helped, m_rules.finished()));
    // m_recordTold limits the record event to one per game, however often the round is reported.
    if (m_rules.finished() && m_rules.newRecord() && m_recordBefore && !m_recordTold) {
        m_recordTold = true;
        earned += Report(TStickerEvent::Record(3, m_rules.Level()));
    }
    return earned;
}

void TfrmTask3::NeedHelp()
{
    if (Paused())
        return;
    const int found = m_rules.Found();
    m_rules.NeedHelp();
    QStringList earned;
    if (m_rules.Found() > found) {
        m_helped = true;
        m_helpFound += m_rules.Found() - found;
        // Help's numbers are the entries added past the old count: if Found goes from 5 to 6, only
        // index 5 is read.
        for (qsizetype i = found; i < m_rules.FoundList().size(); ++i)
            m_helpNumbers << m_rules.FoundList().at(i).toInt();
        earned = reportRound();
        if (m_rules.over()) {
            PlaySound(TEffect::GameOver);
            keepGame();
        }
    }
    showTable();
    UpdateCounters();
    Announce(earned);
}

void TfrmTask3::UpdateCounters()
{
    ShowConstText(Screen()->GetLabel(t3::Found), *this, m_rules.foundText());
    ShowConstText(Screen()->GetLabel(t3::Errors), *this, m_rules.errorsText());
    if (!m_allFound)
        return;
    // Lowered before the message box opens, so a further call does not congratulate twice.
    m_allFound = false;
    SetTimerEnabled(false);
    EnableHelp(false);
    ShowRecord(m_rules.recordText());
    QString text = Const(QStringLiteral("good"));
    // The first finished game sets the level's record without beating one.
    if (m_rules.newRecord() && m_recordBefore)
        text += u'\n' +
                TConstText{QStringLiteral("new_record"), ClockText(m_rules.Seconds()), {}}.apply(
                    Const(QStringLiteral("new_record")));
    ShowMessageBox(text);
}

void TfrmTask3::TimerTimer()
{
    m_rules.TimerTimer();
    ShowConstText(m_timeLabel, *this, m_rules.clockText());
}

void TfrmTask3::showTyped(const QString& typed, int chosen)
{
    TSkLabel* label = Screen()->GetLabel(t3::Typed);
    if (!label)
        return;
    // Empty input clears the line; otherwise a chosen of 0 or less selects the error text and
    // colour.
    if (typed.isEmpty()) {
        label->SetCaption(QString());
        return;
    }
    ShowConstText(
        label, *this,
        chosen > 0
            ? TConstText{QStringLiteral("typed"), typed, QStringLiteral("color_norm")}
            : TConstText{QStringLiteral("typed_none"), typed, QStringLiteral("color_error")});
}

void TfrmTask3::showPointed(int cell)
{
    if (!m_rules.ended())
        return;
    const TConstText how = m_rules.missedText(cell);
    // A cell with nothing to explain brings back the game's own message, replacing the text of the
    // number pointed at before.
    ShowMessage(how.name.isEmpty() ? m_rules.message() : how);
}

void TfrmTask3::UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type)
{
    if (name.compare(t3::Table, Qt::CaseInsensitive) != 0) {
        TExerciseForm::UnknownObject(parent, name, values, type);
        return;
    }
    // Until the builder reaches this name m_table is null, which is why the other methods check
    // it.
    m_table = new TTableNum(this);
    m_table->setObjectName(name);
    m_table->OnCellClick = [this](int cell, int& state) { CellClick(cell, state); };
    m_table->OnTyped = [this](const QString& typed, int chosen) { showTyped(typed, chosen); };
    m_table->OnPoint = [this](int cell) { showPointed(cell); };
    // An empty name from the rules means the cell has no hint.
    m_table->CellHint = [this](int cell) {
        const TConstText how = m_rules.missedText(cell);
        return how.name.isEmpty() ? QString() : how.apply(Const(how.name));
    };
    Screen()->SetProperty(m_table, name, true, type);
}

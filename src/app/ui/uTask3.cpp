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
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this,
            [this] { TApplication::RunGuarded([this] { TimerTimer(); }); });
    Rules.OnAllFound = [this] { m_allFound = true; };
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

TfrmTask3::~TfrmTask3()
{
    Timer->stop();
}

void TfrmTask3::ScreenBuilt()
{
    TimeLabel = Screen()->GetLabel(t3::Time);
}

void TfrmTask3::SetTimerEnabled(bool on)
{
    Rules.setTimerEnabled(on);
    UpdateClocks();
}

void TfrmTask3::RunClocks(bool run)
{
    if (!Timer)
        return;
    if (run && Rules.timerEnabled())
        Timer->start();
    else
        Timer->stop();
}

void TfrmTask3::PauseChanged(bool paused)
{
    // Nothing can be found or revealed while the table is covered.
    if (Table)
        Table->setEnabled(!paused);
    EnableHelp(!paused && Rules.helpEnabled());
    if (!paused)
        FocusExercise();
}

void TfrmTask3::showTable()
{
    if (!Table)
        return;
    for (int n = 1; n <= TTask3Rules::CellCount && n < Table->Cells.Count(); ++n)
        Table->Cells.Get(n).Value = Rules.cellState(n);
    Table->update();
}

void TfrmTask3::NewGame()
{
    keepGame();
    m_kept = false;
    m_helpNumbers.clear();
    SetPaused(false);
    if (Level())
        Rules.setLevel(Level()->value());
    m_allFound = false;
    Rules.NewGame();
    m_helped = false;
    m_helpFound = 0;
    m_recordTold = false;
    // Only a record that stood before this game can be beaten: the first is no new one.
    m_recordBefore = Rules.recordText().name == u"record";
    if (Table)
        Table->Reset();
    if (TSkLabel* label = Screen()->GetLabel(t3::AllAnswers))
        ShowConstText(label, *this, Rules.allAnswersText());
    UpdateCounters();
    if (TSkLabel* label = Screen()->GetLabel(t3::Digits))
        label->SetCaption(Rules.digitsText());
    ShowMessage(Rules.message());
    ShowConstText(TimeLabel, *this, Rules.clockText());
    ShowRecord(Rules.recordText());
    showTyped({}, 0);
    EnableHelp(Rules.helpEnabled());
    SetTimerEnabled(true);
}

void TfrmTask3::NewGameCommand()
{
    if (Rules.over()) {
        NewGame();
        return;
    }
    SetPaused(false);
    Rules.EndGame();
    keepGame();
    PlaySound(TEffect::GameOver);
    SetTimerEnabled(false);
    EnableHelp(false);
    showTable();
    ShowMessage(Rules.message());
    // The mouse may rest on a missed number already.
    if (Table)
        showPointed(Table->Pointed());
}

void TfrmTask3::Closed()
{
    keepGame();
    TExerciseForm::Closed();
}

void TfrmTask3::PlayerChanged()
{
    Rules.setRecordStore(Player());
    ShowRecord(Rules.recordText());
}

void TfrmTask3::keepGame()
{
    if (m_kept || (!Rules.over() && Rules.Found == 0 && Rules.Errors == 0))
        return;
    m_kept = true;
    TGameRecord game;
    game.level = Rules.Level;
    game.right = Rules.Found - m_helpFound;
    game.wrong = Rules.Errors;
    game.result = game.right;
    for (const QString& answer : std::as_const(Rules.Answers)) {
        const int number = answer.toInt();
        const bool byChild =
            Rules.cellState(number) == TTask3Rules::FoundCell && !m_helpNumbers.contains(number);
        (byChild ? game.found : game.missed) << number;
    }
    std::sort(game.found.begin(), game.found.end());
    std::sort(game.missed.begin(), game.missed.end());
    RecordGame(game);
}

void TfrmTask3::FocusExercise()
{
    if (Table && Table->isEnabled())
        Table->setFocus(Qt::OtherFocusReason);
}

void TfrmTask3::CellClick(int number, int& state)
{
    if (Rules.over() || Paused())
        return;
    const int found = Rules.Found;
    const int errors = Rules.Errors;
    Rules.CellClick(number, state);
    QStringList earned;
    if (Rules.Found > found) {
        PlaySound(TEffect::Right);
        earned += Report(TStickerEvent::Answer(3, Rules.Level, true));
    }
    if (Rules.Errors > errors) {
        PlaySound(TEffect::Wrong);
        earned += Report(TStickerEvent::Answer(3, Rules.Level, false));
    }
    if (Rules.over()) {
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
    QStringList earned = Report(TStickerEvent::Round(3, Rules.Level, Rules.Found - m_helpFound,
                                                     Rules.Errors, m_helped, Rules.finished()));
    if (Rules.finished() && Rules.newRecord() && m_recordBefore && !m_recordTold) {
        m_recordTold = true;
        earned += Report(TStickerEvent::Record(3, Rules.Level));
    }
    return earned;
}

void TfrmTask3::NeedHelp()
{
    if (Paused())
        return;
    const int found = Rules.Found;
    Rules.NeedHelp();
    QStringList earned;
    if (Rules.Found > found) {
        m_helped = true;
        m_helpFound += Rules.Found - found;
        for (qsizetype i = found; i < Rules.FoundList.size(); ++i)
            m_helpNumbers << Rules.FoundList.at(i).toInt();
        earned = reportRound();
        if (Rules.over()) {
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
    ShowConstText(Screen()->GetLabel(t3::Found), *this, Rules.foundText());
    ShowConstText(Screen()->GetLabel(t3::Errors), *this, Rules.errorsText());
    if (!m_allFound)
        return;
    m_allFound = false;
    SetTimerEnabled(false);
    EnableHelp(false);
    ShowRecord(Rules.recordText());
    QString text = Const(QStringLiteral("good"));
    // The first finished game sets the level's record without beating one.
    if (Rules.newRecord() && m_recordBefore)
        text +=
            u'\n' + TConstText{QStringLiteral("new_record"), ClockText(Rules.Seconds), {}}.apply(
                        Const(QStringLiteral("new_record")));
    ShowMessageBox(text);
}

void TfrmTask3::TimerTimer()
{
    Rules.TimerTimer();
    ShowConstText(TimeLabel, *this, Rules.clockText());
}

void TfrmTask3::showTyped(const QString& typed, int chosen)
{
    TSkLabel* label = Screen()->GetLabel(t3::Typed);
    if (!label)
        return;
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
    if (!Rules.ended())
        return;
    const TConstText how = Rules.missedText(cell);
    ShowMessage(how.name.isEmpty() ? Rules.message() : how);
}

void TfrmTask3::UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type)
{
    if (name.compare(t3::Table, Qt::CaseInsensitive) != 0) {
        TExerciseForm::UnknownObject(parent, name, values, type);
        return;
    }
    Table = new TTableNum(this);
    Table->setObjectName(name);
    Table->OnCellClick = [this](int cell, int& state) { CellClick(cell, state); };
    Table->OnTyped = [this](const QString& typed, int chosen) { showTyped(typed, chosen); };
    Table->OnPoint = [this](int cell) { showPointed(cell); };
    Table->CellHint = [this](int cell) {
        const TConstText how = Rules.missedText(cell);
        return how.name.isEmpty() ? QString() : how.apply(Const(how.name));
    };
    Screen()->SetProperty(Table, name, true, type);
}

#include "uTask4.h"

#include "Errors.h"
#include "controls/skControls.h"
#include "skUseStract.h"
#include "uGame4.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uSounds.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace ex = names::exercise;
namespace t4 = names::task4;

TfrmTask4::TfrmTask4(QWidget* owner) : TExerciseForm(owner)
{
    // Building the structure creates the game field.
    Create({.id = QStringLiteral("task4"),
            .onError = IgnoreError,
            .tabOrder = {t4::Answer, t4::AnswerButton, ex::Level, ex::New, ex::Back},
            .commands = {{QStringLiteral("test_input"),
                          [this] {
                              // The answer button takes the focus when clicked; the next answer
                              // is typed at once.
                              FormActivate();
                              TestInput();
                          }}},
            .helpButton = false,
            .startsGame = false,
            .focusOnShow = false,
            .pauseCovers = t4::Field,
            .pauseButton = t4::Pause,
            .recordLabel = t4::Record});
}

TfrmTask4::~TfrmTask4()
{
    PauseClocks();
}

void TfrmTask4::ScreenBuilt()
{
    ShowRecord(m_record.text());
    m_answerBox = Screen()->GetEditBox(t4::Answer);
    if (!m_answerBox)
        return;
    // Only what an answer can be: digits after at most one minus, never more than int holds.
    m_answerBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), m_answerBox));
    if (TSkLabel* caption = Screen()->GetLabel(t4::AnswerCaption))
        m_answerBox->setAccessibleName(
            caption->FullCaption.chopped(caption->FullCaption.endsWith(u':')));
    // The first key of a new answer takes the hint away.
    connect(m_answerBox, &QLineEdit::textEdited, this, [this] { showHint({}); });
    // Space pauses here, where it would type nothing anyway.
    OnKey(m_answerBox, Qt::Key_Space, [this] { TogglePause(); });
}

void TfrmTask4::RunClocks(bool run)
{
    if (m_field)
        m_field->SetClockEnabled(run);
}

void TfrmTask4::PauseChanged(bool paused)
{
    if (m_answerBox)
        m_answerBox->setReadOnly(paused);
    if (!paused)
        FormActivate();
}

bool TfrmTask4::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TExerciseForm::event(event);
}

void TfrmTask4::FormActivate()
{
    if (m_answerBox)
        m_answerBox->setFocus();
}

void TfrmTask4::NewGame()
{
    SetPaused(false);
    // The falling goes on until the child starts anew: that ends the game being played. A visit
    // starts a fresh game while the screen is still hidden, and ends nothing.
    if (m_field && isVisible() && (m_field->Model.Solved > 0 || m_field->Model.Missed > 0))
        PlaySound(TEffect::GameOver);
    keepGame();
    m_kept = false;
    if (m_field)
        m_field->Reset();
    m_record.start(Level() ? Level()->value() : 1);
    recordStarts();
    MissedChanged(0);
    SolvedChanged(0);
    if (m_answerBox)
        m_answerBox->clear();
    showHint({});
    if (m_field)
        m_field->Start();
    UpdateClocks();
}

void TfrmTask4::Closed()
{
    keepGame();
    TExerciseForm::Closed();
}

void TfrmTask4::PlayerChanged()
{
    m_record.setStore(Player());
    m_record.start(m_record.level(), m_field ? m_field->Model.Solved : 0);
    recordStarts();
    ShowRecord(m_record.text());
}

void TfrmTask4::keepGame()
{
    if (m_kept || !m_field || (m_field->Model.Solved == 0 && m_field->Model.Missed == 0))
        return;
    m_kept = true;
    TGameRecord game;
    game.level = m_record.level();
    game.right = m_field->Model.Solved;
    game.wrong = m_field->Model.Missed;
    game.result = game.right;
    RecordGame(game);
    // Only once it is over is it known that nothing fell in it.
    Announce(Report(TStickerEvent::GameOver(4, game.level, game.right, game.wrong, false)));
}

void TfrmTask4::showHint(const QString& hint)
{
    // Above the box, in place of its caption: the box keeps only what the child types.
    TSkLabel* label = Screen() ? Screen()->GetLabel(t4::Hint) : nullptr;
    if (!label)
        return;
    label->SetCaption(hint);
    label->setVisible(!hint.isEmpty());
    if (TSkLabel* caption = Screen()->GetLabel(t4::AnswerCaption))
        caption->setVisible(hint.isEmpty());
}

QString TfrmTask4::AnswerHint() const
{
    TSkLabel* label = Screen() ? Screen()->GetLabel(t4::Hint) : nullptr;
    return label && !label->isHidden() ? label->FullCaption : QString();
}

void TfrmTask4::TestInput()
{
    if (!m_field || !m_answerBox || Paused())
        return;
    const QString text = m_answerBox->text();
    m_answerBox->clear();
    const int solved = m_field->Model.Solved;
    try {
        m_field->SubmitAnswer(text);
    } catch (const TError&) {
        // A box that kept the text would spoil every later answer.
        showHint(Const(QStringLiteral("bad_answer")));
        return;
    }
    // No example has that answer: the child is told, and the answer costs nothing.
    if (m_field->Model.Solved == solved)
        showHint(FillArgs(Const(QStringLiteral("no_example")), {text.trimmed()}));
    else
        showHint({});
}

void TfrmTask4::MissedChanged(int count)
{
    if (count > 0)
        PlaySound(TEffect::Fall);
    ShowConstText(Screen()->GetLabel(t4::Missed), *this,
                  {QStringLiteral("answer_eroor"), QString::number(count), {}});
}

void TfrmTask4::SolvedChanged(int count)
{
    ShowConstText(Screen()->GetLabel(t4::Solved), *this,
                  {QStringLiteral("answer_good"), QString::number(count), {}});
    const bool record = count > 0 && m_record.solved(count);
    ShowRecord(m_record.text());
    if (count <= 0)
        return;
    PlaySound(TEffect::Right);
    QStringList earned = Report(TStickerEvent::Answer(4, m_record.level(), true));
    earned += Report(TStickerEvent::Round(4, m_record.level(), count,
                                          m_field ? m_field->Model.Missed : 0, false, false));
    if (record && m_recordBefore && !m_recordTold) {
        m_recordTold = true;
        earned += Report(TStickerEvent::Record(4, m_record.level()));
    }
    Announce(earned);
}

void TfrmTask4::recordStarts()
{
    // Only a record that stood before this count can be beaten: the first is no new one.
    m_recordBefore = m_record.text().name == u"record";
    m_recordTold = false;
}

void TfrmTask4::LevelChanged(int position)
{
    if (m_field) {
        m_field->SetLevel(position);
        // A game is played at one speed, as its records count it: once something was solved or
        // fell, a new speed ends the game there and starts the next. Before that, the game just
        // goes on at the speed chosen.
        if (m_field->Model.Solved > 0 || m_field->Model.Missed > 0) {
            NewGame();
        } else {
            m_record.start(position);
            recordStarts();
        }
    }
    ShowLevelNumber(*Screen(), position);
    ShowRecord(m_record.text());
    FormActivate();
}

void TfrmTask4::UnknownObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type)
{
    if (name.compare(t4::Field, Qt::CaseInsensitive) != 0) {
        TExerciseForm::UnknownObject(parent, name, values, type);
        return;
    }
    m_field = new TGamePole(this);
    m_field->setObjectName(name);
    m_field->move(10, 10);
    m_field->OnMissed = [this](int count) { MissedChanged(count); };
    m_field->OnSolved = [this](int count) { SolvedChanged(count); };
    m_field->OnNewExample = [](QString& text, int& value) { MakeExample(text, value); };
    Screen()->SetProperty(m_field, name, true, type);
    // Started now, it ticks only once the screen is shown and active.
    m_field->Start();
    UpdateClocks();
}

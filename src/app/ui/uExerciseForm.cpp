/*
 * Carries the part of an exercise that does not depend on its problems. Create registers the
 * commands and then builds the screen under the application's guard; commands, slider moves and a
 * change of player all lead to the virtual NewGame. Window events and the pause meet in
 * UpdateClocks, which hands the answer of ClocksMayRun to the screen's RunClocks. A verdict takes
 * two paths: through m_answers to the sound and the sticker book, and through m_round to the
 * player's file. Create has to run before anything that reaches for the built screen.
 */
#include "uExerciseForm.h"

#include "Platform.h"
#include "controls/skControls.h"
#include "rules/uExercises.h"
#include "rules/uStickers.h"
#include "skCommand.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uSounds.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ex = names::exercise;

// What covers the play area during a pause: a calm colour, a big word and how to go on.
class TPauseCover : public QWidget
{
public:
    explicit TPauseCover(QWidget* parent) : QWidget(parent)
    {
        // paintEvent fills the whole rectangle, so Qt need not erase the background first; a paint
        // that left a part unfilled would show leftovers there.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void setTexts(const QString& title, const QString& hint)
    {
        // No repaint is requested here: SetPaused sets the texts before it shows the cover.
        m_title = title;
        m_hint = hint;
    }

protected:
    // A click on the cover is taken here: passed on to the form, it would drag the window.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE8, 0xF1, 0xF8));
        p.setPen(QPen(QColor(0x45, 0x7B, 0x9D), 2));
        // Inset by one pixel so that the pen, two pixels wide, is not cut off at the widget's
        // edge.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // An eighth of the height but at least 24: a cover 400 high gets 50, one 160 high gets 24
        // instead of 20.
        font.setPixelSize(std::max(24, height() / 8));
        p.setFont(font);
        p.setPen(QColor(0x1D, 0x35, 0x57));
        const int middle = height() / 2;
        p.drawText(QRect(0, 0, width(), middle), Qt::AlignHCenter | Qt::AlignBottom, m_title);
        font.setBold(false);
        font.setPixelSize(18);
        p.setFont(font);
        // The title ends at the middle and the hint starts 16 below it. At a height of 400 the
        // hint takes 216 to 384, which leaves 16 free at the bottom.
        p.drawText(QRect(24, middle + 16, width() - 48, middle - 32),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_hint);
    }

private:
    QString m_title;
    QString m_hint;
};

TExerciseForm::TExerciseForm(QWidget* owner) : TScreenForm(owner) {}

TExerciseForm::~TExerciseForm()
{
    // Done in the destructor's body, while the members of this class still exist.
    ResetScreen();
}

// Runs from the concrete screen's constructor, not from this class's own, because virtual calls
// such as NewGame and ScreenBuilt would not reach the derived class from there.
void TExerciseForm::Create(TExerciseSetup setup)
{
    // Wraps a command without arguments into the signature AddCommand takes, dropping the command
    // and action it is given.
    const auto add = [this](const QString& name, TCommand command) {
        AddCommand(name,
                   [command = std::move(command)](const RCommand&, RHelpAction&) { command(); });
    };
    add(QStringLiteral("new_game"), [this] {
        NewGame();
        FocusExercise();
    });
    m_focusOnShow = setup.focusOnShow;
    m_pauseCovers = setup.pauseCovers;
    m_pauseButton = setup.pauseButton;
    m_recordLabel = setup.recordLabel;
    const TExercise* exercise = exercises::Find(setup.id);
    // An id without a description gives number 0, and FormCreate then limits the slider to level
    // 1.
    m_exercise = exercise ? exercise->number : 0;
    if (!m_pauseCovers.isEmpty())
        add(QStringLiteral("pause"), [this] { TogglePause(); });
    // The album from the exercise, at the sticker announced last (gone from view by now).
    add(QStringLiteral("album"), [this] {
        // Looked up at the click, since SetStickers may hand the function over after the command
        // was registered.
        if (m_openAlbum)
            m_openAlbum(m_lastSticker);
    });
    for (auto& [name, command] : setup.commands)
        add(name, std::move(command));
    // The commands have been moved out of setup by now, so FormCreate may read only its other
    // fields. The members set above must already be in place, as pauseButton() and a first NewGame
    // can depend on them.
    TApplication::RunGuarded([&] { FormCreate(setup); });
}

void TExerciseForm::FormCreate(const TExerciseSetup& setup)
{
    const TExercise* exercise = exercises::Find(setup.id);
    BuildScreen(QStringLiteral("struct_") + setup.id + QStringLiteral(".txt"), setup.onError);
    // Made before ScreenBuilt, so the screen's own steps can already use StickerNote().
    m_note = new TStickerNote(*Screen(), this);
    ScreenBuilt();
    m_level = Screen()->GetTrackBar(ex::Level);
    // The range is set before valueChanged is connected; the other way round, a value adjusted
    // here would call LevelChanged and start a game too early.
    SetUpLevelSlider(m_level, exercise ? exercise->minLevel : 1, exercise ? exercise->maxLevel : 1);
    if (m_level)
        connect(m_level, &QSlider::valueChanged, this, &TExerciseForm::LevelChanged);
    // The help button is a speed button, which takes no focus of its own.
    if (setup.helpButton) {
        if (TSkSpeedButton* help = Screen()->GetSpeedButton(ex::Help))
            help->setFocusPolicy(Qt::StrongFocus);
    }
    SetTabOrder(*Screen(), setup.tabOrder);
    if (TSkSpeedButton* pause = pauseButton()) {
        m_pauseCaption = pause->text();
        // A click pauses without taking the keyboard from the game.
        pause->setFocusPolicy(Qt::NoFocus);
    }
    if (setup.startsGame) {
        NewGame();
        Screen()->AttachForm();
    }
}

void TExerciseForm::hideEvent(QHideEvent* event)
{
    // Time spent away from the screen is kept out of the round: it is paused here and resumed in
    // showEvent.
    m_round.pause(platform::clock().now());
    TSkForm::hideEvent(event);
}

void TExerciseForm::showEvent(QShowEvent* event)
{
    m_round.resume(platform::clock().now());
    TSkForm::showEvent(event);
    if (m_focusOnShow)
        FocusExercise();
}

bool TExerciseForm::event(QEvent* event)
{
    // The base class goes first, so showEvent or hideEvent has finished before the clocks are
    // decided on.
    const bool handled = TSkForm::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        UpdateClocks();
        break;
    default:
        break;
    }
    return handled;
}

bool TExerciseForm::eventFilter(QObject* watched, QEvent* event)
{
    // The menu taught that Enter presses the ringed button: so it does here too, instead of
    // checking the answer again (or, on «Новый пример», re-checking a right one).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Enter with Shift,
        // Ctrl or Alt goes on to the base class.
        if (enter && button && button->hasFocus() && button->window() == this &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A held key clicks once. Repeats, and Enter on a disabled button, are still
            // swallowed, or they would fall through to the screen's own Enter.
            if (!key->isAutoRepeat() && button->isEnabled())
                button->click();
            return true;
        }
    }
    return TSkForm::eventFilter(watched, event);
}

bool TExerciseForm::ClocksMayRun() const
{
    return isVisible() && !isMinimized() && isActiveWindow() && !m_paused;
}

TSkSpeedButton* TExerciseForm::pauseButton() const
{
    // Null without a pause button or before the screen is built, so callers test the result.
    return m_pauseButton.isEmpty() || !Screen() ? nullptr : Screen()->GetSpeedButton(m_pauseButton);
}

void TExerciseForm::SetPaused(bool on)
{
    // Setting the same state again does nothing, so PauseChanged hears only real changes.
    if (m_pauseCovers.isEmpty() || on == m_paused)
        return;
    m_paused = on;
    const QString resume = Const(QStringLiteral("resume"));
    // Without a "resume" text the button keeps its usual caption during the pause.
    if (TSkSpeedButton* pause = pauseButton())
        pause->SetCaption(on && !resume.isEmpty() ? resume : m_pauseCaption);
    if (on) {
        // Made at the first pause and reused; as a child of the form it is deleted with it.
        if (!m_cover)
            m_cover = new TPauseCover(this);
        m_cover->setTexts(Const(QStringLiteral("pause_title")),
                          TConstText{QStringLiteral("pause_hint"), resume, {}}.apply(
                              Const(QStringLiteral("pause_hint"))));
        // Placed anew at each pause, because the area may have moved or changed size since the
        // last one.
        placeCover();
        m_cover->show();
        m_cover->raise();
    } else if (m_cover) {
        m_cover->hide();
    }
    // m_paused is already set, so UpdateClocks stops the clocks on a pause. When the pause ends
    // they start only if the window is also visible, active and not minimised.
    PauseChanged(on);
    UpdateClocks();
}

void TExerciseForm::placeCover()
{
    // A screen's own control (the table, the field) is known by its name, not to the builder.
    auto* area = findChild<QWidget*>(m_pauseCovers);
    if (!m_cover || !area)
        return;
    // The area may be nested, so its corner is converted to the form's coordinates: at (10, 20) in
    // a panel at (100, 50) it gives (110, 70).
    m_cover->setGeometry(QRect(area->mapTo(this, QPoint(0, 0)), area->size()));
}

void TExerciseForm::LevelChanged(int position)
{
    ShowLevelNumber(*Screen(), position);
    NewGame();
}

void TExerciseForm::UnknownCommand(const QString& name, RHelpAction&)
{
    platform::dialogs().message(name);
}

void TExerciseForm::EnableHelp(bool on)
{
    if (TSkSpeedButton* help = Screen()->GetSpeedButton(ex::Help))
        help->setEnabled(on);
}

void TExerciseForm::ShowMessage(const TConstText& text)
{
    ShowConstText(Screen()->GetLabel(ex::Message), *this, text);
}

void TExerciseForm::ShowMessage(const TConstText& text, QStringList args)
{
    // The plain text goes first and stays if there are no args; otherwise the filled caption
    // replaces it.
    ShowMessage(text);
    if (text.name == u"begin_game") {
        auto* test = qobject_cast<QAbstractButton*>(Screen()->FindControl(ex::Test));
        // Replaces whatever args the caller passed; the ampersand marking the shortcut letter is
        // removed from the caption.
        args = {test ? test->text().remove(u'&') : QString()};
    }
    if (TSkLabel* label = Screen()->GetLabel(ex::Message); label && !args.isEmpty())
        label->SetCaption(FillArgs(Const(text.name), args));
}

void TExerciseForm::ShowRecord(const TConstText& text)
{
    if (!m_recordLabel.isEmpty())
        ShowConstText(Screen()->GetLabel(m_recordLabel), *this, text);
}

void TExerciseForm::SetStickers(IStickerEvents* book, std::function<void(const QString&)> openAlbum)
{
    m_stickers = book;
    // Copied here for the "album" command, then moved into the note for clicks on the
    // announcement.
    m_openAlbum = openAlbum;
    if (m_note)
        m_note->setOpenAlbum(std::move(openAlbum));
}

QStringList TExerciseForm::Report(const TStickerEvent& event)
{
    return m_stickers ? m_stickers->Report(event) : QStringList();
}

void TExerciseForm::Announce(const QStringList& stickers)
{
    // An empty list leaves the earlier sticker remembered.
    if (!stickers.isEmpty())
        m_lastSticker = stickers.last();
    if (m_note && !stickers.isEmpty())
        m_note->announce(stickers);
}

void TExerciseForm::SetPlayer(TPlayerFile* player)
{
    const QString path = player ? player->path() : QString();
    // The first call is no change of player, so the game begun at creation stays. Afterwards paths
    // are compared: the same path keeps the game, while going from a player to null, whose path is
    // empty, counts as another.
    const bool another = m_playerPath && *m_playerPath != path;
    m_player = player;
    m_playerPath = path;
    // Comes before NewGame, so the fresh game starts with the new player's records already read.
    PlayerChanged();
    if (!another)
        return;
    // The last child's problem, signs, verdict, time and stickers are not the new one's.
    DiscardGame();
    if (m_note)
        m_note->clear();
    NewGame();
}

void TExerciseForm::RecordGame(TGameRecord game)
{
    if (!m_player)
        return;
    // The exercise and time are filled in here, overwriting what the caller put there.
    game.exercise = m_exercise;
    game.when = platform::clock().now();
    m_player->addGame(game);
}

void TExerciseForm::ProblemShown(int level)
{
    m_answers.newProblem();
    m_round.start(level, platform::clock().now());
}

void TExerciseForm::ReportVerdict(const QString& verdict, int level)
{
    if (verdict != u"good_test" && verdict != u"eroor_test")
        return;
    const bool right = verdict == u"good_test";
    // Read before verdict() is called, so it tells how things stood when the answer was checked.
    const bool helped = m_answers.wasHelped();
    if (const std::optional<bool> told = m_answers.verdict(right))
        ReportAnswer(level, *told);
    // Runs even when the album is told nothing: the round receives each right or wrong verdict,
    // with help passed along as a flag.
    ProblemChecked(right, helped);
}

void TExerciseForm::ProblemChecked(bool right, bool helped)
{
    if (!right) {
        m_round.wrong();
        return;
    }
    // A right answer for which the round returns no record leaves the file untouched.
    if (std::optional<TGameRecord> game = m_round.solved(platform::clock().now(), helped))
        RecordGame(*game);
}

void TExerciseForm::ReportAnswer(int level, bool right)
{
    PlaySound(right ? TEffect::Right : TEffect::Wrong);
    // Without a sticker book Report returns an empty list and Announce does nothing; the sound is
    // played regardless.
    Announce(Report(TStickerEvent::Answer(m_exercise, level, right)));
}

#include "uMain.h"

#include "Platform.h"
#include "TSkHtml.h"
#include "controls/skControls.h"
#include "rules/RulesCommon.h"
#include "rules/uExercises.h"
#include "rules/uPlayers.h"
#include "skSkin.h"
#include "skUseStract.h"
#include "uAccessible.h"
#include "uExerciseForm.h"
#include "uNewPlayer.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uSounds.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace menu = names::menu;

namespace {

// Hands the events of the widgets it is installed on to a handler, and lets them go on.
class TEventTap : public QObject
{
public:
    TEventTap(QObject* owner, std::function<void(QObject*, QEvent*)> handler)
        : QObject(owner), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_handler(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_handler;
};

} // namespace

TfrmMain::TfrmMain(QWidget* owner) : TScreenForm(owner)
{
    setGeometry(123, 93, 870, 640);
    setWindowTitle(QStringLiteral("frmMain"));
    // Long enough to cross from a button to the page panel, short enough to feel immediate.
    m_generalPage.setSingleShot(true);
    m_generalPage.setInterval(400);
    connect(&m_generalPage, &QTimer::timeout, this, &TfrmMain::GeneralPageDue);
    const auto command = [this](void (TfrmMain::*run)()) {
        return [this, run](const RCommand&, RHelpAction&) { (this->*run)(); };
    };
    Create({.structFile = QStringLiteral("struct_main.txt"),
            .commands = {{QStringLiteral("player"), command(&TfrmMain::PlayerPicked)},
                         {QStringLiteral("contrast"), command(&TfrmMain::ContrastClicked)},
                         {QStringLiteral("sound"), command(&TfrmMain::SoundClicked)}}});
}

TfrmMain::~TfrmMain()
{
    // The tap calls into this form: it goes before the widgets it watches are taken down.
    delete m_pointerTap;
    m_taskButtons.clear();
    ResetScreen();
}

void TfrmMain::ScreenBuilt()
{
    QStringList buttons;
    for (const QString& exercise : TScreens::ExerciseNames()) {
        buttons << menu::TaskButton(exercise);
        if (TSkSpeedButton* button = Screen()->GetSpeedButton(buttons.back())) {
            m_taskButtons << button;
            // Reached with Tab and opened with Enter or Space; reaching one shows its page, as
            // the mouse does.
            button->setFocusPolicy(Qt::StrongFocus);
        }
    }
    if (auto* sound = Screen()->Find<TSkCheckBox>(menu::Sound))
        sound->setChecked(!Sounds() || Sounds()->enabled());
    if (auto* contrast = Screen()->Find<TSkCheckBox>(menu::Contrast))
        contrast->setChecked(TSkSkin::Contrast());
    for (const QString& name : {menu::Sound, menu::Contrast}) {
        // The skin draws check boxes for light panels; these stand on the dark header.
        if (auto* box = Screen()->Find<TSkCheckBox>(name))
            box->setStyleSheet(
                QStringLiteral("TSkCheckBox { color: #ffffff; font-size: 17px; font-weight: bold; "
                               "border: 3px solid transparent; border-radius: 6px; padding: 0; } "
                               "TSkCheckBox:focus { border-color: #ffd166; }"));
    }
    // The names are read from afar, as large as the buttons' captions.
    if (auto* player = Screen()->GetComboBox(menu::Player))
        player->setStyleSheet(QStringLiteral("QComboBox { font-size: 17px; font-weight: bold; } "
                                             "QComboBox:focus { border: 3px solid #f4a261; } "
                                             "QComboBox QAbstractItemView { font-size: 17px; }"));
    // The page beside the buttons only shows what the mouse or the focus points at: no stop of
    // its own, where the ring would be seen on nothing.
    if (QWidget* page = Screen()->FindControl(menu::Html)) {
        page->setFocusPolicy(Qt::NoFocus);
        for (QWidget* inner : page->findChildren<QWidget*>())
            inner->setFocusPolicy(Qt::NoFocus);
    }
    // The column first, down from task 1, with «Кто играет?» right after it, then the header.
    SetTabOrder(*Screen(), buttons << menu::Stickers << menu::Progress << menu::Worksheets
                                   << menu::Player << menu::Sound << menu::Contrast
                                   << menu::Handbook << menu::Exit);
    FocusFirst(*Screen(), buttons.mid(0, 1));
    watchPointer();
}

void TfrmMain::SetExercises(const QList<TExerciseEntry>& exercises)
{
    m_exercises.clear();
    for (const TExerciseEntry& entry : exercises)
        m_exercises.append({entry.name, entry.form});
}

void TfrmMain::SetPlayers(TPlayers* players, std::function<void()> changed)
{
    m_players = players;
    m_playerChanged = std::move(changed);
    ShowPlayers();
}

void TfrmMain::ShowPlayers()
{
    auto* combo = Screen() ? Screen()->GetComboBox(menu::Player) : nullptr;
    if (!combo || !m_players)
        return;
    QStringList captions = m_players->names();
    QStringList values;
    for (int i = 0; i < captions.size(); ++i)
        values << QString::number(i);
    captions << NewPlayerItem() << RenameItem(m_players->current());
    values << QStringLiteral("new") << QStringLiteral("rename");
    if (m_players->names().size() > 1) {
        captions << RemoveItem(m_players->current());
        values << QStringLiteral("remove");
    }
    combo->SetItems(captions, values);
    combo->SetIndexQuietly(int(m_players->names().indexOf(m_players->current())));
}

void TfrmMain::ChoosePlayer(int index)
{
    if (!m_players)
        return;
    const QStringList names = m_players->names();
    if (index >= 0 && index < names.size()) {
        if (names.at(index) != m_players->current() && m_players->setCurrent(names.at(index)) &&
            m_playerChanged)
            m_playerChanged();
        return;
    }
    // The combo shows the player until the dialog is done.
    ShowPlayers();
    const QString current = m_players->current();
    bool changed = false;
    if (index == names.size())
        changed = AskNewPlayer(*m_players);
    else if (index == names.size() + 1)
        AskRenamePlayer(*m_players, current); // the same child plays on
    else if (index == names.size() + 2)
        changed = AskRemovePlayer(*m_players, current);
    if (changed && m_playerChanged)
        m_playerChanged();
    ShowPlayers();
}

void TfrmMain::PlayerPicked()
{
    auto* combo = Screen()->GetComboBox(menu::Player);
    const int index = combo ? combo->currentIndex() : -1;
    // The dialog opens once the combo's pick is done with.
    QTimer::singleShot(0, this,
                       [this, index] { TApplication::RunGuarded([&] { ChoosePlayer(index); }); });
}

void TfrmMain::ContrastClicked()
{
    if (auto* contrast = Screen()->Find<TSkCheckBox>(menu::Contrast))
        ChooseContrast(contrast->isChecked());
}

void TfrmMain::SoundClicked()
{
    auto* sound = Screen()->Find<TSkCheckBox>(menu::Sound);
    if (sound && Sounds())
        Sounds()->setEnabled(sound->isChecked());
}

void TfrmMain::UnknownCommand(const QString& name, RHelpAction& action)
{
    const auto found = std::find_if(m_exercises.cbegin(), m_exercises.cend(),
                                    [&](const TExercise& e) { return e.name == name; });
    const bool exercise = found != m_exercises.cend() && found->form;
    const bool other = !exercise && m_openScreen && TScreens::ScreenNames().contains(name);
    if (!exercise && !other)
        return;
    // An exercise whose structure could not be read said so when it was made; it is not opened
    // as an empty window, and the menu stays.
    if (exercise && !(found->form->Screen() && found->form->Screen()->structureRead())) {
        const auto* described = exercises::Find(name);
        platform::dialogs().message(
            QStringLiteral("Задание «%1» сейчас не открыть: не прочитан файл его экрана %2.")
                .arg(described ? described->title : name,
                     QStringLiteral("struct_%1.txt").arg(name)));
        return;
    }
    if (m_inKeyPress) {
        // Opened by a hot key: the exercise's own loop starts once the key press is done, so the
        // press is not seen again by the menu after the exercise closes.
        QTimer::singleShot(0, this, [this, command = action.Command] {
            RHelpAction again;
            again.Command = command;
            TApplication::RunGuarded([&] { MenuAction(again); });
        });
        return;
    }
    // Exercises 3 and 4 start afresh on every visit; 1 and 2 keep their problem.
    const QPointer<TExerciseForm> task = exercise ? found->form.data() : nullptr;
    const QPointer<TSkForm> screen = task ? task.data() : m_openScreen(name);
    if (!screen)
        return;
    // The exercise stands where the menu stood, and the menu comes back where the exercise was
    // left: the picture does not jump at the change. The handbook keeps a place of its own.
    const bool samePlace = name != u"handbook";
    if (samePlace)
        screen->move(pos());
    hide();
    QCoreApplication::processEvents();
    if (task)
        task->Opened();
    if (screen)
        screen->ShowModal();
    if (task)
        task->Closed();
    if (screen && samePlace)
        move(screen->pos());
    show();
}

void TfrmMain::loadPage(const QString& fileName)
{
    if (TSkHtml* html = GetHtml(*Screen(), menu::Html))
        html->LoadFile(fileName);
}

void TfrmMain::ButtonEnter(QObject* sender)
{
    m_generalPage.stop();
    m_showingTaskPage = true;
    const auto* button = qobject_cast<TSkActionControl*>(sender);
    loadPage(QStringLiteral("dat\\") + (button ? button->Action : QString()) +
             QStringLiteral(".html"));
}

void TfrmMain::GeneralPageDue()
{
    m_generalPage.stop();
    FormMouseEnter();
}

void TfrmMain::FormMouseEnter()
{
    if (m_showingTaskPage)
        loadPage(QStringLiteral("dat\\global.html"));
    m_showingTaskPage = false;
}

void TfrmMain::FormActivate()
{
    // No exercise clock runs while the menu is the active window.
    for (const TExercise& exercise : m_exercises) {
        if (exercise.form)
            exercise.form->PauseClocks();
    }
}

bool TfrmMain::isTaskButton(QObject* object) const
{
    return m_taskButtons.contains(object);
}

bool TfrmMain::isOnPagePanel(QObject* object) const
{
    const QWidget* page = Screen() ? Screen()->FindControl(menu::Html) : nullptr;
    for (QObject* o = object; page && o; o = o->parent()) {
        if (o == page)
            return true;
    }
    return false;
}

bool TfrmMain::pressButton(QObject* watched, QEvent* event)
{
    // Enter opens the focused task as Space does; a tool button takes only Space itself.
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !button || !button->hasFocus() ||
        static_cast<QKeyEvent*>(event)->isAutoRepeat())
        return false;
    // Once the key press is over, as a hot key opens its exercise.
    QTimer::singleShot(0, button, [button] { button->click(); });
    return true;
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TSkForm::event(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The form's key preview: a hot key pressed here opens its exercise only once the press is
    // done.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (pressButton(watched, event))
            return true;
        m_inKeyPress = true;
        const bool handled = TSkForm::eventFilter(watched, event);
        m_inKeyPress = false;
        return handled;
    }
    return TSkForm::eventFilter(watched, event);
}

void TfrmMain::watchPointer()
{
    // Qt tells only the widget entered, and nothing to a parent the mouse comes back to from a
    // child: the form listens on itself and every control on it.
    m_pointerTap = new TEventTap(
        this, [this](QObject* watched, QEvent* event) { pointerEvent(watched, event); });
    installEventFilter(m_pointerTap);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(m_pointerTap);
}

void TfrmMain::pointerEvent(QObject* watched, QEvent* event)
{
    // Leaving a task button or the page panel counts as entering what lies under it, which
    // brings the general page back after a moment.
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && isTaskButton(watched)) {
        // Only Tab counts: the focus the menu starts with leaves the general page in place.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            ButtonEnter(watched);
    }
    if (type == QEvent::Enter || type == QEvent::Leave) {
        if (isTaskButton(watched)) {
            if (type == QEvent::Enter)
                ButtonEnter(watched);
            else if (m_showingTaskPage)
                m_generalPage.start();
        } else if (isOnPagePanel(watched)) {
            const bool panelLeft = type == QEvent::Leave &&
                                   watched == Screen()->FindControl(menu::Html) &&
                                   m_showingTaskPage;
            panelLeft ? m_generalPage.start() : m_generalPage.stop();
        } else if (type == QEvent::Enter && m_showingTaskPage && !m_generalPage.isActive()) {
            m_generalPage.start();
        }
    }
}

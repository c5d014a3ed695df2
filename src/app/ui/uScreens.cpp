#include "uScreens.h"

#include "CrashReport.h"
#include "DatPack.h"
#include "HtmlTypes.h"
#include "PakIniFile.h"
#include "PathUtils.h"
#include "Platform.h"
#include "ValueUtils.h"
#include "controls/TSkLabel.h"
#include "rules/uExercises.h"
#include "rules/uPlayers.h"
#include "rules/uStickers.h"
#include "skCommands.h"
#include "skForm.h"
#include "skRegistry.h"
#include "uHelp.h"
#include "uMain.h"
#include "uProgress.h"
#include "uScreenNames.h"
#include "uSounds.h"
#include "uStickers.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"
#include "uWorksheets.h"

#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <utility>

namespace {

// The exercises in their order; a new one is a line here.
template <class T> std::unique_ptr<TExerciseForm> Make()
{
    return std::make_unique<T>();
}

// The screen class of each exercise, by its id; the exercises and their order are their
// descriptions' (uExercises).
QHash<QString, TExerciseMaker>& ExerciseScreens()
{
    static QHash<QString, TExerciseMaker> screens = {
        {QStringLiteral("task1"), &Make<TfrmTask1>},
        {QStringLiteral("task2"), &Make<TfrmTask2>},
        {QStringLiteral("task3"), &Make<TfrmTask3>},
        {QStringLiteral("task4"), &Make<TfrmTask4>},
    };
    return screens;
}

TScreens* Current = nullptr;

bool StructureRead(const TScreenForm& form)
{
    return form.Screen() && form.Screen()->structureRead();
}

bool StructureRead(const TfrmHelp& form)
{
    return form.Screen && form.Screen->structureRead();
}

// Finds the form by its type, not its name. A form joins the list only after its constructor has
// returned, so an exercise cannot find itself this way while it is being built.
template <class T> T* CurrentExercise()
{
    if (!Current)
        return nullptr;
    for (const TExerciseEntry& entry : Current->exercises()) {
        if (auto* form = qobject_cast<T*>(entry.form))
            return form;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TExerciseForm> MakeExerciseScreen(const QString& id)
{
    const TExerciseMaker make = ExerciseScreens().value(id);
    return make ? make() : nullptr;
}

TExtraExerciseScreen::TExtraExerciseScreen(const QString& id, TExerciseMaker make) : m_id(id)
{
    ExerciseScreens().insert(id, make);
}

TExtraExerciseScreen::~TExtraExerciseScreen()
{
    ExerciseScreens().remove(m_id);
}

TfrmMain* frmMain()
{
    return Current ? Current->main() : nullptr;
}

TfrmTask1* frmTask1()
{
    return CurrentExercise<TfrmTask1>();
}

TfrmTask2* frmTask2()
{
    return CurrentExercise<TfrmTask2>();
}

TfrmTask3* frmTask3()
{
    return CurrentExercise<TfrmTask3>();
}

TfrmTask4* frmTask4()
{
    return CurrentExercise<TfrmTask4>();
}

void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 TApplication::ErrorHandler onError, std::function<void(RHelpAction&)> onAction,
                 TSkStract::UnknownObjectHandler onUnknown)
{
    TApplication::SetErrorHandler(std::move(onError));
    // Started from anywhere, the program reads its files from its own folder.
    QDir::setCurrent(ProgramFolder());
    // Every screen reads the same archive; start-up opens it once for all of them.
    if (!ArchiveIsOpen(QStringLiteral("interface.dat")))
        OpenArchive(QStringLiteral("interface.dat"));
    screen = std::make_unique<TSkStract>(&form, structFile);
    // Actions run under the application's error handler, so a malformed answer or constant
    // stops only the action it belongs to.
    screen->setOnAction([handler = std::move(onAction)](RHelpAction& action) {
        TApplication::RunGuarded([&] { handler(action); });
    });
    screen->setOnUnknownObject(std::move(onUnknown));
    screen->LoadStructure();
}

void BeginScreen(TSkForm& form, std::unique_ptr<TSkStract>& screen, const QString& structFile,
                 std::function<void(RHelpAction&)> onAction)
{
    BeginScreen(form, screen, structFile, ReportCrash, std::move(onAction),
                [](QWidget*, const QString& name, const QStringList&, const QString&) {
                    ShowUnknownControl(name);
                });
}

void ReportCrash(const TError& error)
{
    CrashReport(error);
}

void IgnoreError(const TError&) {}

void ShowUnknownControl(const QString& name)
{
    const QString text = QStringLiteral("Неизвестный контрол:") + name;
    // Met while a screen is built, it joins that screen's other errors.
    if (TSkStract* builder = TSkStract::building())
        builder->ShowError(text);
    else
        platform::dialogs().message(text);
}

// Only the first command counts: "sound*1" gives "sound", the name the menu compares with. An
// action without commands gives an empty name, which the menu matches to no exercise.
QString FirstCommandName(const RHelpAction& action)
{
    const TSkCommand command(action.Command);
    return command.Commands.empty() ? QString() : command.Commands.front().Name;
}

// Sets the colour twice, in the palette and in a sheet. The sheet replaces the one the widget had
// of its own, so font rules set there before are lost.
void SetTextColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
    // The skin's sheet colours every widget's text; the widget's own sheet comes before it.
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

// The wording comes from the form's constant of that name, filled in by the text itself. Without a
// colour constant the label keeps the colour it has.
void ShowConstText(TSkLabel* label, const TSkForm& form, const TConstText& text)
{
    if (!label)
        return;
    label->SetCaption(text.apply(form.Const(text.name)));
    if (!text.colour.isEmpty())
        SetTextColor(label, ParseColor(form.Const(text.colour)));
}

namespace {

// A see-through layer over a slider that draws a tick under each position of the knob.
class TTickMarks : public QWidget
{
public:
    explicit TTickMarks(QSlider* slider) : QWidget(slider), m_slider(slider)
    {
        // The layer covers the whole slider, so without this the knob could not be dragged.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(slider->rect());
        // The layer is not in a layout; it follows the slider's size by watching its resize
        // events.
        slider->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_slider && event->type() == QEvent::Resize)
            setGeometry(m_slider->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (m_slider->tickPosition() == QSlider::NoTicks ||
            m_slider->maximum() <= m_slider->minimum())
            return;
        // The slider's own option, so the knob is placed where the slider's style puts it.
        struct Access : QSlider
        {
            using QSlider::initStyleOption;
        };
        QStyleOptionSlider option;
        // initStyleOption is protected in QSlider. Named through a derived struct it still has the
        // type of a QSlider member, so it can be called on a slider that is not an Access.
        void (QSlider::*init)(QStyleOptionSlider*) const = &Access::initStyleOption;
        (m_slider->*init)(&option);
        // An interval of 0 is Qt's default and would keep the loop below at the same value for
        // ever.
        const int step = std::max(1, m_slider->tickInterval());
        QPainter p(this);
        p.setPen(QPen(QColor(0x45, 0x7B, 0x9D), 2));
        for (int value = m_slider->minimum(); value <= m_slider->maximum(); value += step) {
            // The option is moved from value to value and the style asked where the knob would
            // stand, so each tick meets the knob's centre without repeating the style's
            // arithmetic. With a knob bottom at 20 in a slider 30 high, the lower tick runs from
            // 23 to 28.
            option.sliderPosition = value;
            option.sliderValue = value;
            const QRect knob = m_slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                 QStyle::SC_SliderHandle, m_slider);
            const int x = knob.center().x();
            if (option.tickPosition & QSlider::TicksAbove)
                p.drawLine(x, 1, x, std::max(2, knob.top() - 2));
            if (option.tickPosition & QSlider::TicksBelow)
                p.drawLine(x, std::min(height() - 3, knob.bottom() + 3), x, height() - 2);
        }
    }

private:
    QSlider* m_slider;
};

// Keeps the visible children of a row centred as one group, with the gaps between them unchanged,
// now and after each resize of the row.
class TRowCentre : public QObject
{
public:
    explicit TRowCentre(QWidget* row) : QObject(row), m_row(row) { row->installEventFilter(this); }

    void apply()
    {
        QRect used;
        const QList<QWidget*> children = m_row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            // isHidden tells only whether the child itself was hidden, so the measure is right
            // even before the form is on screen, when isVisible would be false for all of them.
            if (!child->isHidden())
                used |= child->geometry();
        }
        if (used.isEmpty())
            return;
        // In a row 300 wide, children spanning 100 from x = 10 give (300 - 100) / 2 - 10 = 90 and
        // so start at 100. A second call then gives 0.
        const int dx = (m_row->width() - used.width()) / 2 - used.left();
        if (dx == 0)
            return;
        // Hidden children move along, so one shown later still has its place among the others.
        for (QWidget* child : children)
            child->move(child->x() + dx, child->y());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_row && event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    QWidget* m_row;
};

class TKeyAction : public QObject
{
public:
    TKeyAction(QWidget* widget, int key, std::function<void()> action)
        : QObject(widget), m_key(key), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is let through so that the keypad's Enter matches Key_Enter; with Shift,
        // Ctrl or Alt held the key goes on to the widget.
        if (key->key() != m_key || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        m_action();
        return true;
    }

private:
    int m_key;
    std::function<void()> m_action;
};

// The helper of type T a widget already has, if any (the helpers have no meta-object of their own).
template <class T> T* HelperOf(QObject* owner)
{
    for (QObject* child : owner->children()) {
        if (auto* helper = dynamic_cast<T*>(child))
            return helper;
    }
    return nullptr;
}

} // namespace

// May be called again for the same slider without adding a second layer. Call it before the slider
// is on screen: Qt leaves a child added to a visible widget hidden until it is shown.
void ShowTickMarks(QSlider* slider)
{
    if (slider && !HelperOf<TTickMarks>(slider))
        new TTickMarks(slider);
}

void SetUpLevelSlider(QSlider* slider, int minimum, int maximum)
{
    if (!slider)
        return;
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    // A value outside the new range moves to its nearest end, which emits valueChanged if a slot
    // is already connected.
    slider->setRange(minimum, maximum);
    ShowTickMarks(slider);
}

void ShowLevelNumber(TSkStract& screen, int level)
{
    if (TSkLabel* label = screen.GetLabel(names::exercise::LevelNumber))
        label->SetCaption(QString::number(level));
}

// The first call attaches the helper that follows resizes. Showing or hiding a child is not
// watched, so call this again after doing so.
void CentreVisibleChildren(QWidget* row)
{
    if (!row)
        return;
    auto* centre = HelperOf<TRowCentre>(row);
    if (!centre)
        centre = new TRowCentre(row);
    centre->apply();
}

// A name without a control is skipped and its neighbours are linked: of a, b and c with b absent,
// Tab goes from a to c.
void SetTabOrder(TSkStract& screen, const QStringList& names)
{
    QWidget* previous = nullptr;
    for (const QString& name : names) {
        QWidget* control = screen.FindControl(name);
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void FocusFirst(TSkStract& screen, const QStringList& names)
{
    for (const QString& name : names) {
        QWidget* control = screen.FindControl(name);
        if (control && !control->isHidden() && control->isEnabled() &&
            control->focusPolicy() != Qt::NoFocus) {
            // The reason is not a Tab one, so the menu does not take it for the user reaching a
            // task button.
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Each call adds a helper, so one widget can have several keys. For the same key the helper added
// last runs, and keeps the press from the earlier ones.
void OnKey(QWidget* widget, int key, std::function<void()> action)
{
    if (widget)
        new TKeyAction(widget, key, std::move(action));
}

// On a screen without the panel the setup stops early and announce does nothing. m_shown is the
// sticker on view, empty when the panel is free; m_queue holds those waiting.
TStickerNote::TStickerNote(TSkStract& screen, QWidget* owner) : QObject(owner)
{
    namespace note = names::stickerNote;
    m_timer.setSingleShot(true);
    m_timer.setInterval(ShowMs);
    connect(&m_timer, &QTimer::timeout, this, &TStickerNote::due);
    m_panel = screen.FindControl(note::Panel);
    if (!m_panel)
        return;
    m_label = screen.FindControl(note::Text);
    // Kept before the first sticker is shown, as filling in the name overwrites the "%s" in the
    // caption.
    if (auto* label = qobject_cast<TSkLabel*>(m_label.data()))
        m_format = label->FullCaption;
    QList<QWidget*> parts = m_panel->findChildren<QWidget*>();
    parts.prepend(m_panel);
    for (QWidget* part : parts) {
        // A click opens the album; neither the builder nor the form sees it, so nothing drags.
        screen.TakeOverClicks(part);
        part->installEventFilter(this);
        part->setFocusPolicy(Qt::NoFocus);
        part->setCursor(Qt::PointingHandCursor);
    }
    // The animation fills its place, however large its frames are; it plays only while seen.
    if (auto* label = qobject_cast<QLabel*>(screen.FindControl(note::Gif)))
        label->setScaledContents(true);
    m_panel->hide();
}

// Takes only known stickers that are neither on view nor waiting, and plays one sound however many
// are added. With a on view and b waiting, announcing a, b and c queues only c, which comes up
// when the timer reaches it.
void TStickerNote::announce(const QStringList& ids)
{
    if (!m_panel)
        return;
    bool added = false;
    for (const QString& id : ids) {
        if (FindSticker(id) && id != m_shown && !m_queue.contains(id)) {
            m_queue << id;
            added = true;
        }
    }
    if (added)
        PlaySound(TEffect::Sticker);
    if (m_shown.isEmpty())
        showNext();
}

void TStickerNote::showNext()
{
    m_shown.clear();
    if (!m_panel || m_queue.isEmpty()) {
        if (m_panel)
            m_panel->hide();
        return;
    }
    m_shown = m_queue.takeFirst();
    const TSticker* sticker = FindSticker(m_shown);
    if (auto* label = qobject_cast<TSkLabel*>(m_label.data()))
        label->SetCaption(FillArgs(m_format, {sticker ? sticker->name : m_shown}));
    m_panel->show();
    m_panel->raise();
    m_timer.start();
}

// Serves both the timeout and a click. The timer is stopped for the click, which comes before the
// time is up.
void TStickerNote::due()
{
    m_timer.stop();
    showNext();
}

void TStickerNote::clear()
{
    m_queue.clear();
    due();
}

bool TStickerNote::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || m_shown.isEmpty())
            return true;
        // Copied because due() clears m_shown.
        const QString id = m_shown;
        // The album shows every sticker earned; what waits here is seen there.
        m_queue.clear();
        // With the queue just emptied this hides the panel, before the album opens and holds up
        // the call until it is closed.
        due();
        if (m_open)
            m_open(id);
        return true;
    }
    default:
        return false;
    }
}

void RegisterScreenTypes()
{
    static TSkRegistry registry; // the program's, for its whole run
    if (registry.isFrozen())
        return;
    RegisterSkinControl(registry);
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
    // F1 on any screen: the handbook over it, at the page its structure file names.
    registry.commands().add(
        QStringLiteral("handbook_page"),
        [](TSkStract&, const RCommand&, RHelpAction&, const QString& page, const QString&) {
            // Once the key press is over: the handbook's own loop
            // must not run inside it.
            QTimer::singleShot(0, [page] {
                if (Current)
                    TApplication::RunGuarded([&] { Current->openHandbook(page); });
            });
        });
    registry.freeze();
    registry.install();
}

TScreens::TScreens()
{
    RegisterScreenTypes();
    // Hints are read at the size of the controls they explain; the skin's sheet does not reach
    // the hint's own window for its font.
    QFont hint = QToolTip::font();
    hint.setPixelSize(16);
    QToolTip::setFont(hint);
    Current = this;
    m_sounds = std::make_unique<TSounds>();
    m_players = std::make_unique<TPlayers>();
    m_stickers = playerBook();
    // Without the main menu there is no program: one message, and no screen is built.
    QDir::setCurrent(ProgramFolder());
    OpenArchive(QStringLiteral("interface.dat"));
    const QString menuFile = QStringLiteral("struct_main.txt");
    if (!ArchiveFileExists(menuFile)) {
        platform::dialogs().error(TSkStract::UnreadableText(menuFile));
        return;
    }
    // An archive that reads but holds no usable menu (every entry garbage) is told the same once.
    QStringList menuSections;
    TPakIniFile(menuFile).ReadSections(menuSections);
    if (menuSections.isEmpty()) {
        platform::dialogs().message(TSkStract::EmptyStructureText(menuFile));
        return;
    }
    // Each screen is built completely before the next one is created.
    m_main = std::make_unique<TfrmMain>();
    m_sounds->PrepareWhenShown(*m_main);
    for (const QString& id : ExerciseNames()) {
        m_owned.push_back(MakeExerciseScreen(id));
        m_exercises.append({id, m_owned.back().get()});
    }
    m_main->SetExercises(m_exercises);
    m_main->SetScreens([this](const QString& name) { return screen(name); });
    bindPlayer();
    m_main->SetPlayers(m_players.get(), [this] { PlayerChanged(); });
    // A player's file that could not be read was put aside: the parent is told once the menu
    // is up.
    if (!m_players->problems().isEmpty()) {
        QTimer::singleShot(0, m_main.get(), [problems = m_players->problems()] {
            platform::dialogs().message(problems.join(QStringLiteral("\n\n")));
        });
    }
}

void TScreens::PlayerChanged()
{
    // The album is built anew for the new book (a player is chosen only at the menu, so it is
    // not open); the old book goes once nothing points to it.
    m_album.reset();
    std::unique_ptr<TStickerBook> old = std::exchange(m_stickers, playerBook());
    bindPlayer();
}

std::unique_ptr<TStickerBook> TScreens::playerBook() const
{
    return std::make_unique<TStickerBook>(TStickerBook::DefaultGroup(), &m_players->currentFile());
}

void TScreens::bindPlayer()
{
    TPlayerFile& player = m_players->currentFile();
    const auto open = [this](const QString& id) { openAlbum(id); };
    for (const TExerciseEntry& entry : std::as_const(m_exercises)) {
        entry.form->SetStickers(m_stickers.get(), open);
        entry.form->SetPlayer(&player);
    }
    if (m_worksheets)
        m_worksheets->SetStickers(m_stickers.get(), open);
}

TScreens::~TScreens()
{
    m_progress.reset();
    m_album.reset();
    m_worksheets.reset();
    m_help.reset();
    m_exercises.clear();
    while (!m_owned.empty())
        m_owned.pop_back();
    m_main.reset();
    if (Current == this)
        Current = nullptr;
    CloseArchive();
}

QStringList TScreens::ExerciseNames()
{
    QStringList names;
    for (const TExercise& exercise : exercises::All()) {
        if (ExerciseScreens().contains(exercise.id))
            names << exercise.id;
    }
    return names;
}

// The menu comes first, then the exercises in order; screens built on demand are left out.
QList<TSkForm*> TScreens::forms() const
{
    QList<TSkForm*> forms = {m_main.get()};
    for (const TExerciseEntry& entry : m_exercises)
        forms << entry.form;
    return forms;
}

TSkForm* TScreens::screen(const QString& name)
{
    // A screen built now installs its own handler while it is created; after start-up errors
    // are ignored again once it stands.
    const TIgnoreErrorsAfter ignoreAfter;
    // A screen whose structure could not be read has said so and is not opened: the screen
    // that asked stays.
    const auto usable = [](auto& form) -> TSkForm* {
        if (form && !StructureRead(*form))
            form.reset();
        return form.get();
    };
    if (name == QLatin1String("handbook")) {
        if (!m_help)
            m_help = std::make_unique<TfrmHelp>();
        return usable(m_help);
    }
    if (name == QLatin1String("worksheets")) {
        if (!m_worksheets) {
            m_worksheets = std::make_unique<TfrmWorksheets>();
            m_worksheets->SetStickers(m_stickers.get(),
                                      [this](const QString& id) { openAlbum(id); });
        }
        return usable(m_worksheets);
    }
    if (name == QLatin1String("stickers")) {
        if (!m_album)
            m_album = std::make_unique<TfrmStickers>(*m_stickers);
        return usable(m_album);
    }
    if (name == QLatin1String("progress")) {
        if (!m_progress)
            m_progress = std::make_unique<TfrmProgress>(*m_players);
        return usable(m_progress);
    }
    return nullptr;
}

void TScreens::openHandbook(const QString& page)
{
    auto* help = qobject_cast<TfrmHelp*>(screen(QStringLiteral("handbook")));
    if (!help || help->InModal())
        return;
    if (!page.isEmpty())
        help->OpenPage(page);
    help->ShowModal();
}

void TScreens::openAlbum(const QString& id)
{
    auto* album = qobject_cast<TfrmStickers*>(screen(QStringLiteral("stickers")));
    // An album already open is not opened a second time inside itself.
    if (!album || album->InModal())
        return;
    album->Select(id);
    album->ShowModal();
}

QStringList TScreens::names() const
{
    return QStringList{QStringLiteral("main")} + ExerciseNames();
}

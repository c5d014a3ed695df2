#include "skForm.h"

#include "PathUtils.h"
#include "controls/TSkLabel.h"
#include "skFormFilter.h"
#include "skLayout.h"
#include "skScreenScale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>

namespace {

const char* const MovingProperty = "_skMoving";
constexpr int EffectDuration = 500;
constexpr int KeyboardMoveStep = 10;

std::optional<bool> g_effectsWanted;
std::optional<QRect> g_screenArea;

bool isOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// One show effect: the window's opacity for a fade; for the others a picture of the contents,
// taken as the window appears, moves or grows over them. It takes neither focus nor mouse, so
// the child can type and click at once; it goes when it ends, or when the window hides or
// changes size.
class TSkShowEffect : public QWidget
{
public:
    TSkShowEffect(TSkForm* form, const QString& kind, const QColor& background)
        : QWidget(form), m_form(form), m_kind(kind), m_background(background)
    {
        setObjectName(QStringLiteral("_skShowEffect"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        if (m_kind == QLatin1String("fade")) {
            form->setWindowOpacity(0.0);
        } else {
            m_picture = form->grab();
            setGeometry(form->rect());
            show();
            raise();
        }
        m_animation.setDuration(EffectDuration);
        m_animation.setStartValue(0.0);
        m_animation.setEndValue(1.0);
        m_animation.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant& value) {
                             m_done = value.toReal();
                             if (m_kind == QLatin1String("fade"))
                                 m_form->setWindowOpacity(m_done);
                             else
                                 update();
                         });
        QObject::connect(&m_animation, &QVariantAnimation::finished, this, [this] {
            m_running = false;
            if (m_kind == QLatin1String("fade"))
                m_form->setWindowOpacity(1.0);
            hide();
            deleteLater();
        });
        m_animation.start();
    }
    ~TSkShowEffect() override
    {
        // Never a half-transparent window after the effect, however it ended.
        if (m_kind == QLatin1String("fade"))
            m_form->setWindowOpacity(1.0);
    }
    QString kind() const { return m_running ? m_kind : QString(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        const qreal rest = 1.0 - m_done;
        QRectF target(rect());
        if (m_kind == QLatin1String("slide_left"))
            target.translate(-rest * width(), 0);
        else if (m_kind == QLatin1String("slide_right"))
            target.translate(rest * width(), 0);
        else if (m_kind == QLatin1String("slide_top"))
            target.translate(0, -rest * height());
        else if (m_kind == QLatin1String("slide_bottom"))
            target.translate(0, rest * height());
        else if (m_kind == QLatin1String("zoom")) {
            const qreal scale = 0.3 + 0.7 * m_done;
            target.setSize(target.size() * scale);
            target.moveCenter(QRectF(rect()).center());
            painter.setOpacity(m_done);
        }
        painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
    }

private:
    TSkForm* m_form;
    QString m_kind;
    QColor m_background;
    QPixmap m_picture;
    QVariantAnimation m_animation;
    qreal m_done = 0.0;
    bool m_running = true;
};

} // namespace

TSkForm::TSkForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    m_messageFont = font();
    // Key preview: the form sees every key of its window before the focused control.
    TSkFormFilter::ensureInstalled();
    resize(783, 540);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSkForm::~TSkForm()
{
    endEffect();
}

void TSkForm::addStateButtons(const QString& maxName, const QString& normalName)
{
    m_maxStateButtons += maxName + QLatin1Char(';');
    m_normalStateButtons += normalName + QLatin1Char(';');
}

void TSkForm::SetSizeable(bool value)
{
    // A frame that cannot be dragged: the size is fixed when the window is shown.
    m_sizeable = value;
    setWindowFlag(Qt::WindowMaximizeButtonHint, value);
}

void TSkForm::SetDialog(bool value)
{
    m_dialog = value;
    SetSizeable(!value);
    setWindowFlag(Qt::WindowMaximizeButtonHint, !value);
    setWindowFlag(Qt::WindowMinimizeButtonHint, !value);
    m_escClose = value;
}

void TSkForm::SetHideCaption(bool value)
{
    m_hideCaption = value;
    setWindowFlag(Qt::FramelessWindowHint, value);
    SetHelpButton(m_helpButtonOn);
}

void TSkForm::SetHelpButton(bool value)
{
    m_helpButtonOn = value;
    // Without a native frame the help button is ours, in the top-right corner.
    const bool own = value && m_hideCaption;
    if (own && !m_helpButton) {
        m_helpButton = new QToolButton(this);
        m_helpButton->setObjectName(QStringLiteral("_skHelpButton"));
        m_helpButton->setText(QStringLiteral("?"));
        m_helpButton->setAutoRaise(true);
        m_helpButton->resize(20, 20);
        connect(m_helpButton, &QToolButton::clicked, this, &TSkForm::HelpClicked);
    }
    if (m_helpButton) {
        m_helpButton->setVisible(own);
        placeHelpButton();
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, value && !m_hideCaption);
}

void TSkForm::placeHelpButton()
{
    if (!m_helpButton)
        return;
    m_helpButton->move(width() - m_helpButton->width() - 2, 2);
    m_helpButton->raise();
}

void TSkForm::placeSizeGrip()
{
    // A window without the system's frame that may be resized gets a handle in its corner.
    const bool wanted = m_sizeable && m_hideCaption && !isMaximized() && !isFullScreen();
    if (wanted && !m_sizeGrip) {
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->setObjectName(QStringLiteral("_skSizeGrip"));
        m_sizeGrip->resize(m_sizeGrip->sizeHint().expandedTo(QSize(18, 18)));
    }
    if (!m_sizeGrip)
        return;
    m_sizeGrip->setVisible(wanted);
    m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
    m_sizeGrip->raise();
}

void TSkForm::AddHotKey(const QString& text)
{
    m_hotKeys.Add(text, m_pages ? m_pages->currentIndex() : -1);
}

int TSkForm::CurrentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

void TSkForm::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    // Callers outside our own filter (the HTML viewer) give no screen position.
    const QPoint at = m_pressKnown ? m_pressGlobal : QCursor::pos();
    m_pressKnown = false;
    m_pressGlobal = at;
    m_movePending = false;
    if (!m_moving)
        return;
    // Where a left press drags the window, a right click opens its system menu, as on a title
    // bar.
    // A control with a menu of its own (a picture's) has opened it by the time the press is
    // handled: then that menu alone, or the system menu would wait under it for the next Esc.
    if (button == Qt::RightButton) {
        QTimer::singleShot(0, this, [this, at] {
            if (!QApplication::activePopupWidget() && isVisible())
                ShowSystemMenu(at);
        });
        return;
    }
    if (isMaximized() || button != Qt::LeftButton)
        return;
    // The move starts once the pointer has left the drag distance with the button held: a
    // press released where it was (a tap, a touch, a board's pen) is a click and nothing else.
    // A window manager handed a move on a press it never sees released keeps moving.
    m_movePending = true;
}

void TSkForm::startDragMove()
{
    m_movePending = false;
    QWindow* window = windowHandle();
    if (window && window->startSystemMove())
        return;
    // Without a window manager that moves windows, we move it ourselves.
    m_ownMove = OwnMove::Drag;
    m_moveOffset = pos() - m_pressGlobal;
}

bool TSkForm::pressOnControl(const QWidget* watched, const QPoint& at)
{
    // A press a control let through (a table of numbers drawn in one widget) or one on a label
    // that raises an action is a click on that control.
    const QWidget* target = watched->childAt(at);
    if (target && !dragsWindow(target))
        return true;
    if (!target)
        target = watched;
    const auto* control = qobject_cast<const TSkLabel*>(target);
    return control && !control->Action.isEmpty();
}

QMenu* TSkForm::systemMenu()
{
    if (m_systemMenu)
        return m_systemMenu;
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("_skSystemMenu"));
    // The menu closes before its action runs; the move starts once it has gone.
    m_systemMenu->addAction(QStringLiteral("Переместить"), this,
                            [this] { QTimer::singleShot(0, this, &TSkForm::StartKeyboardMove); });
    m_systemMenu->addAction(QStringLiteral("Свернуть"), this, &TSkForm::showMinimized)
        ->setObjectName(QStringLiteral("_skMinimize"));
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(QStringLiteral("Закрыть"), this, &TSkForm::close);
    return m_systemMenu;
}

void TSkForm::ShowSystemMenu(const QPoint& globalPos)
{
    QMenu* menu = m_activeSystemMenu ? m_activeSystemMenu : systemMenu();
    if (menu == m_systemMenu)
        if (QAction* minimize = m_systemMenu->findChild<QAction*>(QStringLiteral("_skMinimize")))
            minimize->setVisible(!m_dialog && !m_inModal);
    menu->popup(globalPos);
}

void TSkForm::StartKeyboardMove()
{
    if (isMaximized() || !isVisible())
        return;
    m_ownMove = OwnMove::Follow;
    m_moveOffset = pos() - QCursor::pos();
    grabMouse(Qt::SizeAllCursor);
    grabKeyboard();
}

void TSkForm::endOwnMove()
{
    if (m_ownMove == OwnMove::Follow) {
        releaseMouse();
        releaseKeyboard();
    }
    m_ownMove = OwnMove::None;
}

bool TSkForm::ownMoveEvent(QEvent* event)
{
    switch (event->type()) {
    // A drag lets its events through: the control under it still gets its click.
    case QEvent::MouseMove:
        if (m_ownMove == OwnMove::Drag &&
            !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            endOwnMove(); // the release went elsewhere
            return false;
        }
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() + m_moveOffset);
        return m_ownMove == OwnMove::Follow;
    case QEvent::MouseButtonRelease:
        if (m_ownMove == OwnMove::Drag) {
            endOwnMove();
            return false;
        }
        return true;
    case QEvent::MouseButtonPress:
        if (m_ownMove == OwnMove::Drag)
            return false;
        endOwnMove();
        return true;
    case QEvent::KeyPress: {
        if (m_ownMove != OwnMove::Follow)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QPoint step = key == Qt::Key_Left    ? QPoint(-KeyboardMoveStep, 0)
                            : key == Qt::Key_Right ? QPoint(KeyboardMoveStep, 0)
                            : key == Qt::Key_Up    ? QPoint(0, -KeyboardMoveStep)
                            : key == Qt::Key_Down  ? QPoint(0, KeyboardMoveStep)
                                                   : QPoint();
        if (!step.isNull()) {
            move(pos() + step);
            m_moveOffset += step;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            endOwnMove();
        }
        return true;
    }
    case QEvent::KeyRelease:
        return m_ownMove == OwnMove::Follow;
    default:
        return false;
    }
}

void TSkForm::AttachMoving(QWidget* widget)
{
    if (!widget || widget->property(MovingProperty).toBool())
        return;
    widget->setProperty(MovingProperty, true);
    widget->installEventFilter(this);
}

void TSkForm::DetachMoving(QWidget* widget)
{
    if (!widget || !widget->property(MovingProperty).toBool())
        return;
    widget->setProperty(MovingProperty, QVariant());
    widget->removeEventFilter(this);
}

void TSkForm::ToggleMaximized()
{
    if (m_onMaximize)
        m_onMaximize();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TSkForm::ToggleMinimized()
{
    if (isMinimized())
        showNormal();
    else
        showMinimized();
}

QString TSkForm::Const(const QString& name) const
{
    for (const QString& line : m_consts) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void TSkForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeOverWindowUnder();
    QWidget::setVisible(visible);
}

void TSkForm::placeOverWindowUnder()
{
    // A dialog stands over the middle of the window it was opened from. Placed before it is
    // shown, so that a window manager takes the place as the window's own and reports it back.
    QWidget* under = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (!m_dialog || !under || under == this || !under->isVisible())
        return;
    QPoint place = under->geometry().center() - rect().center();
    // Larger than the window under it, it still starts on the screen.
    if (const QScreen* screen = under->screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::max(room.left(), std::min(place.x(), room.right() - width() + 1)));
        place.setY(std::max(room.top(), std::min(place.y(), room.bottom() - height() + 1)));
    }
    move(place);
}

int TSkForm::ShowModal()
{
    m_modalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    QPointer<TSkForm> self(this);
    QEventLoop loop;
    connect(this, &TSkForm::closed, &loop, &QEventLoop::quit);
    m_inModal = true;
    show();
    loop.exec();
    if (!self)
        return 0;
    m_inModal = false;
    return m_modalResult;
}

void TSkForm::CloseModal(int result)
{
    m_modalResult = result;
    close();
}

void TSkForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    RHelpAction action;
    const int hit = m_hotKeys.Match(MakeShortCut(key, int(shift)), CurrentPage());
    if (hit >= 0 && m_onAction) {
        action.Command = m_hotKeys.CommandOf(hit);
        m_onAction(action);
    }
    const Qt::KeyboardModifiers mods =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrlAlt = mods == (Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Space && mods == Qt::AltModifier)
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
    if (key == Qt::Key_Escape && m_escClose)
        close();
    if (key == Qt::Key_Q && ctrlAlt) {
        // Restart: a new copy of ourselves, then leave the event loop with 0.
        ShellOpen(QCoreApplication::applicationFilePath(), QString(), QStringLiteral("open"));
        QCoreApplication::exit(0);
    }
    // The desktop's own application for the file; an editor from the environment only where
    // the desktop knows none (a terminal editor started from a launcher has no terminal).
    if (key == Qt::Key_E && ctrlAlt && ProgramDriveKind() != 1 && !m_structFile.isEmpty())
        ShellOpen(FullPath(m_structFile), QString(), QStringLiteral("open"));
}

void TSkForm::HelpClicked()
{
    if (!m_helpButtonOn)
        return;
    RHelpAction action;
    action.Command = m_helpAction;
    const QPoint at = QCursor::pos();
    action.X = at.x();
    action.Y = at.y();
    QCoreApplication::processEvents();
    if (m_onAction)
        m_onAction(action);
}

bool TSkForm::dragsWindow(const QObject* widget)
{
    return widget->property(MovingProperty).toBool();
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool ours = watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    if (m_ownMove != OwnMove::None && ours && ownMoveEvent(event))
        return true;
    if (type == QEvent::KeyPress && ours) {
        // A key travels up from the focused widget to its parents; handle it once.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combined = key->keyCombination();
        if (event != m_lastKey || key->timestamp() != m_lastKeyTime ||
            combined != m_lastKeyCombination) {
            m_lastKey = event;
            m_lastKeyTime = key->timestamp();
            m_lastKeyCombination = combined;
            FormKeyDown(key->key(), key->modifiers());
        }
        // Alt+Space belongs to the system menu, not to the control with the focus.
        if (combined == QKeyCombination(Qt::AltModifier, Qt::Key_Space))
            return true;
    } else if (type == QEvent::KeyRelease && ours) {
        // Only our own releases end a press: a hot key may open another window whose keys
        // come and go before our press has finished travelling up.
        m_lastKey = nullptr;
    } else if (type == QEvent::MouseButtonPress && watched != this && dragsWindow(watched)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton &&
            pressOnControl(static_cast<QWidget*>(watched), at)) {
            m_movePending = false;
        } else {
            m_pressGlobal = mouse->globalPosition().toPoint();
            m_pressKnown = true;
            FormMouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
        }
    } else if (m_movePending && ours && type == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            m_movePending = false;
        else if ((mouse->globalPosition().toPoint() - m_pressGlobal).manhattanLength() >=
                 QApplication::startDragDistance())
            startDragMove();
    } else if (m_movePending && ours && type == QEvent::MouseButtonRelease) {
        m_movePending = false;
    }
    return QWidget::eventFilter(watched, event);
}

bool TSkForm::event(QEvent* event)
{
    if (event->type() == QEvent::EnterWhatsThisMode && m_helpButtonOn) {
        HelpClicked();
        return true;
    }
    return QWidget::event(event);
}

void TSkForm::resizeEvent(QResizeEvent* event)
{
    // A picture of the old size would slide in over the new one.
    endEffect();
    // Parent panels take their share before anything moves.
    if (m_onBeforeResize)
        m_onBeforeResize();
    QWidget::resizeEvent(event);
    placePages();
    placeHelpButton();
    placeSizeGrip();
    if (m_onFormResize) {
        const QSize area = m_pages ? m_pages->size() : size();
        m_onFormResize(area.width(), area.height());
    }
}

void TSkForm::placePages()
{
    if (m_pages) {
        // Pages of a window that is not shown yet get no resize events: size and lay them out
        // now, so that what runs next sees the new sizes.
        m_pages->setGeometry(rect());
        for (int i = 0; i < m_pages->count(); ++i) {
            m_pages->widget(i)->setGeometry(m_pages->contentsRect());
            sk::layout::relayout(m_pages->widget(i));
        }
    }
}

std::optional<QRect> TSkForm::unscaledArea() const
{
    if (g_screenArea)
        return *g_screenArea;
    // The offscreen platform's screen stands for none: pictures of a screen are drawn at the
    // size it was made for.
    const QScreen* screen = this->screen();
    if (!screen || isOffscreen())
        return std::nullopt;
    return sk::scale::toUnscaled(screen->availableGeometry(), sk::scale::factor(screen));
}

std::optional<QRect> TSkForm::screenArea() const
{
    const std::optional<QRect> area = unscaledArea();
    if (!area)
        return std::nullopt;
    return sk::scale::toScaled(*area, sk::scale::factor(screen()));
}

void TSkForm::setScreenArea(std::optional<QRect> area)
{
    g_screenArea = area;
}

qreal TSkForm::Scale() const
{
    return sk::scale::factor(screen());
}

void TSkForm::FitInto(const QRect& area, bool grow)
{
    QScreen* screen = this->screen();
    const qreal now = sk::scale::factor(screen);
    // A frame of the window manager's around us is not known before the window is mapped.
    const QSize frame = frameGeometry().size() - size();
    // The window keeps its size in units at every scale; the window manager's frame keeps its
    // pixels.
    const QSize needed = size() + sk::scale::toUnscaled(QRect(QPoint(), frame), now).size();
    qreal fit = sk::scale::fitting(needed, area.size(), grow);
    if (fit != 1.0)
        fit = sk::scale::wholePixels(screen, fit, size());
    // A dialog that fits never makes the window under it grow off the screen.
    bool alone = true;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible() && qobject_cast<TSkForm*>(top) &&
            top->screen() == screen)
            alone = false;
    if (fit < now || alone || grow)
        sk::scale::setFactor(screen, fit);
    const QRect room = sk::scale::toScaled(area, sk::scale::factor(screen));
    if (!room.contains(frameGeometry()))
        move(room.center() - QRect(QPoint(), size() + frame).center());
}

void TSkForm::fitScreen()
{
    const std::optional<QRect> area = unscaledArea();
    if (!area || isMaximized() || isFullScreen())
        return;
    // Too large for the room the desktop gives: the whole window is drawn smaller.
    FitInto(*area, false);
}

void TSkForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitScreen();
    placeSizeGrip();
    if (!m_sizeable && !m_hideCaption)
        setFixedSize(size());
    if (!m_effect.isEmpty() && effectsWanted())
        startEffect();
}

QRect TSkForm::placeToKeep() const
{
    return isVisible() || !m_hiddenAt.isValid() ? geometry() : m_hiddenAt;
}

void TSkForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && !isMaximized() && !isMinimized())
        m_hiddenAt = geometry();
    endEffect();
    m_movePending = false;
    endOwnMove();
    QWidget::hideEvent(event);
}

QStringList TSkForm::effectKinds()
{
    return {QStringLiteral("fade"),         QStringLiteral("slide_left"),
            QStringLiteral("slide_right"),  QStringLiteral("slide_top"),
            QStringLiteral("slide_bottom"), QStringLiteral("zoom")};
}

bool TSkForm::setEffect(const QString& effect)
{
    const QString kind = effect.trimmed().toLower();
    const bool known = kind.isEmpty() || effectKinds().contains(kind);
    m_effect = known ? kind : QString();
    return known;
}

QString TSkForm::runningEffect() const
{
    const auto* run = static_cast<const TSkShowEffect*>(m_effectRun.data());
    return run ? run->kind() : QString();
}

bool TSkForm::effectsWanted()
{
    if (g_effectsWanted)
        return *g_effectsWanted;
    if (isOffscreen())
        return false;
    // Qt tells the desktop's animation setting only through the KDE theme; the other themes
    // leave the hint off whatever the user chose.
    return !qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                .contains(QLatin1String("KDE"), Qt::CaseInsensitive) ||
           QApplication::isEffectEnabled(Qt::UI_General);
}

void TSkForm::setEffectsWanted(std::optional<bool> wanted)
{
    g_effectsWanted = wanted;
}

void TSkForm::startEffect()
{
    endEffect();
    QColor background = m_pageColor.isValid() ? m_pageColor : palette().color(QPalette::Window);
    m_effectRun = new TSkShowEffect(this, m_effect, background);
}

void TSkForm::endEffect()
{
    delete m_effectRun.data();
}

void TSkForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void TSkForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && pressOnControl(this, at)) {
        m_movePending = false;
    } else {
        m_pressGlobal = event->globalPosition().toPoint();
        m_pressKnown = true;
        FormMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    }
    QWidget::mousePressEvent(event);
}

TfrmFORM::TfrmFORM(QWidget* owner) : TSkForm(owner)
{
    setGeometry(200, 109, 783, 540);
}

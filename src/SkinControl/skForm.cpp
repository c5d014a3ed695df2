#include "skForm.h"

#include "PathUtils.h"
#include "skFormFilter.h"
#include "skLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>

namespace {

const char* const MovingProperty = "_skMoving";

} // namespace

TSkForm::TSkForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    m_messageFont = font();
    m_systemMenu = new QMenu(this);
    // Key preview: the form sees every key of its window before the focused control.
    TSkFormFilter::ensureInstalled();
    resize(783, 540);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSkForm::~TSkForm() = default;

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
    if (isMaximized() || !m_moving || button != Qt::LeftButton)
        return;
    if (QWindow* window = windowHandle())
        window->startSystemMove();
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
    if (key == Qt::Key_Escape && m_escClose)
        close();
    if (key == Qt::Key_Q && ctrlAlt) {
        // Restart: a new copy of ourselves, then leave the event loop with 0.
        ShellOpen(QCoreApplication::applicationFilePath(), QString(), QStringLiteral("open"));
        QCoreApplication::exit(0);
    }
    if (key == Qt::Key_E && ctrlAlt && ProgramDriveKind() != 1 && !m_structFile.isEmpty())
        ShellOpen(FullPath(m_structFile), QString(), QStringLiteral("edit"));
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
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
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
    } else if (type == QEvent::KeyRelease && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == this) {
        // Only our own releases end a press: a hot key may open another window whose keys
        // come and go before our press has finished travelling up.
        m_lastKey = nullptr;
    } else if (type == QEvent::MouseButtonPress && watched != this && dragsWindow(watched)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        FormMouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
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
    // Parent panels take their share before anything moves.
    if (m_onBeforeResize)
        m_onBeforeResize();
    QWidget::resizeEvent(event);
    if (m_pages) {
        // Pages of a window that is not shown yet get no resize events: size and lay them out
        // now, so that what runs next sees the new sizes.
        m_pages->setGeometry(rect());
        for (int i = 0; i < m_pages->count(); ++i) {
            m_pages->widget(i)->setGeometry(m_pages->contentsRect());
            sk::layout::relayout(m_pages->widget(i));
        }
    }
    placeHelpButton();
    if (m_onFormResize)
        m_onFormResize(width(), height());
}

void TSkForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_sizeable && !m_hideCaption)
        setFixedSize(size());
    if (!m_effect.isEmpty()) {
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(500);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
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
    FormMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    QWidget::mousePressEvent(event);
}

TfrmFORM::TfrmFORM(QWidget* owner) : TSkForm(owner)
{
    setGeometry(200, 109, 783, 540);
}

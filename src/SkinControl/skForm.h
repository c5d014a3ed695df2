#pragma once

#include "skCommand.h"
#include "skHotKey.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;
class QStackedWidget;
class QToolButton;

// The window of every screen. A frameless top-level widget by default ("hide_caption");
// the screen builder fills it with pages and controls.
class TSkForm : public QWidget
{
    Q_OBJECT
public:
    using ActionHandler = std::function<void(RHelpAction&)>;

    explicit TSkForm(QWidget* owner = nullptr);
    ~TSkForm() override;

    // Show effect; empty = none. A kind not among effectKinds() gives none and false.
    QString effect() const { return m_effect; }
    bool setEffect(const QString& effect);
    static QStringList effectKinds();
    // The effect playing now; empty when none.
    QString runningEffect() const;
    // Effects play only where somebody watches: not on the offscreen platform (a picture of a
    // screen must never catch one half done), not where the desktop turned animations off.
    // Tests decide for themselves; std::nullopt gives the decision back.
    static bool effectsWanted();
    static void setEffectsWanted(std::optional<bool> wanted);
    // The area a window is fitted into when it shows, in the window's units at the present
    // scale: the screen's available area; none on the offscreen platform. Tests set one (in
    // the units at scale 1); std::nullopt gives the screen's back.
    std::optional<QRect> screenArea() const;
    static void setScreenArea(std::optional<QRect> area);
    // The scale the window is drawn at (sk::scale); 1 = as made.
    qreal Scale() const;
    // Where the window stands, or stood when it was last hidden: a window manager may forget
    // the place of a window it no longer shows.
    QRect placeToKeep() const;
    // A dialog is placed over the window under it as it is about to show.
    void setVisible(bool visible) override;
    // Scales the screen so that the window, frame included, fits `area` (in the units at scale
    // 1) as a whole with its proportions kept, and moves it inside. Never above 1 unless
    // `grow`: a window too large for its screen shrinks; one filling the screen grows.
    void FitInto(const QRect& area, bool grow);
    bool escClose() const { return m_escClose; }
    void setEscClose(bool escClose) { m_escClose = escClose; }
    // Dragged by any point of the client area.
    bool isMoving() const { return m_moving; }
    void setMoving(bool moving) { m_moving = moving; }
    QString structFile() const { return m_structFile; }
    void setStructFile(const QString& file) { m_structFile = file; }
    QString startAction() const { return m_startAction; }
    void setStartAction(const QString& action) { m_startAction = action; }
    bool hasHelpButton() const { return m_helpButtonOn; }
    QString helpAction() const { return m_helpAction; }
    void setHelpAction(const QString& action) { m_helpAction = action; }
    // Hot keys, help button.
    void setOnAction(ActionHandler handler) { m_onAction = std::move(handler); }
    // After every size change.
    void setOnFormResize(std::function<void(int, int)> handler)
    {
        m_onFormResize = std::move(handler);
    }
    // Before switching normal / maximised.
    void setOnMaximize(std::function<void()> handler) { m_onMaximize = std::move(handler); }
    // Before the size handling.
    void setOnBeforeResize(std::function<void()> handler) { m_onBeforeResize = std::move(handler); }
    // name=value lines of the "const" file.
    QStringList consts() const { return m_consts; }
    void setConsts(const QStringList& consts) { m_consts = consts; }
    // The form's own system menu: move, minimise, close. Made when first asked for: a menu
    // made with the form would be styled again by every sheet the form gets.
    QMenu* systemMenu();
    // A "menu_system" menu; none means the system menu.
    QMenu* activeSystemMenu() const { return m_activeSystemMenu; }
    void setActiveSystemMenu(QMenu* menu) { m_activeSystemMenu = menu; }
    QFont messageFont() const { return m_messageFont; }
    void setMessageFont(const QFont& font) { m_messageFont = font; }
    QColor messageFontColor() const { return m_messageFontColor; }
    void setMessageFontColor(const QColor& color) { m_messageFontColor = color; }
    // "name;name;..." of the buttons shown maximised and shown normal.
    QString maxStateButtons() const { return m_maxStateButtons; }
    QString normalStateButtons() const { return m_normalStateButtons; }
    void addStateButtons(const QString& maxName, const QString& normalName);
    // Created by the builder.
    QStackedWidget* pages() const { return m_pages; }
    void setPages(QStackedWidget* pages) { m_pages = pages; }
    const TSkHotKey& hotKeys() const { return m_hotKeys; }
    // Invalid = none.
    QColor pageColor() const { return m_pageColor; }
    void setPageColor(const QColor& color) { m_pageColor = color; }
    int modalResult() const { return m_modalResult; }

    void SetSizeable(bool value);
    void SetDialog(bool value);
    void SetHelpButton(bool value);
    void SetHideCaption(bool value); // frameless or with the window's frame
    void AddHotKey(const QString& text);
    // Left button, window not maximised, moving set: the window follows the mouse once it has
    // moved past the drag distance with the button held.
    virtual void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The active system menu at a global point (a right click on the header, Alt+Space).
    void ShowSystemMenu(const QPoint& globalPos);
    // The window follows the pointer, or the arrow keys, until a click, Enter or Esc.
    void StartKeyboardMove();
    bool InOwnMove() const { return m_ownMove != OwnMove::None; }
    // Presses on the widget go to FormMouseDown (for "moving" controls).
    void AttachMoving(QWidget* widget);
    void DetachMoving(QWidget* widget);

    int CurrentPage() const; // -1 without pages
    bool IsMaximized() const { return isMaximized(); }
    void ToggleMaximized();
    void ToggleMinimized();
    // The value of "name=value" in the constants; empty when absent.
    QString Const(const QString& name) const;

    // Shows the form and runs a local event loop until it closes; returns the modal result.
    int ShowModal();
    // Closes the form with a result (a modal loop returns it).
    void CloseModal(int result);
    bool InModal() const { return m_inModal; }

    bool Sizeable() const { return m_sizeable; }
    bool HideCaption() const { return m_hideCaption; }
    QToolButton* HelpButtonWidget() const { return m_helpButton; }

    // The key-down handling of the form (hot keys, Esc, Ctrl+Alt+Q, Ctrl+Alt+E); the form sees
    // every key of its window before the focused control, and does not consume it.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // What the caption help button does.
    void HelpClicked();
    // The widget drags its window (AttachMoving).
    static bool dragsWindow(const QObject* widget);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TSkFormFilter;
    enum class OwnMove
    {
        None,
        Drag,   // while the left button is held
        Follow, // from the system menu, until a click or a key ends it
    };
    void placeHelpButton();
    void placeSizeGrip();
    void fitScreen();
    std::optional<QRect> unscaledArea() const;
    void placePages();
    bool ownMoveEvent(QEvent* event);
    void startDragMove();
    static bool pressOnControl(const QWidget* watched, const QPoint& at);
    void endOwnMove();
    void startEffect();
    void endEffect();

    QString m_effect;
    bool m_escClose = false;
    bool m_moving = false;
    QString m_structFile;
    QString m_startAction;
    bool m_helpButtonOn = false;
    QString m_helpAction;
    ActionHandler m_onAction;
    std::function<void(int, int)> m_onFormResize;
    std::function<void()> m_onMaximize;
    std::function<void()> m_onBeforeResize;
    QStringList m_consts;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_activeSystemMenu = nullptr;
    QFont m_messageFont;
    QColor m_messageFontColor;
    QString m_maxStateButtons;
    QString m_normalStateButtons;
    QStackedWidget* m_pages = nullptr;
    TSkHotKey m_hotKeys;
    QColor m_pageColor;
    int m_modalResult = 0;

    bool m_sizeable = true;
    bool m_hideCaption = true;
    bool m_inModal = false;
    QToolButton* m_helpButton = nullptr;
    QWidget* m_sizeGrip = nullptr;
    bool m_dialog = false;
    QRect m_hiddenAt; // the geometry the window had when it was last hidden
    void placeOverWindowUnder();
    OwnMove m_ownMove = OwnMove::None;
    QPoint m_moveOffset;        // window position minus the pointer's
    QPoint m_pressGlobal;       // of the press FormMouseDown handles
    bool m_pressKnown = false;  // m_pressGlobal was set for the press being handled
    bool m_movePending = false; // pressed to move; waiting for the pointer to go
    QPointer<QObject> m_effectRun;
    const QEvent* m_lastKey = nullptr;
    quint64 m_lastKeyTime = 0;
    QKeyCombination m_lastKeyCombination;
};

// The generic dialog window built from a structure file (message box, "form_show").
class TfrmFORM : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmFORM(QWidget* owner = nullptr);
};

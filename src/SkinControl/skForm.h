#pragma once

#include "skCommand.h"
#include "skHotKey.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMenu;
class QStackedWidget;
class QToolButton;

// The window of every screen. A frameless top-level widget by default ("hide_caption");
// the screen builder fills it with pages and controls.
class TSkForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSkForm(QWidget* owner = nullptr);
    ~TSkForm() override;

    QString Effect; // show effect; empty = none
    bool EscClose = false;
    bool Moving = false; // dragged by any point of the client area
    QString StructFile;
    QString StartAction;
    bool HelpButton = false;
    std::function<void(RHelpAction&)> OnAction; // hot keys, help button
    std::function<void(int, int)> OnFormResize; // after every size change
    std::function<void()> OnMaximize;           // before switching normal / maximised
    std::function<void()> OnBeforeResize;       // before the size handling
    QStringList Consts;                         // name=value lines of the "const" file
    QMenu* SystemMenu = nullptr;
    QMenu* ActiveSystemMenu = nullptr; // a "menu_system" menu, else SystemMenu
    QFont MessageFont;
    QColor MessageFontColor;
    QString MaxStateButtons; // "name;name;..."
    QString NormalStateButtons;
    QStackedWidget* Pages = nullptr; // created by the builder
    TSkHotKey HotKeys;
    QColor PageColor; // invalid = none
    QString HelpAction;
    int ModalResult = 0;

    void SetSizeable(bool value);
    void SetDialog(bool value);
    void SetHelpButton(bool value);
    void SetHideCaption(bool value); // frameless or with the window's frame
    void AddHotKey(const QString& text);
    // Left button, window not maximised, Moving set: the window follows the mouse.
    virtual void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Presses on the widget go to FormMouseDown (for "moving" controls).
    void AttachMoving(QWidget* widget);

    int CurrentPage() const; // -1 without pages
    bool IsMaximized() const { return isMaximized(); }
    void ToggleMaximized();
    void ToggleMinimized();
    // The value of "name=value" in Consts; empty when absent.
    QString Const(const QString& name) const;

    // Shows the form and runs a local event loop until it closes; returns ModalResult.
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

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeHelpButton();

    bool m_sizeable = true;
    bool m_hideCaption = true;
    bool m_inModal = false;
    QToolButton* m_helpButton = nullptr;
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

#pragma once

#include "THtmlEx.h"
#include "skCommand.h"
#include "skHistory.h"
#include "skTypeName.h"

#include <QPointer>
#include <functional>

class TSkForm;
class TSkLabel;
class TSkStract;

// The "html" object of a screen: the viewer with history, links that raise commands or open
// pictures, a tree and a title label that follow the page, and scrolling by dragging.
class TSkHtml : public THtmlEx, public TSkHistorySource
{
    Q_OBJECT
    Q_INTERFACES(TSkHistorySource)

public:
    explicit TSkHtml(QWidget* owner = nullptr);
    ~TSkHtml() override;

    QString ActionPrefix;
    std::function<void(RHelpAction&)> OnAction;
    bool MoveCursor = false;
    bool Dragging = false;
    int DragStartX = 0;
    int DragStartY = 0;
    bool OpenPictures = true;
    QPointer<QWidget> LinkTreeEx; // a tree implementing TSkTreeLink
    QPointer<QWidget> LinkTree;
    QPointer<TSkLabel> TitleLabel;
    // Set by "move": presses on the page move this form's window instead of scrolling.
    QPointer<TSkForm> MoveForm;

    void SetMoveCursor(bool value);
    void SyncTree(const QString& fileName);
    QString ShowPicture(const QString& base, const QString& picture);
    void HotSpotClick(const QString& link, bool& handled);
    void HistoryChanged();

    // The viewer's pages for the history menus.
    int historyCount() const override;
    int historyCurrent() const override;
    QString historyCaption(int index) const override;
    QString historyFile(int index) const override;
    bool historyAlive(int) const override { return true; }
    bool historySelected(int index) const override { return index == historyCurrent(); }

    void DragMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void DragMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void DragMouseMove(Qt::KeyboardModifiers shift, const QPoint& pos);

private:
    void raise(const QString& command);
};

SK_OBJECT_TYPE(TSkHtml, "html")

// The panel of that name among the screen's "html" objects; a miss is reported by the builder.
TSkHtml* GetHtml(TSkStract& stract, const QString& name);

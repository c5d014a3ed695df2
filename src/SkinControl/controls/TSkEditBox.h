#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QLineEdit>
#include <QPointer>

// A one-line edit that can take digits only and then be the lower bound of another
// digits-only box ("min_link"). Its action is raised on the release of Enter.
class TSkEditBox : public QLineEdit, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkEditBox(QWidget* parent = nullptr);

    // Kept only when box takes digits only at this moment.
    void SetMinLink(TSkEditBox* box);
    // 0 when the text is empty, no integer, or the box takes any text.
    int GetNumber() const;
    void SetNumber(int n);
    void SetMinimum(int n);
    void PassMinimum();

    QPointer<TSkEditBox> MinLink;
    int Minimum = 0;
    bool OnlyNumber = false;

Q_SIGNALS:
    // After the box's own handling of the release.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

SK_OBJECT_TYPE(TSkEditBox, "edit_box")

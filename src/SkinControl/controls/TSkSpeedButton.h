#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QToolButton>

class QMenu;

// A speed button: caption and glyph, a down state, buttons of one group releasing each other,
// hints for the down and the up state, and an optional drop-down menu.
class TSkSpeedButton : public QToolButton, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkSpeedButton(QWidget* parent = nullptr);

    void ShowOrHide();
    // Through the archive; throws TError when the file is no picture.
    void LoadGlyph(const QString& name);
    void ToggleDown();
    void UpdateHint();
    // Presses or releases the button; DownState takes what the button then shows (the down
    // button of a group cannot be released, a group mate must be pressed instead).
    void SetDown(bool value);
    void SetGroup(int group);
    int Group() const { return m_group; }
    void SetCaption(const QString& text);
    void SetTransparent(bool value);
    void SetDropMenu(QMenu* menu);

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

    bool DownState = false;
    QString HintDown;
    QString HintUp;

protected:
    void nextCheckState() override;

private:
    void updateButtonStyle();

    int m_group = 0;
};

SK_OBJECT_TYPE(TSkSpeedButton, "sp_button")

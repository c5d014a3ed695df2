#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QLabel>

// A label that can shorten its caption to its width with "...", look like a link, and raise
// an action on a click.
class TSkLabel : public QLabel, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    void SetCutLength(bool value);
    void SetUrl(bool value);
    void SetAutoSize(bool value);
    void ApplyCut();

    QString FullCaption;
    bool CutLength = false;
    bool AutoSize = false;

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showText(const QString& text);
    int textWidth(const QString& text) const;

    bool m_pressed = false;
};

SK_OBJECT_TYPE(TSkLabel, "label")

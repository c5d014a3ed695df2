#pragma once

#include "uGame4Model.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QTimer;

// The game field of exercise 4: falling examples drawn from the field's model, moved by its
// own clock of 100 ms.
class TGamePole : public QWidget
{
    Q_OBJECT
public:
    explicit TGamePole(QWidget* owner = nullptr);
    ~TGamePole() override;

    std::function<void(QString& text, int& value)> OnNewExample;
    std::function<void(int count)> OnMissed;
    std::function<void(int count)> OnSolved;
    TGamePoleModel Model; // Items, LastColumn, Solved, Missed, Period, Elapsed
    QTimer* Clock = nullptr;
    QPixmap Buffer;
    QFont ItemFont;

    void SetLevel(int level);
    void Reset();
    void Start();
    // Throws TError when text is no whole number; nothing changes then.
    void SubmitAnswer(const QString& text);
    void Tick();
    void SetClockEnabled(bool on);
    bool ClockEnabled() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void resizeBuffer();

    bool m_textMeasured = false;
};

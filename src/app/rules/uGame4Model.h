#pragma once

#include "uListRect.h"

#include <functional>

// The falling field of exercise 4: examples appear at the top in one of six columns, fall
// 3 pixels per tick and are missed when they reach the bottom, unless their answer is typed.
class TGamePoleModel
{
public:
    static constexpr int Interval = 100; // milliseconds per tick
    static constexpr int Columns = 6;

    // Oldest first: Rect.Left and Rect.Top the text position, Value the answer, Text the example.
    TListArea Items;
    int LastColumn = -1;
    int Solved = 0;
    int Missed = 0;
    int Period = 5000;
    int Elapsed = 0;

    std::function<void(QString& text, int& value)> OnNewExample;
    std::function<void(int count)> OnMissed;
    std::function<void(int count)> OnSolved;
    // The field's picture must be drawn again.
    std::function<void()> OnRepaint;

    TGamePoleModel() { SetLevel(1); }

    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    void SetLevel(int level);
    void Reset();
    void Start();
    // Throws TError when text is not a whole number; nothing changes then.
    void SubmitAnswer(const QString& text);
    void Tick();

    bool clockEnabled() const { return m_clock; }
    void setClockEnabled(bool on) { m_clock = on; }

private:
    void repaint();

    int m_width = 500;
    int m_height = 400;
    bool m_clock = false;
};

// Makes one example: a drawn operation and numbers below 50 whose answer is whole, 1 to 49.
void MakeExample(QString& text, int& value);

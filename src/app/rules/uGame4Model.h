#pragma once

#include "RulesCommon.h"
#include "uListRect.h"
#include "uRecords.h"

#include <functional>

// The falling field of exercise 4: examples appear at the top in one of six columns, fall a few
// pixels per tick (more at a higher level) and are missed when their text reaches the bottom
// edge, unless their answer is typed.
class TGamePoleModel
{
public:
    static constexpr int Interval = 100; // milliseconds per tick
    static constexpr int Columns = 6;
    // The speeds a game is played at, its levels.
    static constexpr int MinSpeed = 1;
    static constexpr int MaxSpeed = 5;

    // Oldest first: Rect.Left and Rect.Top the text position, Value the answer, Text the example.
    TListArea Items;
    int LastColumn = -1;
    int Solved = 0;
    int Missed = 0;
    int Period = 5000;
    int Step = 3; // pixels per tick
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
    // Pixels from an example's top to the bottom of its text, as the field's font draws it.
    void setTextHeight(int pixels) { m_textHeight = pixels; }
    int textHeight() const { return m_textHeight; }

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
    int m_textHeight = 20;
    bool m_clock = false;
    QString m_lastText; // the example made last in this game
    static constexpr int MaxRedraws = 100;
};

// Makes one example: a drawn operation and numbers below 50 whose answer is whole, 1 to 49, and
// that asks for a calculation: no factor or divisor 1, no quotient 1, no 0 added or subtracted.
void MakeExample(QString& text, int& value);

// The record of exercise 4: the most examples solved in one game at one speed. Changing the
// speed in the middle of a game starts a new count for the new speed.
class TGame4Record
{
public:
    TGame4Record();

    // A new game, or a new speed in the same game with solved examples already counted.
    void start(int level, int solved = 0);
    // The game's solved count grew; true when that makes a new record.
    bool solved(int count);
    int level() const { return m_level; }
    // "record" with the level's best count, or "no_record".
    TConstText text() const;
    // Where the records are kept: a player's file, or the settings for null.
    void setStore(ISettings* store) { m_records.setStore(store); }

private:
    TRecords m_records;
    int m_level = 1;
    int m_startSolved = 0;
};

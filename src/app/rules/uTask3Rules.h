#pragma once

#include "RulesCommon.h"
#include "uRecords.h"

#include <QStringList>
#include <array>
#include <functional>

// Every distinct arrangement of the characters of text is appended to list.
void Permutations(const QString& text, QStringList& list);
// Every text of length signs, each one of signs, appended unless list holds it: for "+-*/"
// and 3 all 64 triples, the first sign changing slowest.
void SignPatterns(const QString& signs, int length, QStringList& list);
// A game's clock: minutes and seconds ("00:12", "61:05" never: past an hour "1:01:05").
QString ClockText(int seconds);

// Exercise 3: find every number from 1 to 100 that the given digits make, each digit used once
// in any order with any one of + - * / between each pair of neighbours, against the clock. The
// values are exact: a quotient that is no whole number is a fraction, never a rounded value.
class TTask3Rules
{
public:
    static constexpr int MinLevel = 2;
    static constexpr int MaxLevel = 4;
    static constexpr int CellCount = 100;
    // Kept with each record: the rule of every sign between every pair of neighbours.
    static constexpr int EveryPatternRule = 1;
    // Cell state of a number in the table; any other value is plain.
    enum
    {
        FoundCell = 1,
        WrongCell = 2,
        MissedCell = 3 // could be made but was not found, shown when the game is over
    };

    TTask3Rules();

    int Level() const { return m_level; } // N, the count of digits
    int Found() const { return m_found; }
    int Errors() const { return m_errors; }
    int Seconds() const { return m_seconds; }
    const QStringList& Digits() const { return m_digits; }
    const QStringList& FoundList() const { return m_foundList; }
    const QStringList& Answers() const { return m_answers; } // sorted as text, no repeats

    // Told once every answer has been found: the screen congratulates the child.
    void setOnAllFound(std::function<void()> told) { m_onAllFound = std::move(told); }

    void setLevel(int position);
    // A game of these digits rather than drawn ones: the level is their count. Its answers are
    // computed by ComputeAnswers.
    void setDigits(const QStringList& digits)
    {
        m_digits = digits;
        m_level = int(digits.size());
    }
    // The game's clock stands at that many seconds (a game left open and come back to).
    void setSeconds(int seconds) { m_seconds = seconds; }
    void NewGame();
    // Answers of the current Digits (single digits, at most eight of them).
    void ComputeAnswers();
    // A click on the cell of number; state is the cell's state, changed as the click decides.
    void CellClick(int number, int& state);
    // The same for a click the table reports without a state of its own.
    void CellClick(int number);
    void NeedHelp();
    // The child gives up the game: every answer not found becomes a missed cell.
    void EndGame();
    void UpdateCounters();
    void TimerTimer();
    void LevelChanged(int position);

    int cellState(int number) const;
    bool timerEnabled() const { return m_timer; }
    void setTimerEnabled(bool on) { m_timer = on; }
    bool helpEnabled() const { return m_helpEnabled; }
    bool finished() const { return m_answers.size() == m_found; }
    // Finished or given up: the table takes no more clicks.
    bool over() const { return finished() || m_ended; }
    bool ended() const { return m_ended; }
    // The last finished game beat a record that stood before it; the first record is no new one.
    bool newRecord() const { return m_newRecord; }
    // One expression of the digits that makes number, in school signs; empty for no answer.
    // Where one exists it is one whose every step is a whole number >= 0.
    QString madeBy(int number) const;

    QString digitsText() const;        // "lb_numb"
    TConstText foundText() const;      // "lb_answer"
    TConstText errorsText() const;     // "lb_error"
    TConstText allAnswersText() const; // "lb_answer_all"
    TConstText clockText() const;      // "lb_time"
    TConstText recordText() const;     // the level's best time
    // How a missed number is made, for the cell the child points at; no name for other cells.
    TConstText missedText(int number) const;
    const TConstText& message() const { return m_message; }
    // Where the records are kept: a player's file, or the settings for null.
    void setRecordStore(ISettings* store) { m_records.setStore(store); }

private:
    int m_level = MinLevel;
    int m_found = 0;
    int m_errors = 0;
    int m_seconds = 0;
    QStringList m_digits;
    QStringList m_foundList;
    QStringList m_answers;
    std::function<void()> m_onAllFound;
    // Index n is the cell of number n; new cells start at -1, a reset sets 0.
    std::array<int, CellCount + 1> m_cells;
    bool m_timer = false;
    bool m_helpEnabled = true;
    bool m_helpUsed = false; // a game finished with help sets no record
    bool m_ended = false;
    bool m_newRecord = false;
    bool m_finishTold = false; // the end of a game is told once
    TConstText m_message;
    // The expression shown for each number, its digits and signs packed 4 bits each, and how
    // good an example it is: the first plain one, else the first at all.
    enum : quint8
    {
        PlainMade,
        Made,
        NotMade
    };
    std::array<quint64, CellCount + 1> m_made{};
    std::array<quint8, CellCount + 1> m_madeRank{};
    int m_madeCount = 0; // digits in each expression of m_made
    // All found without help: the shortest time wins, then the fewer errors.
    TRecords m_records;
};

#pragma once

#include "RulesCommon.h"

#include <array>

// Exercise 2: the child puts round brackets into a row of numbers and signs by clicking the
// numbers, so that the row gives the target. The row reads from number N down to number 1;
// sign K stands between number K and number K - 1. Arrays are indexed by K.
class TTask2Rules
{
public:
    static constexpr int MinLevel = 3;
    static constexpr int MaxLevel = 6;
    // Bracket state of a number.
    enum
    {
        NoBracket = 0,
        Opening = 1,
        Closing = 2
    };

    int Level = MinLevel; // N, the count of numbers
    int BracketCount = 0;
    long double Target = 0;
    std::array<int, 7> Numbers{};
    std::array<int, 7> UserBrackets{};
    std::array<int, 7> SolutionBrackets{};
    std::array<int, 7> Signs{};

    void setLevel(int position);
    // Fills Numbers, SolutionBrackets, Signs and BracketCount and returns the target. Every step
    // of the solution, in the school's order, gives a whole number of at least 0; the target lies
    // in the level's range (the nearest a level can reach when it cannot reach its range); the
    // row without brackets gives another value, and so does the row without any one pair.
    long double GenerateProblem();
    void setRanges(const TTargetRanges& ranges) { m_ranges = ranges; }
    const TTargetRanges& ranges() const { return m_ranges; }
    // The solution's value when each of its steps is whole and at least 0.
    bool SolutionValue(std::int64_t& value) const;
    // Every pair of the solution changes the value: without it the row gives another one.
    bool PairsNeeded(std::int64_t target) const;
    // Rows drawn for one problem before the nearest one to the range is taken.
    static constexpr int MaxTries = 5000;
    void NewGame();
    // Shows the current problem with no bracket of the child's: the second half of NewGame.
    void ShowProblem();
    // The click on number K cycles it: none, "( " before it, " )" after it.
    void ToggleBracket(int k);
    // Corrects the first number, read from the left, whose bracket differs from the solution.
    void NeedHelp();
    void RunTest();
    void LevelChanged(int position);

    // Number K with the solution's bracket attached without a blank.
    QString TermText(int k) const;
    // The first K from N down to 1 whose bracket differs from the solution; 0 if none.
    int FirstMismatch() const;
    // The row in reading order as the labels show it.
    QString Expression() const;
    // What the row gives with the child's brackets as they stand, for the line under the row:
    // "value_now" with the value, "value_zero" or "value_pairs" when it gives nothing.
    TConstText currentValue() const;

    QString targetText() const;         // "lb_rez"
    QString numberText(int k) const;    // "lb_num%d", with the child's bracket
    QString signLabelText(int k) const; // "lb_com%d"
    bool isUsed(int k) const { return k >= 1 && k <= Level; }
    bool helpEnabled() const { return m_helpEnabled; }
    const TConstText& message() const { return m_message; }
    // The values the verdict's text is filled with: the child's value, then the target.
    const QStringList& messageArgs() const { return m_args; }

    void setInfo(bool info, TLogWriter writer = {});

private:
    TTargetRanges m_ranges;
    std::array<QString, 7> m_numberTexts;
    bool m_helpEnabled = true;
    // The row's value without any bracket, with a failure as the code of Evaluate.
    enum class TValue
    {
        Number,
        DivByZero,
        Unpaired,
        Unordered
    };
    TValue value(const QString& text, TRational& result) const;
    void answerChanged();
    // The numbers and signs with the given brackets attached without blanks.
    QString row(const std::array<int, 7>& brackets) const;
    // A problem for a random source that never gives one: (2+3)*4 and then ones.
    void setFallback();

    TConstText m_message;
    QStringList m_args;
    bool m_info = false;
    TLogWriter m_log;
};

#pragma once

#include "RulesCommon.h"

#include <QStringList>
#include <array>

// The program's sign of one the school writes: "·" and "×" are "*", ":" and "÷" are "/", "−" is
// "-"; any other text comes back as it is.
QString ProgramSign(const QString& sign);

// Exercise 1: the child types a sign between neighbouring numbers so that the row gives the
// target. The row reads from number N down to number 1; sign K stands between number K and
// number K - 1. Arrays are indexed by K, so index 0 (and 1 for signs) is unused.
class TTask1Rules
{
public:
    static constexpr int MinLevel = 2;
    static constexpr int MaxLevel = 6;
    // The sign boxes' texts, indexed by K = 2 .. 6.
    using TSignBoxes = std::array<QString, 7>;

    int Level = MinLevel; // N, the count of numbers
    int HelpIndex = MinLevel + 1;
    long double Target = 0;
    std::array<int, 7> Numbers{};
    std::array<int, 7> Signs{};

    // Clamped into MinLevel .. MaxLevel.
    void setLevel(int position);
    // Fills Numbers and Signs and returns the target: every step of the solution, in the
    // school's order, gives a whole number of at least 0, and the target lies in the level's
    // range (the nearest a level can reach when it cannot reach its range).
    long double GenerateProblem();
    // The target ranges of the levels, from the exercise's constants.
    void setRanges(const TTargetRanges& ranges) { m_ranges = ranges; }
    const TTargetRanges& ranges() const { return m_ranges; }
    // The value of the solution's row when each of its steps is whole and at least 0.
    bool SolutionValue(std::int64_t& value) const;
    // A new problem; the screen then empties the sign boxes.
    void NewGame();
    // Checks the boxes; the verdict goes to message(). A box may hold the program's sign or
    // the one the school writes ("·", ":", "−").
    void RunTest(const TSignBoxes& boxes);
    // The child changed a box: the verdict no longer stands.
    void AnswerChanged();
    // Reveals the next sign of the solution; returns its box (0 when nothing is left).
    int NeedHelp();
    void LevelChanged(int position);

    // The expression in reading order: numbers joined by the given signs.
    QString Expression(const std::array<QString, 7>& signs) const;
    QString targetText() const;      // "lb_rez"
    QString numberText(int k) const; // "lb_num%d"
    bool isUsed(int k) const { return k >= 1 && k <= Level; }
    QString solutionSign(int k) const;
    // The box the child should look at after the last test, read from the left: the first
    // empty or invalid one, else the first whose sign differs from the solution; 0 if none.
    int boxToMend() const { return m_boxToMend; }
    // Only the input reminder marks a box.
    int invalidBox() const { return m_invalidBox; }
    // The values the verdict's text is filled with: the child's value, then the target.
    const QStringList& messageArgs() const { return m_args; }
    bool helpEnabled() const { return m_helpEnabled; }
    const TConstText& message() const { return m_message; }

    // With info set, every tested expression goes to the log.
    void setInfo(bool info, TLogWriter writer = {});

    // Rows drawn for one problem before the nearest one to the range is taken.
    static constexpr int MaxTries = 5000;

private:
    TTargetRanges m_ranges;
    bool m_helpEnabled = true;
    TConstText m_message;
    QStringList m_args;
    int m_boxToMend = 0;
    int m_invalidBox = 0;
    bool m_info = false;
    TLogWriter m_log;
};

#include "uTask3Rules.h"

#include "Platform.h"
#include "TimeUtils.h"
#include "uPostfix.h"

#include <algorithm>
#include <cmath>

void Permutations(const QString& text, QStringList& list)
{
    const qsizetype start = list.size();
    for (qsizetype j = 0; j < text.size(); ++j) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            QString moved = text;
            const QChar c = moved.at(j);
            moved.remove(j, 1);
            moved.insert(k, c);
            if (!list.contains(moved))
                list.append(moved);
        }
    }
    // Every arrangement is one move away from another, so moving from each new one reaches all.
    const qsizetype end = list.size();
    for (qsizetype i = start; i < end; ++i)
        Permutations(QString(list.at(i)), list);
}

void SignPatterns(const QString& signs, int length, QStringList& list)
{
    QStringList orders;
    Permutations(signs, orders);
    for (const QString& order : std::as_const(orders)) {
        const QString cut = order.left(length);
        if (!list.contains(cut))
            list.append(cut);
    }
    for (const QChar sign : signs) {
        const QString run(std::max(length, 0), sign);
        if (!list.contains(run))
            list.append(run);
    }
}

TTask3Rules::TTask3Rules()
{
    m_cells.fill(-1);
}

void TTask3Rules::setLevel(int position)
{
    Level = std::clamp(position, MinLevel, MaxLevel);
}

void TTask3Rules::NewGame()
{
    Seconds = 0;
    Found = 0;
    Errors = 0;
    Digits.clear();
    m_cells.fill(0);
    SeedFromClock();
    IRandom& random = platform::random();
    while (Digits.size() < Level) {
        const QString digit = QString::number(std::max(1, random.bounded(10)));
        if (Digits.isEmpty() || Digits.last() != digit)
            Digits.append(digit);
    }
    ComputeAnswers();
    UpdateCounters();
    m_message = {QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")};
    m_helpEnabled = true;
    m_timer = true;
}

void TTask3Rules::ComputeAnswers()
{
    Answers.clear();
    FoundList.clear();
    const int signCount = int(Digits.size()) - 1;
    QStringList orders;
    Permutations(Digits.join(QString()), orders);
    QStringList patterns;
    SignPatterns(QStringLiteral("+-*/"), signCount, patterns);
    QString text;
    for (const QString& order : std::as_const(orders)) {
        for (const QString& pattern : std::as_const(patterns)) {
            text.clear();
            for (qsizetype j = 0; j < order.size(); ++j) {
                text += order.at(j);
                if (j < pattern.size())
                    text += pattern.at(j);
            }
            bool divByZero = false;
            int errorCode = 0;
            const long double v = Evaluate(text, divByZero, errorCode);
            if (v > 0 && v < 101 && v == std::ceil(v))
                Answers.append(QString::number(int(v)));
        }
    }
    Answers.sort(Qt::CaseSensitive);
    Answers.removeDuplicates();
}

int TTask3Rules::cellState(int number) const
{
    return number >= 0 && number <= CellCount ? m_cells[size_t(number)] : -1;
}

void TTask3Rules::CellClick(int number, int& state)
{
    if (finished() || number < 1 || number > CellCount)
        return;
    const QString text = QString::number(number);
    if (!Answers.contains(text)) {
        state = WrongCell;
        ++Errors;
    } else {
        state = FoundCell;
        if (!FoundList.contains(text)) {
            FoundList.append(text);
            ++Found;
        }
    }
    m_cells[size_t(number)] = state;
    UpdateCounters();
}

void TTask3Rules::CellClick(int number)
{
    int state = cellState(number);
    CellClick(number, state);
}

void TTask3Rules::NeedHelp()
{
    for (const QString& answer : std::as_const(Answers)) {
        const int number = answer.toInt();
        if (cellState(number) != FoundCell) {
            m_cells[size_t(number)] = FoundCell;
            FoundList.append(answer);
            ++Found;
            break;
        }
    }
    UpdateCounters();
}

void TTask3Rules::UpdateCounters()
{
    if (!finished())
        return;
    m_timer = false;
    m_helpEnabled = false;
    if (OnAllFound)
        OnAllFound();
}

void TTask3Rules::TimerTimer()
{
    ++Seconds;
}

void TTask3Rules::LevelChanged(int position)
{
    setLevel(position);
    NewGame();
}

QString TTask3Rules::digitsText() const
{
    QString text;
    for (const QString& digit : Digits)
        text += digit + QStringLiteral("  ");
    return text;
}

TConstText TTask3Rules::foundText() const
{
    return {QStringLiteral("answer_good"), QString::number(Found), {}};
}

TConstText TTask3Rules::errorsText() const
{
    return {QStringLiteral("answer_eroor"), QString::number(Errors), {}};
}

TConstText TTask3Rules::allAnswersText() const
{
    return {QStringLiteral("all_answer_good"), QString::number(Answers.size()), {}};
}

TConstText TTask3Rules::clockText() const
{
    return {QStringLiteral("time"), SecondsToText(Seconds), {}};
}

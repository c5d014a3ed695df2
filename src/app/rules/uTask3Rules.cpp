#include "uTask3Rules.h"

#include "Platform.h"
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

QString ClockText(int seconds)
{
    seconds = std::max(seconds, 0);
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(minutes, 2, 10, QLatin1Char('0'))
                                       .arg(secs, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesSeconds : minutesSeconds;
}

TTask3Rules::TTask3Rules()
    : m_records(QStringLiteral("task3"), [](const TRecords::TResult& result,
                                            const TRecords::TResult& record) {
          return result.value(0) < record.value(0) ||
                 (result.value(0) == record.value(0) && result.value(1) < record.value(1));
      })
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
    m_helpUsed = false;
    m_ended = false;
    m_newRecord = false;
    m_finishTold = false;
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
    m_madeBy.clear();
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
            if (v > 0 && v < 101 && v == std::ceil(v)) {
                Answers.append(QString::number(int(v)));
                if (!m_madeBy.contains(int(v)))
                    m_madeBy.insert(int(v), text);
            }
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
    if (over() || number < 1 || number > CellCount)
        return;
    const QString text = QString::number(number);
    if (!Answers.contains(text)) {
        // A double click is one mistake, not two.
        if (m_cells[size_t(number)] != WrongCell)
            ++Errors;
        state = WrongCell;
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
    if (m_ended)
        return;
    for (const QString& answer : std::as_const(Answers)) {
        const int number = answer.toInt();
        if (cellState(number) != FoundCell) {
            m_cells[size_t(number)] = FoundCell;
            FoundList.append(answer);
            ++Found;
            m_helpUsed = true;
            break;
        }
    }
    UpdateCounters();
}

void TTask3Rules::EndGame()
{
    if (over())
        return;
    for (const QString& answer : std::as_const(Answers)) {
        const int number = answer.toInt();
        if (m_cells[size_t(number)] != FoundCell)
            m_cells[size_t(number)] = MissedCell;
    }
    m_ended = true;
    m_timer = false;
    m_helpEnabled = false;
    m_message = {QStringLiteral("missed_map"), {}, QStringLiteral("color_norm")};
}

void TTask3Rules::UpdateCounters()
{
    if (!finished() || m_finishTold)
        return;
    m_finishTold = true;
    m_timer = false;
    m_helpEnabled = false;
    m_newRecord = !m_helpUsed && m_records.offer(Level, {Seconds, Errors});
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
    return {QStringLiteral("time"), ClockText(Seconds), {}};
}

TConstText TTask3Rules::recordText() const
{
    const TRecords::TResult best = m_records.best(Level);
    if (best.isEmpty())
        return {QStringLiteral("no_record"), {}, {}};
    return {QStringLiteral("record"), ClockText(best.at(0)), {}};
}

QString TTask3Rules::madeBy(int number) const
{
    return SchoolSigns(m_madeBy.value(number));
}

TConstText TTask3Rules::missedText(int number) const
{
    if (cellState(number) != MissedCell)
        return {};
    return {QStringLiteral("missed_how"),
            madeBy(number) + QStringLiteral(" = ") + QString::number(number),
            {}};
}

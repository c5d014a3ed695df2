#include "uTask3Rules.h"

#include "Platform.h"
#include "uPostfix.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <vector>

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

namespace {

// The arrangements of n different characters, as positions, and the sign patterns of n - 1
// signs: both depend only on n, so each n makes them once.
struct TShapes
{
    std::vector<std::vector<qsizetype>> orders;
    QStringList patterns;
};

const TShapes& ShapesFor(qsizetype count)
{
    static std::vector<std::unique_ptr<TShapes>> made;
    if (qsizetype(made.size()) <= count)
        made.resize(size_t(count) + 1);
    std::unique_ptr<TShapes>& shapes = made[size_t(count)];
    if (!shapes) {
        shapes = std::make_unique<TShapes>();
        QString positions;
        for (qsizetype i = 0; i < count; ++i)
            positions += QChar(char16_t(i + 1));
        QStringList orders;
        Permutations(positions, orders);
        for (const QString& order : std::as_const(orders)) {
            std::vector<qsizetype> indexes;
            for (const QChar c : order)
                indexes.push_back(qsizetype(c.unicode()) - 1);
            shapes->orders.push_back(std::move(indexes));
        }
        SignPatterns(QStringLiteral("+-*/"), int(count) - 1, shapes->patterns);
    }
    return *shapes;
}

// A few digits: comparing each with those before it is cheaper than building a set.
bool hasRepeats(const QString& digits)
{
    for (qsizetype i = 1; i < digits.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (digits.at(i) == digits.at(j))
                return true;
    return false;
}

} // namespace

void TTask3Rules::ComputeAnswers()
{
    Answers.clear();
    FoundList.clear();
    m_madeBy.clear();
    const QString digits = Digits.join(QString());
    const TShapes& shapes = ShapesFor(digits.size());
    // Repeated digits make fewer distinct orders, in an order of their own.
    QStringList repeated;
    if (hasRepeats(digits))
        Permutations(digits, repeated);
    const qsizetype orderCount =
        repeated.isEmpty() ? qsizetype(shapes.orders.size()) : repeated.size();
    QString text;
    // The first expression of each answer is kept; m_madeBy was emptied above.
    std::bitset<CellCount + 1> madeByKept;
    for (qsizetype o = 0; o < orderCount; ++o) {
        for (const QString& pattern : shapes.patterns) {
            // One buffer for every text: only a kept expression copies it.
            const qsizetype length = digits.size() + pattern.size();
            if (text.size() != length)
                text.resize(length);
            QChar* out = text.data();
            for (qsizetype j = 0; j < digits.size(); ++j) {
                *out++ = repeated.isEmpty() ? digits.at(shapes.orders[size_t(o)][size_t(j)])
                                            : repeated.at(o).at(j);
                if (j < pattern.size())
                    *out++ = pattern.at(j);
            }
            bool divByZero = false;
            int errorCode = 0;
            const long double v = Evaluate(text, divByZero, errorCode);
            if (v > 0 && v < 101 && v == std::ceil(v)) {
                Answers.append(QString::number(int(v)));
                if (!madeByKept.test(size_t(v))) {
                    madeByKept.set(size_t(v));
                    m_madeBy.insert(int(v), text);
                }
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
    // The smallest number not found yet: the child sees the hints go up the table in order.
    int next = 0;
    for (const QString& answer : std::as_const(Answers)) {
        const int number = answer.toInt();
        if (cellState(number) != FoundCell && (next == 0 || number < next))
            next = number;
    }
    if (next > 0) {
        m_cells[size_t(next)] = FoundCell;
        FoundList.append(QString::number(next));
        ++Found;
        m_helpUsed = true;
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

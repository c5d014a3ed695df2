#include "uTask3Rules.h"

#include "Platform.h"

#include <algorithm>

// Moves each character to each place, keeps the texts that are new and repeats this from them;
// "12" gives "12" and "21". The list doubles as the memory of what was visited, so the recursion
// stops when a call adds nothing. It should not already hold arrangements of the text, as those
// would not be explored.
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
    // Nested calls deal with what they append themselves, hence the fixed end. The text is copied
    // because appending can move the list's storage and leave a reference into it dangling.
    for (qsizetype i = start; i < end; ++i)
        Permutations(QString(list.at(i)), list);
}

void SignPatterns(const QString& signs, int length, QStringList& list)
{
    QStringList made{QString()};
    for (int place = 0; place < length; ++place) {
        QStringList longer;
        for (const QString& start : std::as_const(made))
            for (const QChar sign : signs)
                longer.append(start + sign);
        made = longer;
    }
    for (const QString& pattern : std::as_const(made)) {
        if (!list.contains(pattern))
            list.append(pattern);
    }
}

QString ClockText(int seconds)
{
    seconds = std::max(seconds, 0);
    // 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05"; 65 gives "01:05".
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
    m_madeRank.fill(NotMade);
}

void TTask3Rules::setLevel(int position)
{
    m_level = std::clamp(position, MinLevel, MaxLevel);
}

void TTask3Rules::NewGame()
{
    m_seconds = 0;
    m_found = 0;
    m_errors = 0;
    m_helpUsed = false;
    m_ended = false;
    m_newRecord = false;
    m_finishTold = false;
    m_digits.clear();
    m_cells.fill(0);
    // The run's one random source, seeded once: seeding again from the clock would tie the
    // digits to the moment of the click.
    IRandom& random = platform::random();
    while (m_digits.size() < m_level) {
        const QString digit = QString::number(std::max(1, random.bounded(10)));
        if (m_digits.isEmpty() || m_digits.last() != digit)
            m_digits.append(digit);
    }
    ComputeAnswers();
    UpdateCounters();
    m_message = {QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")};
    m_helpEnabled = true;
    m_timer = true;
}

namespace {

// The numbers 1..100 in the order of their texts ("1", "10", "100", "11", ... "99").
const std::array<int, TTask3Rules::CellCount>& TextOrder()
{
    static const std::array<int, TTask3Rules::CellCount> order = [] {
        std::array<int, TTask3Rules::CellCount> numbers{};
        for (int n = 1; n <= TTask3Rules::CellCount; ++n)
            numbers[size_t(n - 1)] = n;
        std::sort(numbers.begin(), numbers.end(),
                  [](int a, int b) { return QString::number(a) < QString::number(b); });
        return numbers;
    }();
    return order;
}

enum TSign : quint8
{
    Plus,
    Minus,
    Times,
    Divide
};

// A value as a fraction kept unreduced: a few digits stay far inside 64 bits, and every step is
// checked all the same.
struct TFraction
{
    qint64 num = 0;
    qint64 den = 1;
};

bool Add(TFraction& sum, const TFraction& term, bool subtract)
{
    if ((sum.den | term.den) == 1) // whole numbers, as most are
        return !(subtract ? __builtin_sub_overflow(sum.num, term.num, &sum.num)
                          : __builtin_add_overflow(sum.num, term.num, &sum.num));
    qint64 left = 0, right = 0;
    if (__builtin_mul_overflow(sum.num, term.den, &left) ||
        __builtin_mul_overflow(term.num, sum.den, &right) ||
        __builtin_mul_overflow(sum.den, term.den, &sum.den))
        return false;
    return !(subtract ? __builtin_sub_overflow(left, right, &sum.num)
                      : __builtin_add_overflow(left, right, &sum.num));
}

constexpr int MaxDigits = 8; // the digits and signs of one expression fit 64 bits, 4 bits each

// One expression read from its first digit on, in the school's order: the sums and differences
// so far, the product or quotient being built and the sign before it. Every expression that
// starts alike shares the steps of its start.
struct TWalk
{
    TFraction sum;
    TFraction term;
    bool subtract = false;
    bool plain = true; // every step so far a whole number >= 0, as a child counts
    quint64 code = 0;  // the digits and signs so far, 4 bits each, the first lowest
};

// The product or quotient of walk carried on by sign and next; false for a division by zero
// or a value beyond 64 bits.
bool Carry(TWalk& walk, quint8 sign, int next)
{
    if (sign == Times)
        return !__builtin_mul_overflow(walk.term.num, next, &walk.term.num);
    if (next == 0)
        return false;
    if (walk.term.den == 1 && walk.term.num % next == 0) {
        walk.term.num /= next;
        return true;
    }
    walk.plain = false;
    return !__builtin_mul_overflow(walk.term.den, next, &walk.term.den);
}

// Every way on from walk to the end of digits, one sign before each further digit, + before
// - before * before /; visit is given the value, whether it is plain, and the packed digits
// and signs of each whole expression. A division by zero, or a value beyond 64 bits, drops the
// expressions it starts.
template <typename Visit>
void Extend(const int* digits, int count, int at, const TWalk& walk, Visit& visit)
{
    // + and - close the product or quotient built so far: once for both.
    TFraction closed = walk.sum;
    const bool canClose = Add(closed, walk.term, walk.subtract);
    if (at == count) { // a single digit
        if (canClose)
            visit(closed, walk.plain, walk.code);
        return;
    }
    const bool closedPlain = walk.plain && closed.num >= 0;
    const int next = digits[at];
    const quint64 placed = walk.code | quint64(next) << (8 * at);
    const auto code = [placed, at](quint8 sign) { return placed | quint64(sign) << (8 * at - 4); };
    if (at + 1 == count) {
        // The last digit: the values themselves, without a walk of their own.
        qint64 shifted = 0;
        if (canClose && !__builtin_mul_overflow(qint64(next), closed.den, &shifted)) {
            TFraction value = closed;
            if (!__builtin_add_overflow(closed.num, shifted, &value.num))
                visit(value, closedPlain, code(Plus));
            if (!__builtin_sub_overflow(closed.num, shifted, &value.num))
                visit(value, closedPlain, code(Minus));
        }
        for (const quint8 sign : {Times, Divide}) {
            TWalk step = walk;
            if (Carry(step, sign, next) && Add(step.sum, step.term, step.subtract))
                visit(step.sum, step.plain, code(sign));
        }
        return;
    }
    if (canClose) {
        for (const quint8 sign : {Plus, Minus}) {
            TWalk step{closed, {next, 1}, sign == Minus, closedPlain, code(sign)};
            Extend(digits, count, at + 1, step, visit);
        }
    }
    for (const quint8 sign : {Times, Divide}) {
        TWalk step = walk;
        step.code = code(sign);
        if (Carry(step, sign, next))
            Extend(digits, count, at + 1, step, visit);
    }
}

QString Unpacked(quint64 code, int count)
{
    static const char16_t signText[] = u"+-*/";
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QChar(char16_t(u'0' + (code & 15)));
        code >>= 4;
        if (i + 1 < count) {
            text += QChar(signText[code & 3]);
            code >>= 4;
        }
    }
    return text;
}

} // namespace

void TTask3Rules::ComputeAnswers()
{
    m_answers.clear();
    m_foundList.clear();
    m_made.fill(0);
    m_madeRank.fill(NotMade);
    m_madeCount = 0;
    // Every distinct order of the digits with every sign between every pair of neighbours.
    std::array<int, MaxDigits> digits{};
    const int count = int(m_digits.size());
    if (count < 1 || count > MaxDigits)
        return;
    for (int i = 0; i < count; ++i) {
        const QString& digit = m_digits.at(i);
        if (digit.size() != 1 || digit.at(0) < u'0' || digit.at(0) > u'9')
            return;
        digits[size_t(i)] = digit.at(0).unicode() - u'0';
    }
    m_madeCount = count;
    // From the smallest order on: a few digits, sorted in place.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && digits[size_t(j - 1)] > digits[size_t(j)]; --j)
            std::swap(digits[size_t(j - 1)], digits[size_t(j)]);
    const auto keep = [this](const TFraction& value, bool plain, quint64 code) {
        if (value.num <= 0 || (value.den != 1 && value.num % value.den != 0))
            return;
        const qint64 n = value.den == 1 ? value.num : value.num / value.den;
        // The example shown for a number: the first whose every step a child can do.
        const quint8 rank = plain ? PlainMade : Made;
        if (n <= CellCount && rank < m_madeRank[size_t(n)]) {
            m_madeRank[size_t(n)] = rank;
            m_made[size_t(n)] = code;
        }
    };
    do {
        TWalk start;
        start.term = {digits[0], 1};
        start.code = quint64(digits[0]);
        Extend(digits.data(), count, 1, start, keep);
    } while (std::next_permutation(digits.begin(), digits.begin() + count));
    for (const int n : TextOrder()) {
        if (m_madeRank[size_t(n)] != NotMade)
            m_answers.append(QString::number(n));
    }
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
    if (!m_answers.contains(text)) {
        // A double click is one mistake, not two.
        if (m_cells[size_t(number)] != WrongCell)
            ++m_errors;
        state = WrongCell;
    } else {
        state = FoundCell;
        if (!m_foundList.contains(text)) {
            m_foundList.append(text);
            ++m_found;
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
    for (const QString& answer : std::as_const(m_answers)) {
        const int number = answer.toInt();
        if (cellState(number) != FoundCell && (next == 0 || number < next))
            next = number;
    }
    if (next > 0) {
        m_cells[size_t(next)] = FoundCell;
        m_foundList.append(QString::number(next));
        ++m_found;
        m_helpUsed = true;
    }
    UpdateCounters();
}

void TTask3Rules::EndGame()
{
    if (over())
        return;
    for (const QString& answer : std::as_const(m_answers)) {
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
    if (!m_helpUsed) {
        // The third number marks a game in which every sign pattern counted. A record without
        // it was set when fewer numbers had to be found: it is shown until the first game of
        // today's kind replaces it, and that first game beats nothing.
        const TRecords::TResult result{m_seconds, m_errors, EveryPatternRule};
        const bool recordStood = m_records.best(m_level).size() == result.size();
        m_newRecord = m_records.offer(m_level, result) && recordStood;
    }
    if (m_onAllFound)
        m_onAllFound();
}

void TTask3Rules::TimerTimer()
{
    ++m_seconds;
}

void TTask3Rules::LevelChanged(int position)
{
    setLevel(position);
    NewGame();
}

QString TTask3Rules::digitsText() const
{
    QString text;
    for (const QString& digit : m_digits)
        text += digit + QStringLiteral("  ");
    return text;
}

TConstText TTask3Rules::foundText() const
{
    return {QStringLiteral("answer_good"), QString::number(m_found), {}};
}

TConstText TTask3Rules::errorsText() const
{
    return {QStringLiteral("answer_eroor"), QString::number(m_errors), {}};
}

TConstText TTask3Rules::allAnswersText() const
{
    return {QStringLiteral("all_answer_good"), QString::number(m_answers.size()), {}};
}

TConstText TTask3Rules::clockText() const
{
    return {QStringLiteral("time"), ClockText(m_seconds), {}};
}

TConstText TTask3Rules::recordText() const
{
    const TRecords::TResult best = m_records.best(m_level);
    if (best.isEmpty())
        return {QStringLiteral("no_record"), {}, {}};
    return {QStringLiteral("record"), ClockText(best.at(0)), {}};
}

QString TTask3Rules::madeBy(int number) const
{
    if (number < 1 || number > CellCount || m_madeRank[size_t(number)] == NotMade)
        return {};
    return SchoolSigns(Unpacked(m_made[size_t(number)], m_madeCount));
}

TConstText TTask3Rules::missedText(int number) const
{
    if (cellState(number) != MissedCell)
        return {};
    return {QStringLiteral("missed_how"),
            madeBy(number) + QStringLiteral(" = ") + QString::number(number),
            {}};
}

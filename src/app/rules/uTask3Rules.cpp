#include "uTask3Rules.h"

#include "Platform.h"

#include <algorithm>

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
    // The run's one random source, seeded once: seeding again from the clock would tie the
    // digits to the moment of the click.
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
    qint64 left = 0, right = 0;
    if (__builtin_mul_overflow(sum.num, term.den, &left) ||
        __builtin_mul_overflow(term.num, sum.den, &right) ||
        __builtin_mul_overflow(sum.den, term.den, &sum.den))
        return false;
    return !(subtract ? __builtin_sub_overflow(left, right, &sum.num)
                      : __builtin_add_overflow(left, right, &sum.num));
}

// The exact value of digits joined by signs in the school's order: products and quotients
// first, left to right, then sums and differences. False for a division by zero (or a value
// beyond 64 bits). plain tells whether every step was a whole number >= 0, as a child counts.
bool ExactValue(const int* digits, const quint8* signs, int count, TFraction& value, bool& plain)
{
    plain = true;
    TFraction sum;
    TFraction term{digits[0], 1};
    bool subtract = false;
    for (int i = 0; i + 1 < count; ++i) {
        const int next = digits[i + 1];
        switch (signs[i]) {
        case Times:
            if (__builtin_mul_overflow(term.num, next, &term.num))
                return false;
            break;
        case Divide:
            if (next == 0)
                return false;
            if (term.den == 1 && term.num % next == 0) {
                term.num /= next;
            } else {
                plain = false;
                if (__builtin_mul_overflow(term.den, next, &term.den))
                    return false;
            }
            break;
        default:
            if (!Add(sum, term, subtract))
                return false;
            plain = plain && sum.num >= 0;
            subtract = signs[i] == Minus;
            term = {next, 1};
            break;
        }
    }
    if (!Add(sum, term, subtract))
        return false;
    value = sum;
    return true;
}

constexpr int MaxDigits = 8; // the digits and signs of one expression fit 64 bits, 4 bits each

quint64 Packed(const int* digits, const quint8* signs, int count)
{
    quint64 code = 0;
    for (int i = count - 1; i >= 0; --i) {
        code = code << 4 | quint64(digits[i]);
        if (i > 0)
            code = code << 4 | signs[i - 1];
    }
    return code;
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
    Answers.clear();
    FoundList.clear();
    m_made.fill(0);
    m_madeRank.fill(NotMade);
    m_madeCount = 0;
    // Every distinct order of the digits with every sign between every pair of neighbours:
    // + before - before * before /, the last sign changing fastest.
    std::array<int, MaxDigits> digits{};
    const int count = int(Digits.size());
    if (count < 1 || count > MaxDigits)
        return;
    for (int i = 0; i < count; ++i) {
        const QString& digit = Digits.at(i);
        if (digit.size() != 1 || digit.at(0) < u'0' || digit.at(0) > u'9')
            return;
        digits[size_t(i)] = digit.at(0).unicode() - u'0';
    }
    m_madeCount = count;
    // From the smallest order on: a few digits, sorted in place.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && digits[size_t(j - 1)] > digits[size_t(j)]; --j)
            std::swap(digits[size_t(j - 1)], digits[size_t(j)]);
    std::array<quint8, MaxDigits> signs{};
    do {
        signs.fill(Plus);
        for (;;) {
            TFraction value;
            bool plain = false;
            if (ExactValue(digits.data(), signs.data(), count, value, plain) && value.num > 0 &&
                value.num % value.den == 0) {
                const qint64 n = value.num / value.den;
                // The example shown for a number: the first whose every step a child can do.
                const quint8 rank = plain ? PlainMade : Made;
                if (n <= CellCount && rank < m_madeRank[size_t(n)]) {
                    m_madeRank[size_t(n)] = rank;
                    m_made[size_t(n)] = Packed(digits.data(), signs.data(), count);
                }
            }
            int place = count - 2;
            while (place >= 0 && signs[size_t(place)] == Divide)
                signs[size_t(place--)] = Plus;
            if (place < 0)
                break;
            ++signs[size_t(place)];
        }
    } while (std::next_permutation(digits.begin(), digits.begin() + count));
    for (const int n : TextOrder()) {
        if (m_madeRank[size_t(n)] != NotMade)
            Answers.append(QString::number(n));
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
    if (!m_helpUsed) {
        // The third number marks a game in which every sign pattern counted. A record without
        // it was set when fewer numbers had to be found: it is shown until the first game of
        // today's kind replaces it, and that first game beats nothing.
        const TRecords::TResult result{Seconds, Errors, EveryPatternRule};
        const bool recordStood = m_records.best(Level).size() == result.size();
        m_newRecord = m_records.offer(Level, result) && recordStood;
    }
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

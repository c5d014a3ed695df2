#include "uGame4Model.h"

#include "Convert.h"
#include "Platform.h"
#include "RulesCommon.h"

#include <algorithm>

void TGamePoleModel::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void TGamePoleModel::SetLevel(int level)
{
    level = std::clamp(level, MinSpeed, MaxSpeed);
    Period = (6 - level) * 1000;
    // Faster falling as well as more often: each level is harder, and the field of level 5
    // holds about six examples at a time instead of sixteen.
    Step = 2 + level;
}

void TGamePoleModel::Reset()
{
    m_clock = false;
    Items.Clear();
    m_lastText.clear();
    Missed = 0;
    Solved = 0;
    repaint();
}

void TGamePoleModel::Start()
{
    // Reset empties the field, so the first Tick adds an example without waiting for Period.
    Reset();
    Elapsed = 0;
    m_clock = true;
}

void TGamePoleModel::SubmitAnswer(const QString& text)
{
    const int answer = StrToInt(text);
    // Items run oldest first, so of two equal answers the older example goes, and only that one.
    for (int i = 0; i < Items.Count(); ++i) {
        if (Items.Get(i).Value == answer) {
            Items.Delete(i);
            ++Solved;
            if (OnSolved)
                OnSolved(Solved);
            return;
        }
    }
}

void TGamePoleModel::Tick()
{
    // The run's random source was seeded once; seeding it from the clock at every tick would
    // make the column and the example of one tick two readings of the same draws.
    if (Items.Count() == 0 || Elapsed > Period) {
        const int w = m_width / Columns;
        int column;
        do {
            column = platform::random().bounded(Columns);
        } while (column == LastColumn);
        LastColumn = column;
        QString text = QStringLiteral("Пример");
        int value = 0;
        if (OnNewExample) {
            // Never the same example twice in a row; a source of one example still gives it.
            for (int tries = 0; tries < MaxRedraws; ++tries) {
                OnNewExample(text, value);
                if (text != m_lastText)
                    break;
            }
        }
        m_lastText = text;
        Items.Add({column * w + 5, 0, 0, 0}, 0, value, text, 0);
        Elapsed = 0;
    }
    Elapsed += Interval;
    for (int i = Items.Count() - 1; i >= 0; --i) {
        TData& item = Items.Get(i);
        item.Rect.Top += Step;
        if (item.Rect.Top + m_textHeight >= m_height) {
            Items.Delete(i);
            ++Missed;
            repaint();
            if (OnMissed)
                OnMissed(Missed);
        }
    }
    repaint();
}

void TGamePoleModel::repaint()
{
    if (OnRepaint)
        OnRepaint();
}

namespace {

// An example whose answer is read off without calculating: 1*46, 20/1, 12/12, 5+0, 7-0.
bool Trivial(int a, int sign, int b, int value)
{
    switch (sign) {
    case 0:
        // A zero a matters only here: 0-b is never positive, so MakeExample rejects it anyway.
        return a == 0 || b == 0;
    case 1:
        return b == 0;
    case 2:
        return a == 1 || b == 1;
    case 3:
        return b == 1 || value == 1;
    default:
        return false;
    }
}

} // namespace

void MakeExample(QString& text, int& value)
{
    IRandom& random = platform::random();
    const int code = random.bounded(4);
    const QString sign = SignText(code);
    for (;;) {
        const int a = random.bounded(50);
        const int b = random.bounded(50);
        // Whole numbers below 50: the answer is exact, and a division that leaves a remainder
        // or divides by 0 is no example.
        int v = 0;
        switch (code) {
        case 0:
            v = a + b;
            break;
        case 1:
            v = a - b;
            break;
        case 2:
            v = a * b;
            break;
        default:
            v = b != 0 && a % b == 0 ? a / b : 0;
            break;
        }
        if (v > 0 && v < 50 && !Trivial(a, code, b, v)) {
            text = QString::number(a) + sign + QString::number(b);
            value = v;
            return;
        }
    }
}

TGame4Record::TGame4Record()
    : m_records(QStringLiteral("task4"),
                [](const TRecords::TResult& result, const TRecords::TResult& record) {
                    return result.value(0) > record.value(0);
                })
{
}

void TGame4Record::start(int level, int solved)
{
    m_level = level;
    m_startSolved = solved;
}

bool TGame4Record::solved(int count)
{
    // After start(3, 7), a count of 10 offers a run of 3 for level 3.
    const int run = count - m_startSolved;
    return run > 0 && m_records.offer(m_level, {run});
}

TConstText TGame4Record::text() const
{
    const TRecords::TResult best = m_records.best(m_level);
    if (best.isEmpty())
        return {QStringLiteral("no_record"), {}, {}};
    return {QStringLiteral("record"), QString::number(best.at(0)), {}};
}

#include "uGame4Model.h"

#include "Convert.h"
#include "Platform.h"
#include "RulesCommon.h"
#include "uPostfix.h"

#include <cmath>

void TGamePoleModel::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void TGamePoleModel::SetLevel(int level)
{
    Period = (6 - level) * 1000;
}

void TGamePoleModel::Reset()
{
    m_clock = false;
    Items.Clear();
    Missed = 0;
    Solved = 0;
    repaint();
}

void TGamePoleModel::Start()
{
    Reset();
    Elapsed = 0;
    m_clock = true;
}

void TGamePoleModel::SubmitAnswer(const QString& text)
{
    const int answer = StrToInt(text);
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
    SeedFromClock();
    if (Items.Count() == 0 || Elapsed > Period) {
        const int w = m_width / Columns;
        int column;
        do {
            column = platform::random().bounded(Columns);
        } while (column == LastColumn);
        LastColumn = column;
        QString text = QStringLiteral("Пример");
        int value = 0;
        if (OnNewExample)
            OnNewExample(text, value);
        Items.Add({column * w + 5, 0, 0, 0}, 0, value, text, 0);
        Elapsed = 0;
    }
    Elapsed += Interval;
    for (int i = Items.Count() - 1; i >= 0; --i) {
        TData& item = Items.Get(i);
        item.Rect.Top += 3;
        if (item.Rect.Top + 20 > m_height) {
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

void MakeExample(QString& text, int& value)
{
    SeedFromClock();
    IRandom& random = platform::random();
    const QString sign = SignText(random.bounded(4));
    for (;;) {
        const int a = random.bounded(50);
        const int b = random.bounded(50);
        text = QString::number(a) + sign + QString::number(b);
        bool divByZero = false;
        int errorCode = 0;
        const long double v = Evaluate(text, divByZero, errorCode);
        if (v > 0 && v < 50 && v == std::trunc(v)) {
            value = int(v);
            return;
        }
    }
}

#include "uTask1Rules.h"

#include "Convert.h"
#include "Log.h"
#include "Platform.h"
#include "uPostfix.h"

#include <algorithm>
#include <cmath>

void TTask1Rules::setLevel(int position)
{
    Level = std::clamp(position, MinLevel, MaxLevel);
}

QString TTask1Rules::Expression(const std::array<QString, 7>& signs) const
{
    QString text;
    for (int k = Level; k >= 1; --k) {
        text += QString::number(Numbers[size_t(k)]);
        if (k > 1)
            text += signs[size_t(k)];
    }
    return text;
}

long double TTask1Rules::GenerateProblem()
{
    SeedFromClock();
    IRandom& random = platform::random();
    for (;;) {
        for (int k = 1; k <= Level; ++k)
            Numbers[size_t(k)] = std::max(1, random.bounded(9));
        for (int k = 2; k <= MaxLevel; ++k)
            Signs[size_t(k)] = random.bounded(4);
        std::array<QString, 7> signs;
        for (int k = 2; k <= MaxLevel; ++k)
            signs[size_t(k)] = SignText(Signs[size_t(k)]);
        bool divByZero = false;
        int errorCode = 0;
        const long double value = Evaluate(Expression(signs), divByZero, errorCode);
        // A division by zero is simply drawn again: seeding from the same clock reading would
        // repeat the very same problem.
        if (!divByZero && value > 0 && value == std::trunc(value))
            return value;
    }
}

void TTask1Rules::NewGame()
{
    Target = GenerateProblem();
    HelpIndex = Level + 1;
    m_helpEnabled = true;
    m_message = {QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")};
}

void TTask1Rules::RunTest(const TSignBoxes& boxes)
{
    static const QString allowed = QStringLiteral("+-*/");
    std::array<QString, 7> signs;
    for (int k = Level; k >= 2; --k) {
        const QString sign = boxes[size_t(k)].trimmed();
        // A box holds one character; anything else is not a sign, even "+-".
        if (sign.size() != 1 || !allowed.contains(sign)) {
            m_message = {QStringLiteral("input_data"), {}, QStringLiteral("color_norm")};
            return;
        }
        signs[size_t(k)] = sign;
    }
    const QString text = Expression(signs);
    if (m_info)
        m_log ? m_log(text) : WriteLog(text);
    bool divByZero = false;
    int errorCode = 0;
    if (Evaluate(text, divByZero, errorCode) == Target)
        m_message = {QStringLiteral("good_test"), {}, QStringLiteral("color_good")};
    else
        m_message = {QStringLiteral("eroor_test"), {}, QStringLiteral("color_error")};
}

int TTask1Rules::NeedHelp()
{
    if (HelpIndex <= 2)
        return 0;
    --HelpIndex;
    m_helpEnabled = HelpIndex > 2;
    return HelpIndex;
}

void TTask1Rules::LevelChanged(int position)
{
    setLevel(position);
    NewGame();
}

QString TTask1Rules::targetText() const
{
    return QStringLiteral("= ") + FloatToStr(Target);
}

QString TTask1Rules::numberText(int k) const
{
    return k >= 1 && k <= MaxLevel ? QString::number(Numbers[size_t(k)]) : QString();
}

QString TTask1Rules::solutionSign(int k) const
{
    return k >= 2 && k <= MaxLevel ? SignText(Signs[size_t(k)]) : QString();
}

void TTask1Rules::setInfo(bool info, TLogWriter writer)
{
    m_info = info;
    m_log = std::move(writer);
}

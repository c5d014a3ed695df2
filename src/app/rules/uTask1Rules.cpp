#include "uTask1Rules.h"

#include "Convert.h"
#include "Log.h"
#include "Platform.h"
#include "uRational.h"

#include <algorithm>
#include <cmath>

QString ProgramSign(const QString& sign)
{
    if (sign == u"\u00B7" || sign == u"\u00D7")
        return QStringLiteral("*");
    if (sign == u":" || sign == u"\u00F7")
        return QStringLiteral("/");
    if (sign == u"\u2212")
        return QStringLiteral("-");
    return sign;
}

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

bool TTask1Rules::SolutionValue(std::int64_t& value) const
{
    std::vector<std::int64_t> operands;
    std::vector<int> signs;
    for (int k = Level; k >= 1; --k) {
        operands.push_back(Numbers[size_t(k)]);
        if (k > 1)
            signs.push_back(Signs[size_t(k)]);
    }
    return WholeSteps(operands, signs, value) && value > 0;
}

long double TTask1Rules::GenerateProblem()
{
    // The run's one random source: seeding it from the clock for every problem would give two
    // problems drawn in the same millisecond the same numbers.
    IRandom& random = platform::random();
    const TTargetRange range = m_ranges.of(Level);
    // The problem nearest to the range so far, for a range the level cannot reach.
    std::array<int, 7> nearNumbers{}, nearSigns{};
    std::int64_t nearValue = 0;
    for (int tries = 0; tries < MaxTries; ++tries) {
        for (int k = 1; k <= Level; ++k)
            Numbers[size_t(k)] = std::max(1, random.bounded(9));
        for (int k = 2; k <= MaxLevel; ++k)
            Signs[size_t(k)] = random.bounded(4);
        // Seeding again from the same clock reading would repeat the very same problem, so a
        // row that does not do is simply drawn again.
        std::int64_t value = 0;
        if (!SolutionValue(value))
            continue;
        if (range.contains(value))
            return (long double)value;
        if (nearValue == 0 || range.distance(value) < range.distance(nearValue)) {
            nearNumbers = Numbers;
            nearSigns = Signs;
            nearValue = value;
        }
    }
    if (nearValue == 0) {
        // Only a random source gone wrong gets here: a sum is always whole and above 0.
        nearNumbers = Numbers;
        nearSigns.fill(0);
        for (int k = 1; k <= Level; ++k)
            nearValue += Numbers[size_t(k)];
    }
    Numbers = nearNumbers;
    Signs = nearSigns;
    return (long double)nearValue;
}

void TTask1Rules::NewGame()
{
    Target = GenerateProblem();
    // One above the leftmost sign: NeedHelp counts down before it returns, so the first help names
    // box Level.
    HelpIndex = Level + 1;
    m_helpEnabled = true;
    m_boxToMend = 0;
    AnswerChanged();
}

void TTask1Rules::RunTest(const TSignBoxes& boxes)
{
    static const QString allowed = QStringLiteral("+-*/");
    std::array<QString, 7> signs;
    m_args.clear();
    m_boxToMend = 0;
    m_invalidBox = 0;
    for (int k = Level; k >= 2; --k) {
        const QString sign = ProgramSign(boxes[size_t(k)].trimmed());
        // A box holds one character; anything else is not a sign, even "+-".
        if (sign.size() != 1 || !allowed.contains(sign)) {
            m_message = {QStringLiteral("input_data"), {}, QStringLiteral("color_norm")};
            m_boxToMend = m_invalidBox = k;
            return;
        }
        signs[size_t(k)] = sign;
        if (m_boxToMend == 0 && sign != SignText(Signs[size_t(k)]))
            m_boxToMend = k;
    }
    const QString text = Expression(signs);
    if (m_info)
        m_log ? m_log(text) : WriteLog(text);
    // Judged exactly: a way through a fraction is as right as any other. Without brackets every
    // divisor is one of the numbers, never 0.
    const TExact value = ExactValue(text);
    if (value.status == TExact::Number && value.value == TRational(std::int64_t(Target))) {
        m_message = {QStringLiteral("good_test"), {}, QStringLiteral("color_good")};
        m_boxToMend = 0;
    } else {
        m_args = {ValueText(value.value), FloatToStr(Target)};
        m_message = {QStringLiteral("eroor_test"), m_args.first(), QStringLiteral("color_error")};
    }
}

void TTask1Rules::AnswerChanged()
{
    m_message = {QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")};
    m_args.clear();
    m_invalidBox = 0;
}

int TTask1Rules::NeedHelp()
{
    // At level 3 HelpIndex starts at 4, so the calls return 3, 2 and then 0.
    if (HelpIndex <= 2)
        return 0;
    --HelpIndex;
    m_helpEnabled = HelpIndex > 2;
    return HelpIndex;
}

void TTask1Rules::LevelChanged(int position)
{
    // The new level may use numbers not drawn yet, so a new problem must follow.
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

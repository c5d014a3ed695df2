#include "uTask2Rules.h"

#include "Convert.h"
#include "Log.h"
#include "Platform.h"
#include "uPostfix.h"
#include "uTask1Rules.h"

#include <algorithm>
#include <cmath>

void TTask2Rules::setLevel(int position)
{
    Level = std::clamp(position, MinLevel, MaxLevel);
}

QString TTask2Rules::TermText(int k) const
{
    if (k < 1 || k > MaxLevel)
        return {};
    const QString number = QString::number(Numbers[size_t(k)]);
    switch (SolutionBrackets[size_t(k)]) {
    case Opening:
        return u'(' + number;
    case Closing:
        return number + u')';
    default:
        return number;
    }
}

long double TTask2Rules::GenerateProblem()
{
    SeedFromClock();
    IRandom& random = platform::random();
    for (;;) {
        BracketCount = 0;
        for (int k = 1; k <= Level; ++k)
            Numbers[size_t(k)] = std::max(1, random.bounded(9));
        bool open = false;
        for (int k = Level; k >= 1; --k) {
            SolutionBrackets[size_t(k)] = NoBracket;
            const int r = random.bounded(3);
            if (open) {
                SolutionBrackets[size_t(k)] = Closing;
                open = false;
                ++BracketCount;
            } else if (r == 0 && k != 1) {
                SolutionBrackets[size_t(k)] = Opening;
                open = true;
                ++BracketCount;
            }
        }
        for (int k = 2; k <= MaxLevel; ++k)
            Signs[size_t(k)] = random.bounded(4);
        QString text, plain;
        for (int k = Level; k >= 1; --k) {
            text += TermText(k);
            plain += QString::number(Numbers[size_t(k)]);
            if (k != 1) {
                text += SignText(Signs[size_t(k)]);
                plain += SignText(Signs[size_t(k)]);
            }
        }
        bool divByZero = false;
        int errorCode = 0;
        const long double value = Evaluate(text, divByZero, errorCode);
        // A division by zero such as 8/(3-3) is drawn again without seeding: the same clock
        // reading would bring back the same problem, again and again.
        if (divByZero || value <= 0 || value != std::trunc(value) || BracketCount <= 1)
            continue;
        // A row that gives the target without brackets teaches nothing about them.
        if (Evaluate(plain, divByZero, errorCode) != value)
            return value;
    }
}

void TTask2Rules::NewGame()
{
    Target = GenerateProblem();
    ShowProblem();
}

void TTask2Rules::ShowProblem()
{
    for (int k = 1; k <= MaxLevel; ++k) {
        if (k <= Level)
            UserBrackets[size_t(k)] = NoBracket;
        m_numberTexts[size_t(k)] = QString::number(Numbers[size_t(k)]);
    }
    m_helpEnabled = true;
    answerChanged();
}

void TTask2Rules::answerChanged()
{
    m_message = {QStringLiteral("begin_game"), {}, QStringLiteral("color_norm")};
    m_args.clear();
}

void TTask2Rules::ToggleBracket(int k)
{
    if (k < 1 || k > MaxLevel)
        return;
    QString& t = m_numberTexts[size_t(k)];
    if (t.startsWith(u'(')) {
        t = t.mid(1).trimmed() + QStringLiteral(" )");
        UserBrackets[size_t(k)] = Closing;
    } else if (t.endsWith(u')')) {
        t.chop(1);
        t = t.trimmed();
        UserBrackets[size_t(k)] = NoBracket;
    } else {
        t = QStringLiteral("( ") + t;
        UserBrackets[size_t(k)] = Opening;
    }
    answerChanged();
}

int TTask2Rules::FirstMismatch() const
{
    for (int k = Level; k >= 1; --k) {
        if (UserBrackets[size_t(k)] != SolutionBrackets[size_t(k)])
            return k;
    }
    return 0;
}

void TTask2Rules::NeedHelp()
{
    const int k = FirstMismatch();
    if (k > 0) {
        // Written as a click writes it, so the child sees one form of bracket.
        const QString number = QString::number(Numbers[size_t(k)]);
        const int state = SolutionBrackets[size_t(k)];
        m_numberTexts[size_t(k)] = state == Opening   ? QStringLiteral("( ") + number
                                   : state == Closing ? number + QStringLiteral(" )")
                                                      : number;
        UserBrackets[size_t(k)] = SolutionBrackets[size_t(k)];
        answerChanged();
    }
    m_helpEnabled = FirstMismatch() > 0;
}

QString TTask2Rules::Expression() const
{
    QString text;
    for (int k = Level; k >= 1; --k) {
        text += m_numberTexts[size_t(k)];
        if (k != 1)
            text += signLabelText(k);
    }
    return text;
}

TTask2Rules::TValue TTask2Rules::value(const QString& text, long double& result) const
{
    result = 0;
    if (text.count(u'(') != text.count(u')'))
        return TValue::Unpaired;
    bool divByZero = false;
    int errorCode = 0;
    result = Evaluate(text, divByZero, errorCode);
    if (divByZero)
        return TValue::DivByZero;
    return errorCode == 0 ? TValue::Number : TValue::Unordered;
}

void TTask2Rules::RunTest()
{
    const QString text = Expression();
    if (m_info)
        m_log ? m_log(text) : WriteLog(text);
    long double result = 0;
    m_args.clear();
    switch (value(text, result)) {
    case TValue::Number:
        if (result == Target) {
            m_message = {QStringLiteral("good_test"), {}, QStringLiteral("color_good")};
            return;
        }
        m_args = {ValueText(result), FloatToStr(Target)};
        m_message = {QStringLiteral("eroor_test"), m_args.first(), QStringLiteral("color_error")};
        return;
    case TValue::DivByZero:
        m_message = {QStringLiteral("eroor_zero"), {}, QStringLiteral("color_error")};
        return;
    case TValue::Unpaired:
    case TValue::Unordered:
        m_message = {QStringLiteral("eroor_pairs"), {}, QStringLiteral("color_error")};
        return;
    }
}

TConstText TTask2Rules::currentValue() const
{
    long double result = 0;
    switch (value(Expression(), result)) {
    case TValue::Number:
        return {QStringLiteral("value_now"), ValueText(result), {}};
    case TValue::DivByZero:
        return {QStringLiteral("value_zero"), {}, {}};
    default:
        return {QStringLiteral("value_pairs"), {}, {}};
    }
}

void TTask2Rules::LevelChanged(int position)
{
    setLevel(position);
    NewGame();
}

QString TTask2Rules::targetText() const
{
    return QStringLiteral("= ") + FloatToStr(Target);
}

QString TTask2Rules::numberText(int k) const
{
    return k >= 1 && k <= MaxLevel ? m_numberTexts[size_t(k)] : QString();
}

QString TTask2Rules::signLabelText(int k) const
{
    return k >= 2 && k <= MaxLevel ? SignText(Signs[size_t(k)]) : QString();
}

void TTask2Rules::setInfo(bool info, TLogWriter writer)
{
    m_info = info;
    m_log = std::move(writer);
}

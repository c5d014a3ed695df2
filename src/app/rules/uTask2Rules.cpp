/*
 * Draws a bracket exercise whose solution is a row of small numbers with some neighbouring pairs
 * in brackets, then tracks and judges the brackets the child puts in. Drawn rows are sifted by
 * value and by whether each pair matters, and the row kept is left in the public arrays, from
 * which ShowProblem builds the labels. Clicks and help change the label texts and the child's
 * bracket states together, while the verdict is worked out from the label texts alone. A level has
 * to be set before a problem is drawn, and the problem drawn before it is shown.
 */
#include "uTask2Rules.h"

#include "Convert.h"
#include "Log.h"
#include "Platform.h"
#include "uPostfix.h"
#include "uRational.h"

#include <algorithm>

void TTask2Rules::setLevel(int position)
{
    // The lower bound matters to setFallback, which writes at Level - 2, and the upper one keeps K
    // inside the seven-element arrays.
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

// Works from Numbers and Signs rather than the labels, so trial brackets can be evaluated without
// touching what the child sees.
QString TTask2Rules::row(const std::array<int, 7>& brackets) const
{
    QString text;
    for (int k = Level; k >= 1; --k) {
        if (brackets[size_t(k)] == Opening)
            text += u'(';
        text += QString::number(Numbers[size_t(k)]);
        if (brackets[size_t(k)] == Closing)
            text += u')';
        if (k != 1)
            text += SignText(Signs[size_t(k)]);
    }
    return text;
}

bool TTask2Rules::SolutionValue(std::int64_t& value) const
{
    // Each pair holds two neighbours: its value first, then the row with it in their place.
    std::vector<std::int64_t> operands;
    std::vector<int> signs;
    for (int k = Level; k >= 1; --k) {
        std::int64_t operand = Numbers[size_t(k)];
        // Only the opening number is looked at, because its partner is the next number to the
        // right. The test for k > 1 keeps that partner from being index 0.
        if (SolutionBrackets[size_t(k)] == Opening && k > 1) {
            if (!WholeSteps({operand, Numbers[size_t(k - 1)]}, {Signs[size_t(k)]}, operand))
                return false;
            // Skips the partner, so the sign pushed below is the one after the pair. For (2+3)*4
            // the operands become 5 and 4 with the single sign *.
            --k;
        }
        operands.push_back(operand);
        if (k > 1)
            signs.push_back(Signs[size_t(k)]);
    }
    // A target of 0 is refused too, which lets GenerateProblem use the value 0 to mean that no row
    // has been kept yet.
    return WholeSteps(operands, signs, value) && value > 0;
}

bool TTask2Rules::PairsNeeded(std::int64_t target) const
{
    const TRational wanted(target);
    const auto differs = [&](const std::array<int, 7>& brackets) {
        const TExact exact = ExactValue(row(brackets));
        // A row that gives no number at all, such as one dividing by zero, counts as different:
        // the brackets are then still needed.
        return exact.status != TExact::Number || exact.value != wanted;
    };
    if (!differs({}))
        return false;
    for (int k = Level; k >= 2; --k) {
        if (SolutionBrackets[size_t(k)] != Opening)
            continue;
        std::array<int, 7> without = SolutionBrackets;
        // Both halves go together so the rest stays paired. The other pairs remain, so each pair
        // is tested on its own against the full solution.
        without[size_t(k)] = without[size_t(k - 1)] = NoBracket;
        if (!differs(without))
            return false;
    }
    return true;
}

// Gives 20 at level 3, and each further 1 is added, so level 6 gives 23. Without the brackets
// 2+3*4 is 14, so the pair is needed here as well.
void TTask2Rules::setFallback()
{
    Numbers.fill(1);
    Signs.fill(0);
    SolutionBrackets.fill(NoBracket);
    Numbers[size_t(Level)] = 2;
    Numbers[size_t(Level - 1)] = 3;
    Numbers[size_t(Level - 2)] = 4;
    Signs[size_t(Level - 1)] = 2;
    SolutionBrackets[size_t(Level)] = Opening;
    SolutionBrackets[size_t(Level - 1)] = Closing;
    // Counts single brackets, not pairs, as the drawing loop does.
    BracketCount = 2;
}

long double TTask2Rules::GenerateProblem()
{
    // The run's one random source: seeding it from the clock for every problem would give two
    // problems drawn in the same millisecond the same numbers.
    IRandom& random = platform::random();
    const TTargetRange range = m_ranges.of(Level);
    // The problem nearest to the range so far, for a range the level cannot reach.
    struct TProblem
    {
        std::array<int, 7> numbers, brackets, signs;
        int bracketCount;
        std::int64_t value = 0;
    } nearest{};
    for (int tries = 0; tries < MaxTries; ++tries) {
        BracketCount = 0;
        // A draw of 0 becomes 1, so no number in the row is zero.
        for (int k = 1; k <= Level; ++k)
            Numbers[size_t(k)] = std::max(1, random.bounded(9));
        bool open = false;
        for (int k = Level; k >= 1; --k) {
            SolutionBrackets[size_t(k)] = NoBracket;
            const int r = random.bounded(3);
            // An open bracket closes at the very next number, so a pair spans exactly two
            // neighbours; SolutionValue relies on this. Number 1 may not open, as nothing follows
            // it to close the pair.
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
        // A row that does not do is drawn again without seeding: the same clock reading would
        // bring back the same problem, again and again.
        std::int64_t value = 0;
        // One pair already counts as 2, so this drops rows without brackets before their value is
        // worked out.
        if (BracketCount <= 1 || !SolutionValue(value))
            continue;
        const bool better =
            nearest.value == 0 || range.distance(value) < range.distance(nearest.value);
        // PairsNeeded evaluates several rows as text, so it runs last and only for a row that
        // would be used.
        if ((range.contains(value) || better) && PairsNeeded(value)) {
            if (range.contains(value))
                return (long double)value;
            // The next try overwrites the members, so the whole problem is copied, not just its
            // value.
            nearest = {Numbers, SolutionBrackets, Signs, BracketCount, value};
        }
    }
    if (nearest.value == 0) {
        setFallback();
        std::int64_t value = 0;
        SolutionValue(value);
        return (long double)value;
    }
    // The members now hold the last row drawn, not the nearest. All four parts must come back
    // together to match the value returned.
    Numbers = nearest.numbers;
    SolutionBrackets = nearest.brackets;
    Signs = nearest.signs;
    BracketCount = nearest.bracketCount;
    return (long double)nearest.value;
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
        // Rewriting the texts from the bare numbers also removes brackets left from the problem
        // before.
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
    // The label text itself decides the next state, and UserBrackets is set to match. A 7 goes to
    // "( 7", then "7 )", then back to "7".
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
    // Compares with the stored solution only, so other brackets that also reach the target still
    // count as a mismatch.
    for (int k = Level; k >= 1; --k) {
        if (UserBrackets[size_t(k)] != SolutionBrackets[size_t(k)])
            return k;
    }
    return 0;
}

// One call mends one number, not a pair: with (2+3)*4 and no brackets set, the first call opens at
// 2 and the second closes at 3. A bracket the solution does not have is taken away.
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
    // Looked up again after the correction, so help goes off with the last one.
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

TTask2Rules::TValue TTask2Rules::value(const QString& text, TRational& result) const
{
    result = TRational::Invalid();
    // Only the counts are compared. Brackets in the wrong order, as in ") 2 + 3 (", pass here and
    // are left to ExactValue.
    if (text.count(u'(') != text.count(u')'))
        return TValue::Unpaired;
    const TExact exact = ExactValue(text);
    result = exact.value;
    switch (exact.status) {
    case TExact::Number:
    // A value too big to hold is treated as a number, so the child is not told that the brackets
    // are wrong.
    case TExact::TooBig:
        return TValue::Number;
    case TExact::DivByZero:
        return TValue::DivByZero;
    default:
        return TValue::Unordered;
    }
}

void TTask2Rules::RunTest()
{
    const QString text = Expression();
    if (m_info)
        m_log ? m_log(text) : WriteLog(text);
    TRational result;
    m_args.clear();
    const TValue verdict = value(text, result);
    if (verdict != TValue::Unpaired) {
        // The staged evaluator still writes what it finds wrong to the log; the verdict is exact.
        bool divByZero = false;
        int errorCode = 0;
        Evaluate(text, divByZero, errorCode);
    }
    switch (verdict) {
    case TValue::Number:
        // Any brackets that reach the target are accepted, not just those of the solution.
        if (result == TRational(std::int64_t(Target))) {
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

// Leaves the verdict, its arguments and the log alone, so it can be called after every click.
TConstText TTask2Rules::currentValue() const
{
    TRational result;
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
    // The level comes first because drawing and showing both read it.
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
    // An empty writer sends tested rows back to WriteLog.
    m_log = std::move(writer);
}

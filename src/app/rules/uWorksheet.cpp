/*
 * Builds printable sheets of arithmetic problems with their answers. The makers for signs,
 * brackets and digits set up one rules object and return a callable; each call starts a new game
 * on that object and turns it into one item of text. Make checks the request, gets a callable from
 * the exercise's table entry and calls it until the sheet is full. The checks and the sheet look
 * the exercise up through the same exercises::Find.
 */
#include "uWorksheet.h"

#include "Platform.h"
#include "RulesCommon.h"
#include "uExercises.h"
#include "uGame4Model.h"
#include "uTask1Rules.h"
#include "uTask2Rules.h"
#include "uTask3Rules.h"

#include <QSet>
#include <algorithm>
#include <memory>

namespace {

// "12+3*4" becomes "12 + 3 * 4" before SchoolSigns gets it.
QString Spaced(const QString& expression)
{
    QString text;
    for (const QChar c : expression) {
        // The program's signs and the school's alike.
        if (QStringView(u"+-*/\u2212\u00B7:").contains(c))
            text += u' ' + QString(c) + u' ';
        else
            text += c;
    }
    return SchoolSigns(text);
}

// Asks for the expression of one game twice, with boxes and with the real signs. The boxes bring
// their own spaces, so only the answer goes through Spaced.
TWorksheetItem Signs(TTask1Rules& rules)
{
    rules.NewGame();
    std::array<QString, 7> boxes;
    std::array<QString, 7> solution;
    // Signs are numbered from 2, so slots 0 and 1 stay empty; with seven slots the highest Level
    // that fits is 6.
    for (int k = 2; k <= rules.Level; ++k) {
        boxes[size_t(k)] = QStringLiteral(" □ ");
        solution[size_t(k)] = rules.solutionSign(k);
    }
    const QString target = u' ' + rules.targetText();
    return {rules.Expression(boxes) + target, Spaced(rules.Expression(solution)) + target};
}

TWorksheetItem Brackets(TTask2Rules& rules)
{
    rules.NewGame();
    QString answer;
    // Sign k stands between terms k and k - 1: level 3 gives term 3, sign 3, term 2, sign 2, term
    // 1.
    for (int k = rules.Level; k >= 1; --k) {
        answer += rules.TermText(k);
        if (k > 1)
            answer += rules.signLabelText(k);
    }
    const QString target = u' ' + rules.targetText();
    return {Spaced(rules.Expression()) + target, Spaced(answer) + target};
}

TWorksheetItem Digits(TTask3Rules& rules)
{
    rules.NewGame();
    QList<QPair<int, QString>> made;
    for (const QString& answer : std::as_const(rules.Answers()))
        made.append({answer.toInt(), Spaced(rules.madeBy(answer.toInt()))});
    // Sorted as numbers, since text order would put "10" before "9".
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList numbers;
    for (const auto& [number, expression] : std::as_const(made))
        numbers << QString::number(number);
    return {rules.Digits().join(QStringLiteral("  ")), numbers.join(QStringLiteral(", ")),
            rules.Digits(), made};
}

TWorksheetItem Example()
{
    QString text;
    int value = 0;
    MakeExample(text, value);
    return {Spaced(text) + QStringLiteral(" = "), QString::number(value)};
}

} // namespace

namespace worksheet {

// std::function needs a callable that can be copied, so the rules sit behind a shared_ptr: copies
// of the result go on with the same object.
std::function<TWorksheetItem()> SignProblems(int level, const TTargetRanges& ranges)
{
    auto rules = std::make_shared<TTask1Rules>();
    rules->setLevel(level);
    rules->setRanges(ranges);
    return [rules] { return Signs(*rules); };
}

std::function<TWorksheetItem()> BracketProblems(int level, const TTargetRanges& ranges)
{
    auto rules = std::make_shared<TTask2Rules>();
    rules->setLevel(level);
    rules->setRanges(ranges);
    return [rules] { return Brackets(*rules); };
}

std::function<TWorksheetItem()> DigitProblems(int level, const TTargetRanges&)
{
    auto rules = std::make_shared<TTask3Rules>();
    rules->setLevel(level);
    return [rules] { return Digits(*rules); };
}

std::function<TWorksheetItem()> ExampleProblems(int, const TTargetRanges&)
{
    return Example;
}

// When it returns false, minimum and maximum are left as they were.
bool LevelRange(int exercise, int& minimum, int& maximum)
{
    const TExercise* found = exercises::Find(exercise);
    if (!found)
        return false;
    minimum = found->minLevel;
    maximum = found->maxLevel;
    return true;
}

// The exercise is checked first, because only a known one has level bounds. Both bounds are
// themselves allowed.
QString CheckRequest(int exercise, int level, int count)
{
    int minimum = 0;
    int maximum = 0;
    if (!LevelRange(exercise, minimum, maximum))
        return QStringLiteral("Нет задания %1: есть задания с 1 по %2.")
            .arg(exercise)
            .arg(exercises::All().size());
    if (level < minimum || level > maximum)
        return QStringLiteral("У задания %1 нет уровня %2: есть уровни с %3 по %4.")
            .arg(exercise)
            .arg(level)
            .arg(minimum)
            .arg(maximum);
    if (count < 1 || count > MaxCount)
        return QStringLiteral("Число примеров должно быть от 1 до %1, а не %2.")
            .arg(MaxCount)
            .arg(count);
    return {};
}

QString ConstantsFile(int exercise)
{
    const TExercise* found = exercises::Find(exercise);
    return found ? QStringLiteral("const_") + found->id + QStringLiteral(".txt") : QString();
}

std::optional<TWorksheet> Make(int exercise, int level, int count, const TTargetRanges& ranges)
{
    if (!CheckRequest(exercise, level, count).isEmpty())
        return std::nullopt;
    TWorksheet sheet;
    sheet.exercise = exercise;
    sheet.level = level;
    // CheckRequest has already found this exercise, so Find does not return null here.
    const TExercise& kind = *exercises::Find(exercise);
    sheet.title = kind.title;
    sheet.task = kind.sheetTask;
    const std::function<TWorksheetItem()> next = kind.sheetMaker(level, ranges);
    QSet<QString> seen;
    // A low level has few problems: after many repeats the sheet takes repeats too.
    for (int tries = 0; sheet.items.size() < count; ++tries) {
        TWorksheetItem item = next();
        // tries counts every pass, not only repeats. For 20 problems, repeats are skipped during
        // the first 1000 passes; after that each pass adds an item, so the loop ends even if the
        // level has fewer than 20 different problems.
        if (seen.contains(item.problem) && tries < 50 * count)
            continue;
        seen.insert(item.problem);
        sheet.items.append(item);
    }
    return sheet;
}

} // namespace worksheet

#include "uPostfix.h"

#include "Convert.h"
#include "Errors.h"
#include "Log.h"

#include <QStringList>
#include <exception>
#include <utility>
#include <vector>

namespace {

// One level of evaluation: the whole expression, or the contents of one bracket. Levels live
// on an explicit stack instead of the call stack, so nesting depth is bounded by memory only.
struct Level
{
    explicit Level(QStringView expr) : expression(expr) {}

    // Views into the caller's text or into the working text of the level above; that text is
    // left alone while this level runs, and moving a QString keeps its buffer.
    QStringView expression;
    QString owned;
    bool hasOwned = false;
    qsizetype pos = 0;     // bracket scan position
    qsizetype partner = 0; // closing bracket of the contents being evaluated one level down
    int stage = 1;
    long double result = 0;

    QStringView text() const { return hasOwned ? QStringView(owned) : expression; }
    void setText(const QString& t)
    {
        owned = t;
        hasOwned = true;
    }
};

QChar firstChar(QStringView text)
{
    return text.isEmpty() ? QChar() : text.front();
}

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 32) {
            return false;
        }
    }
    return true;
}

QString messageOf(const std::exception& e)
{
    if (auto* error = dynamic_cast<const TError*>(&e)) {
        return error->message();
    }
    return QString::fromLocal8Bit(e.what());
}

QString valueLine(const Level& level, bool divByZero)
{
    const QStringView text = level.text();
    QString line;
    line.reserve(level.expression.size() + 2 * text.size() + 32);
    line.append(u"value=").append(level.expression).append(u" s=").append(text);
    line.append(u" t=").append(text).append(u" idz=").append(divByZero ? u"-1" : u"0");
    line.append(u" errStep").append(QString::number(level.stage));
    return line;
}

// Finds the next "(" from level.pos on and its partner; false when the scan reaches the end.
bool nextBracket(Level& level)
{
    const QStringView text = level.text();
    for (; level.pos < text.size(); ++level.pos) {
        if (text[level.pos] != u'(') {
            continue;
        }
        int depth = 0;
        for (qsizetype j = level.pos + 1; j < text.size(); ++j) {
            if (text[j] == u'(') {
                ++depth;
            } else if (text[j] == u')') {
                if (depth == 0) {
                    level.partner = j;
                    return true;
                }
                --depth;
            }
        }
        throw TError(
            QStringLiteral("No closing bracket for \"(\" at position %1").arg(level.pos + 1));
    }
    return false;
}

// A cut falls before an operator that is not the text's first character and not a sign
// directly after a leading operator; the last character never starts a token.
void cutTokens(QStringView rest, QStringList& tokens)
{
    qsizetype k = 0;
    while (k < rest.size() - 1) {
        if (IsOperator(rest[k]) && k >= 1 && !(k == 1 && IsOperator(rest[0]))) {
            tokens.append(rest.left(k).toString());
            rest = rest.mid(k);
            k = 0;
        } else {
            ++k;
        }
    }
    tokens.append(rest.toString());
}

// The token list of one evaluation, kept as the tokens a pass has already produced followed by
// those it has not reached yet, so each pass is linear however long the text is.
struct TokenList
{
    QStringList done;
    QStringList pending;
    qsizetype next = 0; // first token of pending not yet taken

    qsizetype remaining() const { return pending.size() - next; }
    QString take() { return pending[next++]; }
    // The list as it stands, for the log.
    QString line() const
    {
        QString text = QStringLiteral("ts=");
        auto add = [&text](const QString& token) {
            text += token;
            text += QLatin1String("\r\n");
        };
        for (const QString& token : done) {
            add(token);
        }
        for (qsizetype i = next; i < pending.size(); ++i) {
            add(pending[i]);
        }
        return text;
    }
};

// Stages 2 to 7 on a bracket-free working text. Errors of the token stages are handled here;
// anything thrown out of this function belongs to the level's outer handling.
void evaluateFlat(Level& level, bool& divByZero, int& errorCode)
{
    // Cutting.
    level.stage = 2;
    TokenList list;
    try {
        cutTokens(level.text(), list.pending);

        // Multiplication and division, left to right; a merged token meets the next one in turn.
        level.stage = 3;
        list.done.reserve(list.pending.size());
        list.done.append(list.take());
        while (list.remaining() > 0) {
            const QString& token = list.pending.at(list.next);
            const QChar op = firstChar(token);
            if (!IsMulDiv(op)) {
                list.done.append(list.take());
                continue;
            }
            if (op == u'/' && QStringView(token).mid(1) == u"0") {
                divByZero = true;
                level.result = 0;
                return;
            }
            // Operands leave the list before they are read, as the error log shows them.
            const bool atFront = list.done.size() == 1;
            const QString left = list.done.takeLast();
            const QString right = list.take();
            level.setText(right);
            const long double a = StrToFloat(atFront ? left : left.mid(1));
            const long double b = StrToFloat(right.mid(1));
            const QString value = FloatToStr(ApplyOperator(right, a, b));
            list.done.append(atFront ? value : JoinSign(firstChar(left), value));
        }
        list.pending = std::exchange(list.done, {});
        list.next = 0;

        // Addition and subtraction, left to right; the value so far stays in front.
        level.stage = 4;
        while (list.remaining() > 1) {
            const QString left = list.take();
            const QString right = list.take();
            level.setText(right);
            const long double a = StrToFloat(left);
            const long double b = StrToFloat(right.mid(1));
            list.pending[--list.next] = FloatToStr(ApplyOperator(right, a, b));
        }

        // Joining.
        level.stage = 5;
        QString joined;
        for (qsizetype i = list.next; i < list.pending.size(); ++i) {
            joined += list.pending[i];
            joined += QLatin1String("\r\n");
        }
        level.setText(StripControlChars(joined));
        level.stage = 6;
    } catch (const std::exception& e) {
        WriteLog(messageOf(e));
        WriteLog(valueLine(level, divByZero));
        WriteLog(list.line());
        errorCode = 2;
    }

    // Final value.
    level.result = StrToFloat(level.text().toString());
    level.stage = 7;
    if (errorCode != 0) {
        WriteLog(valueLine(level, divByZero));
    }
}

} // namespace

long double Evaluate(const QString& expression, bool& divByZero, int& errorCode)
{
    // Every level, nested ones included, starts with a clean error code.
    errorCode = 0;
    if (isBlank(expression)) {
        return 0;
    }

    std::vector<Level> levels;
    levels.emplace_back(expression);
    long double returned = 0;
    bool childReturned = false;
    // An error the handler of a lower level could not log; it surfaces in the level above,
    // exactly where a nested call would have thrown it.
    std::exception_ptr escaped;

    for (;;) {
        Level& level = levels.back();
        try {
            if (escaped) {
                const std::exception_ptr error = std::exchange(escaped, nullptr);
                std::rethrow_exception(error);
            }
            if (childReturned) {
                // Write the bracket's value back over the bracket and go on after it.
                childReturned = false;
                const QStringView text = level.text();
                QString replaced;
                replaced.append(text.left(level.pos)).append(FloatToStr(returned));
                replaced.append(text.mid(level.partner + 1));
                level.setText(replaced);
                ++level.pos;
            }

            // Brackets: evaluate the contents one level down.
            if (nextBracket(level)) {
                const QStringView inner =
                    level.text().mid(level.pos + 1, level.partner - level.pos - 1);
                errorCode = 0;
                if (isBlank(inner)) {
                    returned = 0;
                    childReturned = true;
                } else {
                    levels.emplace_back(inner);
                }
                continue;
            }

            evaluateFlat(level, divByZero, errorCode);
        } catch (const std::exception& e) {
            try {
                WriteLog(messageOf(e));
                WriteLog(valueLine(level, divByZero));
            } catch (...) {
                // The log writer failed: that error is not caught again at this level.
                levels.pop_back();
                if (levels.empty()) {
                    throw;
                }
                escaped = std::current_exception();
                continue;
            }
            errorCode = 1;
        }

        returned = level.result;
        levels.pop_back();
        if (levels.empty()) {
            return returned;
        }
        childReturned = true;
    }
}

long double ApplyOperator(const QString& op, long double left, long double right)
{
    switch (firstChar(op).unicode()) {
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'*':
        return left * right;
    case u'/':
        return right == 0 ? 0 : left / right;
    default:
        return 0;
    }
}

bool IsOperator(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

bool IsMulDiv(QChar c)
{
    return c == u'*' || c == u'/';
}

QString JoinSign(QChar op, const QString& value)
{
    if (!value.startsWith(u'-')) {
        return op + value;
    }
    if (op == u'-') {
        return u'+' + value.mid(1);
    }
    return value;
}

QString StripControlChars(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 13) {
            result += c;
        }
    }
    return result;
}

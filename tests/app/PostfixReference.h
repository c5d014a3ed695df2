#pragma once

// The evaluator as it was first written, straightforward on QString and QStringList, kept as the
// reference the faster one must match in value, flag, error code and every log entry.

#include "Convert.h"
#include "Errors.h"
#include "Log.h"

#include <QStringList>
#include <exception>
#include <utility>
#include <vector>

namespace reference {

inline long double ApplyOperator(const QString& op, long double left, long double right);
inline bool IsOperator(QChar c);
inline bool IsMulDiv(QChar c);
inline QString JoinSign(QChar op, const QString& value);
inline QString StripControlChars(const QString& text);

// One level of evaluation: the whole expression, or the contents of one bracket. Levels live
// on an explicit stack instead of the call stack, so nesting depth is bounded by memory only.
// The working text is `done` followed by `rest`: the bracket pass only ever moves forward, so
// the part it has not reached is still the caller's own text and is never copied.
struct Level
{
    explicit Level(QStringView expr) : expression(expr), rest(expr) {}

    QStringView expression; // a view into the caller's text, like rest
    QString done;
    QStringView rest;
    qsizetype close = 0; // offset in rest of the ")" whose contents are evaluated one level down
    int stage = 1;
    long double result = 0;

    // The working text, once it is in one piece (after the bracket pass).
    QStringView text() const { return done.isEmpty() ? rest : QStringView(done); }
    void join()
    {
        if (!done.isEmpty() && !rest.isEmpty()) {
            done.append(rest);
            rest = {};
        }
    }
    void setText(const QString& t)
    {
        done = t;
        rest = {};
    }
};

// The partner of every "(" of the caller's text, found once: the first ")" after it at depth
// 0, which is the ")" that takes it off a stack. The text the bracket pass has not reached is
// still the caller's, so one table serves every level.
class Partners
{
public:
    explicit Partners(QStringView text) : m_text(text) {}

    // Partner of the "(" at `open`, both positions in the caller's text; -1 when it has none.
    qsizetype of(qsizetype open)
    {
        if (m_partner.empty()) {
            m_partner.assign(std::size_t(m_text.size()), -1);
            std::vector<qsizetype> pending;
            for (qsizetype k = 0; k < m_text.size(); ++k) {
                if (m_text[k] == u'(') {
                    pending.push_back(k);
                } else if (m_text[k] == u')' && !pending.empty()) {
                    m_partner[std::size_t(pending.back())] = k;
                    pending.pop_back();
                }
            }
        }
        return m_partner[std::size_t(open)];
    }
    qsizetype offsetOf(QStringView part) const { return part.data() - m_text.data(); }

private:
    QStringView m_text;
    std::vector<qsizetype> m_partner;
};

inline QChar firstChar(QStringView text)
{
    return text.isEmpty() ? QChar() : text.front();
}

inline bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 32) {
            return false;
        }
    }
    return true;
}

inline QString messageOf(const std::exception& e)
{
    if (auto* error = dynamic_cast<const TError*>(&e)) {
        return error->message();
    }
    return QString::fromLocal8Bit(e.what());
}

inline QString valueLine(const Level& level, bool divByZero)
{
    QString line;
    line.reserve(level.expression.size() + 2 * (level.done.size() + level.rest.size()) + 32);
    line.append(u"value=").append(level.expression);
    line.append(u" s=").append(level.done).append(level.rest);
    line.append(u" t=").append(level.done).append(level.rest);
    line.append(u" idz=").append(divByZero ? u"-1" : u"0");
    line.append(u" errStep").append(QString::number(level.stage));
    return line;
}

// Moves the scan to the next "(" and finds its partner; false when no "(" is left.
inline bool nextBracket(Level& level, Partners& partners)
{
    const qsizetype open = level.rest.indexOf(u'(');
    if (open < 0) {
        return false;
    }
    const qsizetype base = partners.offsetOf(level.rest);
    const qsizetype close = partners.of(base + open) - base;
    if (close <= open || close >= level.rest.size()) {
        throw TError(QStringLiteral("No closing bracket for \"(\" at position %1")
                         .arg(level.done.size() + open + 1));
    }
    level.done.append(level.rest.left(open));
    level.rest = level.rest.mid(open);
    level.close = close - open;
    return true;
}

// A cut falls before an operator that is not the text's first character and not a sign
// directly after a leading operator; the last character never starts a token.
inline void cutTokens(QStringView rest, QStringList& tokens)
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
inline void evaluateFlat(Level& level, bool& divByZero, int& errorCode)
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

inline long double Evaluate(const QString& expression, bool& divByZero, int& errorCode)
{
    // Every level, nested ones included, starts with a clean error code.
    errorCode = 0;
    if (isBlank(expression)) {
        return 0;
    }

    std::vector<Level> levels;
    levels.emplace_back(expression);
    Partners partners(expression);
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
                // The bracket's value takes the bracket's place; the scan goes on after it.
                childReturned = false;
                level.done.append(FloatToStr(returned));
                level.rest = level.rest.mid(level.close + 1);
            }

            // Brackets: evaluate the contents one level down.
            if (nextBracket(level, partners)) {
                const QStringView inner = level.rest.mid(1, level.close - 1);
                errorCode = 0;
                if (isBlank(inner)) {
                    returned = 0;
                    childReturned = true;
                } else {
                    levels.emplace_back(inner);
                }
                continue;
            }
            level.join();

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

inline long double ApplyOperator(const QString& op, long double left, long double right)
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

inline bool IsOperator(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

inline bool IsMulDiv(QChar c)
{
    return c == u'*' || c == u'/';
}

inline QString JoinSign(QChar op, const QString& value)
{
    if (!value.startsWith(u'-')) {
        return op + value;
    }
    if (op == u'-') {
        return u'+' + value.mid(1);
    }
    return value;
}

inline QString StripControlChars(const QString& text)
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

} // namespace reference

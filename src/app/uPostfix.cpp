#include "uPostfix.h"

#include "Convert.h"
#include "Errors.h"
#include "Log.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace {

QChar firstChar(QStringView text)
{
    return text.isEmpty() ? QChar() : text.front();
}

// The text of a token, or of the working text once the bracket pass is over: a piece of the
// expression or of a computed value. The operator that re-attaching a sign puts in front of a
// value is kept apart, so no token's text is ever copied.
struct Token
{
    Token() = default;
    explicit Token(QStringView text, bool computedValue = false)
        : body(text), computed(computedValue)
    {
    }
    Token(QChar op, QStringView value, bool computedValue)
        : body(value), sign(op), hasSign(true), computed(computedValue)
    {
    }

    QStringView body;
    QChar sign;
    bool hasSign = false;
    bool computed = false; // the text of a value this level computed, not of the expression

    QChar first() const { return hasSign ? sign : firstChar(body); }
    // The number after the token's operator.
    QStringView operand() const { return hasSign ? body : body.mid(1); }
    void appendTo(QString& text) const
    {
        if (hasSign) {
            text += sign;
        }
        text += body;
    }
};

// JoinSign on the text of a computed value.
Token joinSign(QChar op, QStringView value)
{
    if (!value.startsWith(u'-')) {
        return {op, value, true};
    }
    if (op == u'-') {
        return {u'+', value.mid(1), true};
    }
    return Token{value, true};
}

// The value of a whole number of at most 18 digits with at most one sign, nothing else; such a
// value is exact in an extended real, so this is what StrToFloat gives. False for any other text.
inline bool readInteger(const char16_t* p, const char16_t* const end, long double& value)
{
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) {
        negative = *p == u'-';
        ++p;
    }
    if (p == end || end - p > 18) {
        return false;
    }
    std::uint64_t n = 0;
    do {
        const unsigned digit = unsigned(*p) - u'0';
        if (digit > 9) {
            return false;
        }
        n = n * 10 + digit;
    } while (++p < end);
    const auto magnitude = static_cast<long double>(n);
    value = negative ? -magnitude : magnitude;
    return true;
}

// Digits the expression itself gives are read without the general reader; the text of a
// computed value always goes through it, as every value the floor rounds does.
long double readNumber(QStringView text, bool computed)
{
    long double value = 0;
    if (!computed && readInteger(text.utf16(), text.utf16() + text.size(), value)) {
        return value;
    }
    return StrToFloat(text);
}

long double readWhole(const Token& token)
{
    if (!token.hasSign) {
        return readNumber(token.body, token.computed);
    }
    QString text;
    token.appendTo(text);
    return readNumber(text, token.computed);
}

long double readOperand(const Token& token)
{
    return readNumber(token.operand(), token.computed);
}

bool isOperatorChar(QChar c)
{
    // "*", "+", "-" and "/" are 0, 1, 3 and 5 past "*": one range check and one bit test.
    const unsigned offset = unsigned(c.unicode()) - u'*';
    return offset <= 5 && ((0x2Bu >> offset) & 1u) != 0;
}

bool isMulDivChar(QChar c)
{
    return c.unicode() == u'*' || c.unicode() == u'/';
}

// True when joining the token alone gives back its own text.
bool isPlain(const Token& token)
{
    if (token.hasSign) {
        return false;
    }
    for (QChar c : token.body) {
        if (c.unicode() <= 13) {
            return false;
        }
    }
    return true;
}

long double apply(QChar op, long double left, long double right)
{
    switch (op.unicode()) {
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

bool hasOpenBracket(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    return std::find(begin, end, u'(') != end;
}

// The short path: a bracket-free text whose every number is a whole number of at most 18
// digits, as the exercises write them. It makes the token list's passes with the same number
// texts in one sweep, without the list: a product or quotient joins the term before it at
// once, and a term is added when the next token shows it is complete, which gives the same
// operations in the same order. Each computed value is read back from its text at once, where
// the list reads that same text later, once. Anything else is left to the list, which then
// starts afresh: until then nothing was logged or set.
bool evaluateSimple(QStringView text, bool& divByZero, long double& result)
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    if (size == 0) {
        return false;
    }
    // The term being built (its operator, none for the first) and the sum of those before it.
    char16_t termOp = 0;
    long double term = 0;
    long double sum = 0;
    bool zeroDivisor = false;
    // Reads the token from start to end; false when the list has to take the text.
    const auto take = [&](qsizetype start, qsizetype end) {
        const char16_t* begin = chars + start;
        if (start == 0) {
            return readInteger(begin, chars + end, term);
        }
        const char16_t op = *begin++;
        long double operand = 0;
        if (!readInteger(begin, chars + end, operand)) {
            return false;
        }
        if (op == u'+' || op == u'-') {
            if (termOp != 0) {
                const QString value = FloatToStr(apply(QChar(termOp), sum, term));
                if (!TryStrToFloat(value, sum)) {
                    return false;
                }
            } else {
                sum = term;
            }
            termOp = op;
            term = operand;
            return true;
        }
        if (op == u'/' && end - start == 2 && *begin == u'0') {
            zeroDivisor = true;
            return true;
        }
        const QString value = FloatToStr(apply(QChar(op), term, operand));
        const QStringView view(value);
        // JoinSign: after the first term the sign of a negative value goes into the operator.
        if (termOp != 0 && view.startsWith(u'-')) {
            termOp = termOp == u'-' ? u'+' : u'-';
            return TryStrToFloat(view.mid(1), term);
        }
        return TryStrToFloat(view, term);
    };
    // The cuts of cutTokens.
    qsizetype start = 0;
    for (qsizetype k = 1; k < size - 1; ++k) {
        if (isOperatorChar(QChar(chars[k])) &&
            !(k == start + 1 && isOperatorChar(QChar(chars[start])))) {
            if (!take(start, k)) {
                return false;
            }
            if (zeroDivisor) {
                // The full evaluation takes brackets first: an unpaired one further on is its
                // error, and a paired one has its contents evaluated, before the division.
                if (hasOpenBracket(text.mid(k))) {
                    return false;
                }
                divByZero = true;
                result = 0;
                return true;
            }
            start = k;
        }
    }
    if (!take(start, size)) {
        return false;
    }
    if (zeroDivisor) {
        divByZero = true;
        result = 0;
        return true;
    }
    if (termOp == 0) {
        result = term;
        return true;
    }
    const QString value = FloatToStr(apply(QChar(termOp), sum, term));
    return TryStrToFloat(value, result);
}

// Drops elements from the end without the reallocation check of resize and clear.
template <typename T, qsizetype N> void truncate(QVarLengthArray<T, N>& array, qsizetype size)
{
    while (array.size() > size) {
        array.removeLast();
    }
}

// Storage one evaluation reuses at every level: the token list and the texts of the values
// computed, which tokens and the working text point into. A level's tokens and values are
// only needed until the level is done, and levels finish one at a time.
struct Scratch
{
    QVarLengthArray<Token, 16> tokens;
    QVarLengthArray<QString, 8> values;

    // Moving a QString keeps its characters where they are, so the view stays valid.
    QStringView keep(QString text)
    {
        values.push_back(std::move(text));
        return values.back();
    }
};

// One level of evaluation: the whole expression, or the contents of one bracket. Levels live
// on an explicit stack instead of the call stack, so nesting depth is bounded by memory only.
// During the bracket pass the working text is `done` followed by `rest`: the pass only ever
// moves forward, so the part it has not reached is still the caller's own text and is never
// copied. After it the working text is `work`.
struct Level
{
    explicit Level(QStringView expr = {}) : expression(expr), rest(expr) {}

    QStringView expression; // a view into the caller's text, like rest
    QString done;
    QStringView rest;
    qsizetype close = 0; // offset in rest of the ")" whose contents are evaluated one level down
    Token work;
    bool flat = false; // the bracket pass is over and `work` holds the working text
    int stage = 1;
    long double result = 0;

    // Puts the working text in one piece once the bracket pass is over.
    void join()
    {
        if (!done.isEmpty() && !rest.isEmpty()) {
            done.append(rest);
        }
        work = Token{done.isEmpty() ? rest : QStringView(done)};
        flat = true;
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
    QString working;
    if (level.flat) {
        level.work.appendTo(working);
    } else {
        working.append(level.done).append(level.rest);
    }
    QString line;
    line.reserve(level.expression.size() + 2 * working.size() + 32);
    line.append(u"value=").append(level.expression);
    line.append(u" s=").append(working);
    line.append(u" t=").append(working);
    line.append(u" idz=").append(divByZero ? u"-1" : u"0");
    line.append(u" errStep").append(QString::number(level.stage));
    return line;
}

// Moves the scan to the next "(" and finds its partner; false when no "(" is left.
bool nextBracket(Level& level, Partners& partners)
{
    // A plain loop: the texts are a few characters long, too short for indexOf to pay.
    const char16_t* const begin = level.rest.utf16();
    const char16_t* const end = begin + level.rest.size();
    const char16_t* const found = std::find(begin, end, u'(');
    if (found == end) {
        return false;
    }
    const qsizetype open = found - begin;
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

// A cut falls before an operator that is not a token's first character and not a sign
// directly after a token's leading operator; the text's last character never starts a token.
void cutTokens(QStringView text, QVarLengthArray<Token, 16>& tokens)
{
    qsizetype start = 0;
    for (qsizetype k = 1; k < text.size() - 1; ++k) {
        if (isOperatorChar(text[k]) && !(k == start + 1 && isOperatorChar(text[start]))) {
            tokens.append(Token{text.mid(start, k - start)});
            start = k;
        }
    }
    tokens.append(Token{text.mid(start)});
}

// The token list of one evaluation in one array: the tokens a pass has already produced, then
// a gap, then those it has not reached yet, so each pass is linear however long the text is.
struct TokenList
{
    QVarLengthArray<Token, 16>& tokens;
    qsizetype doneEnd = 0; // tokens before it are the pass's output
    qsizetype next = 0;    // first token not yet taken

    // The list as it stands, for the log.
    QString line() const
    {
        QString text = QStringLiteral("ts=");
        const auto add = [&text](const Token& token) {
            token.appendTo(text);
            text += QLatin1String("\r\n");
        };
        for (qsizetype i = 0; i < doneEnd; ++i) {
            add(tokens[i]);
        }
        for (qsizetype i = next; i < tokens.size(); ++i) {
            add(tokens[i]);
        }
        return text;
    }
};

// Stages 2 to 7 on a bracket-free working text. Errors of the token stages are handled here;
// anything thrown out of this function belongs to the level's outer handling.
void evaluateFlat(Level& level, Scratch& scratch, bool& divByZero, int& errorCode)
{
    // Cutting.
    level.stage = 2;
    TokenList list{scratch.tokens};
    truncate(scratch.tokens, 0);
    truncate(scratch.values, 0);
    try {
        cutTokens(level.work.body, list.tokens);

        // Multiplication and division, left to right; a merged token meets the next one in turn.
        // The merged token goes where the left operand was, so the list shrinks in place.
        level.stage = 3;
        list.doneEnd = list.next = 1;
        while (list.next < list.tokens.size()) {
            const Token token = list.tokens[list.next];
            const QChar op = token.first();
            if (!isMulDivChar(op)) {
                list.tokens[list.doneEnd++] = list.tokens[list.next++];
                continue;
            }
            const QStringView divisor = token.operand();
            if (op == u'/' && divisor.size() == 1 && divisor.front() == u'0') {
                divByZero = true;
                level.result = 0;
                return;
            }
            // Operands leave the list before they are read, as the error log shows them.
            const bool atFront = list.doneEnd == 1;
            const Token left = list.tokens[--list.doneEnd];
            ++list.next;
            level.work = token;
            const long double a = atFront ? readWhole(left) : readOperand(left);
            const long double b = readOperand(token);
            const QStringView value = scratch.keep(FloatToStr(apply(op, a, b)));
            list.tokens[list.doneEnd++] =
                atFront ? Token{value, true} : joinSign(left.first(), value);
        }
        truncate(list.tokens, list.doneEnd);
        list.doneEnd = list.next = 0;

        // Addition and subtraction, left to right; the value so far stays in front.
        level.stage = 4;
        while (list.tokens.size() - list.next > 1) {
            const Token left = list.tokens[list.next++];
            const Token right = list.tokens[list.next++];
            level.work = right;
            const long double a = readWhole(left);
            const long double b = readOperand(right);
            list.tokens[--list.next] =
                Token{scratch.keep(FloatToStr(apply(right.first(), a, b))), true};
        }

        // Joining: every token followed by a line break, control characters removed. A single
        // token without control characters is its own result.
        level.stage = 5;
        if (list.tokens.size() - list.next == 1 && isPlain(list.tokens[list.next])) {
            level.work = list.tokens[list.next];
        } else {
            QString joined;
            for (qsizetype i = list.next; i < list.tokens.size(); ++i) {
                list.tokens[i].appendTo(joined);
                joined += QLatin1String("\r\n");
            }
            level.work = Token{scratch.keep(StripControlChars(joined)), true};
        }
        level.stage = 6;
    } catch (const std::exception& e) {
        WriteLog(messageOf(e));
        WriteLog(valueLine(level, divByZero));
        WriteLog(list.line());
        errorCode = 2;
    }

    // Final value.
    level.result = readWhole(level.work);
    level.stage = 7;
    if (errorCode != 0) {
        WriteLog(valueLine(level, divByZero));
    }
}

// Without brackets there is one level and nothing to nest; the handling is that of a level of
// the general loop below.
long double evaluateWithoutBrackets(QStringView expression, bool& divByZero, int& errorCode)
{
    Level level(expression);
    Scratch scratch;
    try {
        level.join();
        evaluateFlat(level, scratch, divByZero, errorCode);
    } catch (const std::exception& e) {
        // A failing log writer's error is not caught again: it reaches the caller.
        WriteLog(messageOf(e));
        WriteLog(valueLine(level, divByZero));
        errorCode = 1;
    }
    return level.result;
}

} // namespace

long double Evaluate(const QString& expression, bool& divByZero, int& errorCode)
{
    // Every level, nested ones included, starts with a clean error code.
    errorCode = 0;
    // The short path takes no blank text and no bracket, so it can come first.
    long double result = 0;
    if (evaluateSimple(expression, divByZero, result)) {
        return result;
    }
    if (isBlank(expression)) {
        return 0;
    }
    if (!hasOpenBracket(expression)) {
        return evaluateWithoutBrackets(expression, divByZero, errorCode);
    }

    QVarLengthArray<Level, 4> levels;
    levels.emplace_back(expression);
    Partners partners(expression);
    Scratch scratch;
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

            // An error code left by a bracket is logged again once the value is read: the list
            // does that.
            if (errorCode == 0 && evaluateSimple(level.work.body, divByZero, level.result)) {
                level.stage = 7;
            } else {
                evaluateFlat(level, scratch, divByZero, errorCode);
            }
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
    return apply(firstChar(op), left, right);
}

bool IsOperator(QChar c)
{
    return isOperatorChar(c);
}

bool IsMulDiv(QChar c)
{
    return isMulDivChar(c);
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

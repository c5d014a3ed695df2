/*
 * Computes exactly with fractions of 64-bit integers and evaluates arithmetic in two forms:
 * written text, and a list of operands with sign codes. A valid fraction is in lowest terms with a
 * positive denominator, which Fraction establishes; denominator 0 marks an invalid one, and it
 * spreads through every later operation. Overflow is caught before it happens by add and multiply.
 * ExactValue works with fractions and names the kind of failure, while WholeSteps stays with whole
 * numbers and only answers false.
 */
#include "uRational.h"

#include <limits>
#include <numeric>

namespace {

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

// Checked steps of 64-bit arithmetic: false where the result does not fit.
bool add(std::int64_t a, std::int64_t b, std::int64_t& r)
{
    // The bound is moved to the other side because the sum itself could overflow, which is
    // undefined for signed integers. Max - b with b above 0, and Min - b with b below 0, both fit.
    if ((b > 0 && a > Max - b) || (b < 0 && a < Min - b))
        return false;
    r = a + b;
    return true;
}

bool multiply(std::int64_t a, std::int64_t b, std::int64_t& r)
{
    // Each pair of signs has its own bound, found by division: with a = 10 the largest b allowed
    // is 922337203685477580. Min is divided only by positive numbers, since Min / -1 would itself
    // overflow, and a zero factor passes without being a divisor.
    if (a > 0) {
        if (b > 0 ? a > Max / b : b < Min / a)
            return false;
    } else if (b > 0) {
        if (a < Min / b)
            return false;
    } else if (a != 0 && b < Max / a) {
        return false;
    }
    r = a * b;
    return true;
}

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Every "(" has its ")" to the right of it and every ")" its "(" to the left.
bool paired(QStringView text)
{
    qsizetype depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

TRational apply(char16_t sign, TRational a, TRational b)
{
    switch (sign) {
    case u'+':
        return a + b;
    case u'-':
        return a - b;
    case u'*':
        return a * b;
    default:
        return a / b;
    }
}

int precedence(char16_t sign)
{
    return sign == u'*' || sign == u'/' ? 2 : 1;
}

} // namespace

TRational TRational::Fraction(std::int64_t numerator, std::int64_t denominator)
{
    // The smallest 64-bit number has no positive counterpart: it counts as too big.
    if (denominator == 0 || numerator == Min || denominator == Min)
        return Invalid();
    // 6/-4 is cut by 2 to 3/-2 and then becomes -3/2; 0/5 becomes 0/1, so equal values share one
    // form.
    const std::int64_t g = std::gcd(numerator, denominator);
    TRational r;
    r.m_num = numerator / g;
    r.m_den = denominator / g;
    if (r.m_den < 0) {
        r.m_num = -r.m_num;
        r.m_den = -r.m_den;
    }
    return r;
}

TRational TRational::Invalid()
{
    TRational r;
    r.m_den = 0;
    return r;
}

TRational operator+(TRational a, TRational b)
{
    if (!a.isValid() || !b.isValid())
        return TRational::Invalid();
    // Only the part of each denominator that the other lacks is multiplied in: for 1/6 + 1/4, g is
    // 2, the sum is 2 + 3 and the denominator 3*4, giving 5/12 rather than passing through 24.
    const std::int64_t g = std::gcd(a.m_den, b.m_den);
    std::int64_t left = 0, right = 0, sum = 0, den = 0;
    if (!multiply(a.m_num, b.m_den / g, left) || !multiply(b.m_num, a.m_den / g, right) ||
        !add(left, right, sum) || !multiply(a.m_den / g, b.m_den, den))
        return TRational::Invalid();
    return TRational::Fraction(sum, den);
}

TRational TRational::operator-() const
{
    // Fraction keeps the smallest 64-bit number out, so the negation always fits.
    TRational r = *this;
    r.m_num = -r.m_num;
    return r;
}

TRational operator-(TRational a, TRational b)
{
    return a + -b;
}

TRational operator*(TRational a, TRational b)
{
    if (!a.isValid() || !b.isValid())
        return TRational::Invalid();
    // Cancelling crosswise first keeps the products as small as they can be; a denominator is
    // at least 1, so neither divisor is 0.
    const std::int64_t g1 = std::gcd(a.m_num, b.m_den);
    // For 2/3 * 9/4, g1 is 2 and g2 is 3, which leaves 1*3 over 1*2.
    const std::int64_t g2 = std::gcd(b.m_num, a.m_den);
    std::int64_t num = 0, den = 0;
    if (!multiply(a.m_num / g1, b.m_num / g2, num) || !multiply(a.m_den / g2, b.m_den / g1, den))
        return TRational::Invalid();
    return TRational::Fraction(num, den);
}

TRational operator/(TRational a, TRational b)
{
    if (!b.isValid() || b.m_num == 0)
        return TRational::Invalid();
    // Fraction moves the sign of a negative divisor to the numerator: the reciprocal of -2/3 is
    // -3/2. The product checks whether a is valid.
    return a * TRational::Fraction(b.m_den, b.m_num);
}

TExact ExactValue(QStringView text)
{
    // Must come before the parse: it guarantees that each ")" finds an open bracket on the stack
    // and that none is left at the end. Text with both faults, such as "(2+", is therefore
    // reported as unpaired.
    if (!paired(text))
        return {TExact::Unpaired, TRational::Invalid()};
    // Operators waiting for their right operand; "(" for an open bracket, with the sign the
    // bracket carries.
    struct Pending
    {
        char16_t sign;
        bool negate;
    };
    std::vector<TRational> values;
    std::vector<Pending> pending;
    bool divByZero = false;
    bool tooBig = false;
    // Pops the right operand and the operator, then overwrites the left operand with the result.
    const auto reduce = [&] {
        const char16_t sign = pending.back().sign;
        pending.pop_back();
        const TRational b = values.back();
        values.pop_back();
        TRational& a = values.back();
        const TRational r = apply(sign, a, b);
        // Only the first fault counts: after it every value is invalid anyway.
        if (a.isValid() && b.isValid() && !r.isValid())
            (sign == u'/' && b == 0 ? divByZero : tooBig) = true;
        a = r;
    };
    const TExact malformed{TExact::Malformed, TRational::Invalid()};
    bool operand = true; // an operand is expected next
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const char16_t c = text[i].unicode();
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        if (operand) {
            bool negate = false;
            if (c == u'+' || c == u'-') {
                negate = c == u'-';
                // One sign may stand before an operand, with blanks after it: "2*-3" and "-(-3)"
                // are accepted, "--3" is malformed.
                for (++i; i < size && isBlank(text[i]);)
                    ++i;
                if (i == size)
                    return malformed;
            }
            const char16_t d = text[i].unicode();
            if (d == u'(') {
                pending.push_back({u'(', negate});
                ++i;
                continue;
            }
            if (d < u'0' || d > u'9')
                return malformed;
            std::int64_t number = 0;
            bool fits = true;
            for (; i < size && text[i] >= u'0' && text[i] <= u'9'; ++i) {
                // After an overflow number is left alone, but the loop still consumes the
                // remaining digits, so that a malformed tail is noticed.
                fits = fits && multiply(number, 10, number) &&
                       add(number, std::int64_t(text[i].unicode() - u'0'), number);
            }
            tooBig = tooBig || !fits;
            const TRational value = fits ? TRational(number) : TRational::Invalid();
            values.push_back(negate ? -value : value);
            operand = false;
            continue;
        }
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            // Equal precedence is reduced at once, which makes 8-3-2 equal 3 and not 7. In 2+3*4
            // the plus keeps waiting, because it binds less tightly than the new operator.
            while (!pending.empty() && pending.back().sign != u'(' &&
                   precedence(pending.back().sign) >= precedence(c))
                reduce();
            pending.push_back({c, false});
            operand = true;
        } else if (c == u')') {
            while (pending.back().sign != u'(')
                reduce();
            // The sign before the bracket applies to its finished value: -(2+3) gives -5. No
            // operand is expected after it, so "(2)3" is malformed.
            if (pending.back().negate)
                values.back() = -values.back();
            pending.pop_back();
        } else {
            return malformed;
        }
        ++i;
    }
    // True after a trailing operator and also for empty or blank text.
    if (operand)
        return malformed;
    while (!pending.empty())
        reduce();
    // Division by zero is reported first when both faults occurred in separate parts.
    if (divByZero)
        return {TExact::DivByZero, TRational::Invalid()};
    if (tooBig)
        return {TExact::TooBig, TRational::Invalid()};
    return {TExact::Number, values.back()};
}

// The codes 0 to 3 add, subtract, multiply and divide. Operands, quotients and running sums must
// be whole and not negative; value is written only on success.
bool WholeSteps(const std::vector<std::int64_t>& operands, const std::vector<int>& signs,
                std::int64_t& value)
{
    if (operands.empty() || signs.size() + 1 != operands.size())
        return false;
    // The sum of the finished terms, the sign the current term joins it with, the term.
    std::int64_t sum = 0;
    int join = 0;
    std::int64_t term = operands.front();
    const auto addTerm = [&] {
        if (join == 0)
            return add(sum, term, sum);
        // Needs no overflow check, as sum and term are both at least 0. A sum below 0 fails at
        // once: 3-5+4 is refused although it ends at 2.
        sum -= term;
        return sum >= 0;
    };
    if (term < 0)
        return false;
    for (size_t i = 0; i < signs.size(); ++i) {
        const std::int64_t x = operands[i + 1];
        if (x < 0)
            return false;
        switch (signs[i]) {
        case 2:
            if (!multiply(term, x, term))
                return false;
            break;
        case 3:
            if (x == 0 || term % x != 0)
                return false;
            term /= x;
            break;
        case 0:
        case 1:
            // The finished term joins with the sign before it, and the new sign waits for the next
            // term. In 10-2*3 the minus puts 10 into sum, term grows from 2 to 6, and the call
            // after the loop leaves 4.
            if (!addTerm())
                return false;
            join = signs[i];
            term = x;
            break;
        default:
            return false;
        }
    }
    if (!addTerm())
        return false;
    value = sum;
    return true;
}

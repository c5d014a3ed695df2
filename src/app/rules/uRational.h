#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// An exact fraction of two 64-bit numbers, kept in lowest terms with a positive denominator.
// A result that does not fit, and a division by zero, give an invalid value; every operation
// on an invalid value stays invalid, so a long calculation is checked once, at its end.
class TRational
{
public:
    constexpr TRational() = default;
    constexpr TRational(std::int64_t whole) : m_num(whole) {}
    // Invalid for a denominator of 0.
    static TRational Fraction(std::int64_t numerator, std::int64_t denominator);
    static TRational Invalid();

    bool isValid() const { return m_den != 0; }
    bool isWhole() const { return m_den == 1; }
    std::int64_t numerator() const { return m_num; }
    std::int64_t denominator() const { return m_den; }

    friend TRational operator+(TRational a, TRational b);
    friend TRational operator-(TRational a, TRational b);
    friend TRational operator*(TRational a, TRational b);
    friend TRational operator/(TRational a, TRational b);
    TRational operator-() const;
    // Two invalid values are equal; an invalid value equals no valid one.
    bool operator==(const TRational&) const = default;

private:
    std::int64_t m_num = 0;
    std::int64_t m_den = 1;
};

// The exact value of a row of whole numbers, "+", "-", "*", "/" and round brackets in the usual
// order, as the exercises write it: blanks may stand anywhere between the parts, and a number
// or a bracket may carry one sign of its own where an operand is expected ("3*-2").
struct TExact
{
    enum Status
    {
        Number,
        Unpaired,  // a "(" without its ")" or a ")" without its "("
        Malformed, // anything else that is not such a row
        DivByZero,
        TooBig // a step does not fit into 64 bits
    };
    Status status = Malformed;
    TRational value{};
};
// A fault in the writing is reported before a division by zero, wherever each stands.
TExact ExactValue(QStringView text);

// The value of a bracket-free row of whole numbers ("+" 0, "-" 1, "*" 2, "/" 3 between them),
// when every step of the school's order gives a whole number of at least 0: products and
// quotients first, from the left, then sums and differences, from the left. False when some
// step does not, or a divisor is 0. signs[i] stands between operands[i] and operands[i + 1].
bool WholeSteps(const std::vector<std::int64_t>& operands, const std::vector<int>& signs,
                std::int64_t& value);

#pragma once

// The floor the evaluator is measured against: an expression of single digits and signs
// computed in a direct loop, without reading any text, but with every intermediate value
// rounded through the program's own 15-digit number text, as Evaluate rounds it. Products and
// quotients first, left to right, then sums and differences, left to right.

#include "Convert.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TDirectExpression
{
    std::vector<int> digits; // n digits
    QString signs;           // n - 1 signs of "+-*/"
};

// Through the number text, as Evaluate keeps every computed value.
inline long double ThroughText(long double value)
{
    return StrToFloat(FloatToStr(value));
}

// The value Evaluate gives the expression; a division by a literal 0 gives 0.
inline long double DirectValue(const TDirectExpression& e)
{
    long double sum = 0;
    QChar additive = u'+';
    bool first = true;
    long double term = e.digits[0];
    const qsizetype count = qsizetype(e.digits.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QChar op = i + 1 < count ? e.signs.at(i) : QChar(u'+');
        if (i + 1 < count && (op == u'*' || op == u'/')) {
            const int next = e.digits[size_t(i + 1)];
            if (op == u'/' && next == 0)
                return 0;
            term = ThroughText(op == u'*' ? term * next : term / next);
            continue;
        }
        if (first) {
            sum = term;
            first = false;
        } else {
            sum = ThroughText(additive == u'+' ? sum + term : sum - term);
        }
        if (i + 1 < count) {
            additive = op;
            term = e.digits[size_t(i + 1)];
        }
    }
    return sum;
}

// The exact value of the same expression as a fraction of whole numbers, products and
// quotients first; false for a division by 0. The fractions stay unreduced: a few digits keep
// them small.
inline bool DirectExactValue(const TDirectExpression& e, qint64& numerator, qint64& denominator)
{
    qint64 sumNum = 0, sumDen = 1;
    qint64 termNum = e.digits[0], termDen = 1;
    bool subtract = false;
    const qsizetype count = qsizetype(e.digits.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QChar op = i + 1 < count ? e.signs.at(i) : QChar(u'+');
        if (i + 1 < count && (op == u'*' || op == u'/')) {
            const int next = e.digits[size_t(i + 1)];
            if (op == u'*') {
                termNum *= next;
            } else {
                if (next == 0)
                    return false;
                termDen *= next;
            }
            continue;
        }
        sumNum =
            subtract ? sumNum * termDen - termNum * sumDen : sumNum * termDen + termNum * sumDen;
        sumDen *= termDen;
        if (i + 1 < count) {
            subtract = op == u'-';
            termNum = e.digits[size_t(i + 1)];
            termDen = 1;
        }
    }
    numerator = sumNum;
    denominator = sumDen;
    return true;
}

// Every order of the digits with every sign pattern, as the order and pattern lists give them,
// in their order; the texts are what Evaluate is given for the same expressions.
inline std::vector<TDirectExpression> DirectExpressions(const QStringList& orders,
                                                        const QStringList& patterns,
                                                        QStringList* texts = nullptr)
{
    std::vector<TDirectExpression> list;
    for (const QString& order : orders) {
        for (const QString& pattern : patterns) {
            TDirectExpression e;
            QString text;
            for (qsizetype j = 0; j < order.size(); ++j) {
                e.digits.push_back(order.at(j).digitValue());
                text += order.at(j);
                if (j < pattern.size())
                    text += pattern.at(j);
            }
            e.signs = pattern.left(order.size() - 1);
            list.push_back(std::move(e));
            if (texts)
                texts->append(text);
        }
    }
    return list;
}

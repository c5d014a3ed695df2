#pragma once

#include <QString>

// The expression evaluator every exercise computes with: numbers, "+", "-", "*", "/" and round
// brackets, the usual precedence. It works on the text itself, so every intermediate value is
// rounded to the 15 significant digits of its number text. Failures are logged and reported
// through errorCode (0 none, 1 outside the token list, 2 while the token list exists); only a
// failing log writer lets an error reach the caller. divByZero is only ever set to true.
long double Evaluate(const QString& expression, bool& divByZero, int& errorCode);

// Applies the first character of op ("+", "-", "*", "/"); division by 0 and any other
// character give 0.
long double ApplyOperator(const QString& op, long double left, long double right);
bool IsOperator(QChar c);
bool IsMulDiv(QChar c);
// Re-attaches an additive operator to a computed value: ("-", "-6") gives "+6".
QString JoinSign(QChar op, const QString& value);
// Removes every character with a code of 13 or lower.
QString StripControlChars(const QString& text);

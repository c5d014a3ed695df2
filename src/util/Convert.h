#pragma once

#include <QString>

// Number conversions with the behaviour the structure files and the evaluator rely on.
// Malformed text throws TError carrying a message that names the text.

int StrToInt(const QString& text);
// General format with at most 15 significant digits; the locale's decimal separator.
QString FloatToStr(long double value);
// Blanks at both ends skipped; sign, digits, separator, fraction, exponent.
long double StrToFloat(const QString& text);
bool TryStrToFloat(const QString& text, long double& value);
// The same on a piece of a text, without copying it out first.
long double StrToFloat(QStringView text);
bool TryStrToFloat(QStringView text, long double& value);
QChar DecimalSeparator();

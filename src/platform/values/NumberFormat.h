#pragma once
// The framework's number texts: Format by pattern, Val, IsNumeric and Str.
// All of them use the C conventions ("." decimal point, "," grouping mark)
// whatever the user's locale, because their texts are stored and read back.
#include <QString>

// Writes the value by a pattern: "0" a digit always shown, "#" a digit shown
// only when significant, "," anywhere in the integer part groups the integer
// digits by three, "." the decimal point (written whenever the pattern has
// one), a leading "-" a minus sign for negative values only, a leading "+" a
// sign always. Without a sign character the magnitude is written. Rounding is
// to the decimals the pattern shows, ties away from zero. A value that rounds
// to zero gets no minus sign; a pattern that would show no digit at all
// writes "0". Characters before the first and after the last placeholder are
// copied as they stand.
QString Format(double value, const QString& pattern);

// The number the text begins with, 0 when it begins with none: leading blanks,
// an optional sign, digits with an optional "." and fraction, an optional
// exponent ("e" or "E", optional sign, digits).
double Val(const QString& text);

// True when the whole text is one number of the form Val reads (no blanks).
bool IsNumeric(const QString& text);

// The shortest text that reads back (through Val) as the same value.
QString Str(double value);
QString Str(float value);
QString Str(qint64 value);

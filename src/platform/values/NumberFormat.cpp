/*
 * Formats numbers by a pattern, reads numbers from text and gives their shortest text, none of it
 * following the user's locale. Format reads the pattern with ParsePattern, gets rounded decimal
 * digits from RoundedDigits, trims or pads them, adds grouping commas and the sign, and wraps them
 * in the pattern's prefix and suffix. Val and IsNumeric share one scanner, NumberLength, for the
 * accepted number shape; Val then converts with the C locale. Str prints the shortest text that
 * reads back to the same value.
 */
#include "platform/values/NumberFormat.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Length of the number at the start of s (after pos), 0 when there is none.
qsizetype NumberLength(const QString& s, qsizetype pos)
{
    qsizetype i = pos;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    // A sign or point alone is no number; digits on either side of the point count, so "-.5" is 3
    // long.
    if (digits == 0) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        qsizetype expDigits = 0;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            ++j;
            ++expDigits;
        }
        // An exponent is taken only with at least one digit: "3e" is 1 long and "12.5e3x" is 6.
        if (expDigits > 0) i = j;
    }
    return i - pos;
}

double ParseNumber(const QString& s, qsizetype pos, qsizetype length)
{
    // strtod_l with the C locale: the user's locale must not change the decimal
    // point, and it answers infinity or zero for numbers out of range.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray text = s.mid(pos, length).toLatin1();
    return strtod_l(text.constData(), nullptr, cLocale);
}

struct Pattern {
    QString prefix;
    QString suffix;
    enum class Sign { None, Negative, Always } sign = Sign::None;
    int minIntegerDigits = 0;
    bool grouping = false;
    bool hasPoint = false;
    // minDecimals is the position of the last '0' after the point: "0.0#0" gives 3 and 3, "0.0##"
    // gives maxDecimals 3 and minDecimals 1.
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool IsPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

Pattern ParsePattern(const QString& text)
{
    Pattern p;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') {
        p.sign = Pattern::Sign::Negative;
        ++i;
    } else if (i < text.size() && text[i] == u'+') {
        p.sign = Pattern::Sign::Always;
        ++i;
    }
    // Text before the first placeholder is the prefix and text after the last is the suffix; other
    // characters in between are skipped. "$#,##0.00 USD" gives prefix "$", suffix " USD",
    // grouping, one integer digit and exactly two decimals.
    qsizetype first = i;
    while (first < text.size() && !IsPlaceholder(text[first])) ++first;
    qsizetype last = text.size();
    while (last > first && !IsPlaceholder(text[last - 1])) --last;
    p.prefix = text.mid(i, first - i);
    p.suffix = text.mid(last);
    bool inDecimals = false;
    for (qsizetype k = first; k < last; ++k) {
        const QChar c = text[k];
        if (c == u'.') {
            // A second point is ignored, and commas after the point do not turn on grouping.
            if (inDecimals) continue;
            inDecimals = true;
            p.hasPoint = true;
        } else if (c == u',') {
            if (!inDecimals) p.grouping = true;
        } else if (c == u'0') {
            if (inDecimals) {
                ++p.maxDecimals;
                p.minDecimals = p.maxDecimals;
            } else {
                ++p.minIntegerDigits;
            }
        } else if (c == u'#') {
            if (inDecimals) ++p.maxDecimals;
        }
    }
    return p;
}

// The magnitude rounded to the given decimals, ties away from zero, as its
// integer digits and exactly `decimals` fraction digits.
void RoundedDigits(double magnitude, int decimals, std::string& integer, std::string& fraction)
{
    // The exact binary value printed far enough past the last shown decimal
    // tells a true tie from a value that only looks like one.
    const int extra = 40;
    const int precision = decimals + extra;
    // A finite double has at most 309 integer digits.
    // to_chars writes the C form whatever the process's locale: snprintf would
    // follow LC_NUMERIC, which the user's desktop may set to a decimal comma.
    std::vector<char> buffer(static_cast<size_t>(precision) + 320);
    // Fixed notation at this precision supplies the digit after the last kept decimal from the
    // stored binary value itself.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::fixed, precision);
    std::string full(buffer.data(), written.ptr);
    const size_t point = full.find('.');
    std::string digits = full.substr(0, point) + full.substr(point + 1, static_cast<size_t>(decimals));
    const char next = full[point + 1 + static_cast<size_t>(decimals)];
    // Worked: 1.005 is stored just below 1.005, so with 2 decimals the next digit is 4 and it
    // stays 1.00; 0.125 is stored exactly, the next digit is 5 and 0.12 becomes 0.13.
    if (next >= '5') {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0) {
            if (digits[static_cast<size_t>(k)] == '9') {
                digits[static_cast<size_t>(k)] = '0';
                --k;
            } else {
                ++digits[static_cast<size_t>(k)];
                break;
            }
        }
        // Worked: 9.96 with 1 decimal has digits "99", the carry turns them to "00", and the added
        // '1' gives integer "10" and fraction "0".
        if (k < 0) digits.insert(digits.begin(), '1');
    }
    integer = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
}

} // namespace

QString Format(double value, const QString& patternText)
{
    const Pattern p = ParsePattern(patternText);
    // NaN keeps the prefix and suffix and never prints a sign.
    if (std::isnan(value)) return p.prefix + QStringLiteral("nan") + p.suffix;
    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        QString sign = (negative && p.sign != Pattern::Sign::None)      ? QStringLiteral("-")
                       : (!negative && p.sign == Pattern::Sign::Always) ? QStringLiteral("+")
                                                                        : QString();
        return p.prefix + sign + QStringLiteral("inf") + p.suffix;
    }

    std::string integer, fraction;
    RoundedDigits(std::fabs(value), p.maxDecimals, integer, fraction);

    // Integer digits: no leading zeros beyond the pattern's "0" places.
    size_t firstNonZero = integer.find_first_not_of('0');
    // Worked: 0.5 with "#.##" keeps no integer digit and gives ".5"; with "0.##" the zero is put
    // back, giving "0.5".
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    while (static_cast<int>(integer.size()) < p.minIntegerDigits) integer.insert(integer.begin(), '0');
    // Fraction digits: optional ones dropped from the right while they are zero.
    while (static_cast<int>(fraction.size()) > p.minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // A zero with no required digits, such as 0 with "#", still prints "0".
    if (integer.empty() && fraction.empty()) integer = "0";

    QString out;
    if (p.grouping) {
        const int n = static_cast<int>(integer.size());
        for (int k = 0; k < n; ++k) {
            // Worked: "1234567" gets commas before positions 1 and 4, "1,234,567".
            if (k > 0 && (n - k) % 3 == 0) out += u',';
            out += QChar::fromLatin1(integer[static_cast<size_t>(k)]);
        }
    } else {
        out = QString::fromLatin1(integer.data(), static_cast<qsizetype>(integer.size()));
    }
    if (p.hasPoint) out += u'.' + QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));

    // A value that rounds to all zeros gets no minus: -0.001 with "-0.00" gives "0.00", and with
    // "+0.00" gives "+0.00".
    const bool allZero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    QString sign;
    // A pattern without a leading '-' or '+' prints no sign, so -3 with "0" gives "3".
    if (negative && !allZero && p.sign != Pattern::Sign::None)
        sign = QStringLiteral("-");
    else if (p.sign == Pattern::Sign::Always && !(negative && !allZero))
        sign = QStringLiteral("+");
    return p.prefix + sign + out + p.suffix;
}

double Val(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
    const qsizetype length = NumberLength(text, pos);
    if (length == 0) return 0;
    return ParseNumber(text, pos, length);
}

// The whole text must be one number with nothing around it: " 1" is not, while "1." and ".5" are.
bool IsNumeric(const QString& text) { return !text.isEmpty() && NumberLength(text, 0) == text.size(); }

namespace {
template <class Real>
QString ShortestText(Real value)
{
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    // With no format given, to_chars writes the shortest text that reads back to the same value,
    // in the C form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
} // namespace

QString Str(double value) { return ShortestText(value); }

// The float overload keeps float's shortest form, so 0.1f gives "0.1" rather than the digits of
// its widened double.
QString Str(float value) { return ShortestText(value); }

QString Str(qint64 value) { return QString::number(value); }

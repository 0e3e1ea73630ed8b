/*
 * Filters keys and cleans the text for the number and currency modes. Both functions check
 * Currency before Number, and a control in neither mode passes every key and keeps its text.
 */
#include "ui/controls/forms/NumberFieldRules.h"

#include "core/UniversalExtension.h"
#include "platform/values/NumberFormat.h"

#include <cmath>

namespace {

// Digits, an empty key and control keys (Backspace, arrows, Return) always pass.
bool AlwaysPasses(const QString& key) { return key.isEmpty() || IsNumeric(key) || key.at(0).unicode() <= 31; }

bool NoPointYet(const QString& text) { return !text.contains(u'.'); }

} // namespace

bool NumberKeyRefused(const QString& key, const QString& text, qint64 selectionStart, const NumberFieldOptions& options)
{
    if (options.Currency) {
        if (AlwaysPasses(key)) return false;
        // In currency mode a sign is always refused; only digits, control keys and a first point
        // pass.
        return !(key == QStringLiteral(".") && NoPointYet(text));
    }
    if (options.Number) {
        if (AlwaysPasses(key)) return false;
        if (key == QStringLiteral(".") && NoPointYet(text) && options.AllowDecimal) return false;
        // A sign passes at caret 0 even when the text already holds one.
        if (key == QStringLiteral("-") && options.AllowNegative && selectionStart == 0) return false;
        if (key == QStringLiteral("+") && options.AllowFirstPlus && selectionStart == 0) return false;
        return true;
    }
    return false;
}

std::optional<QString> CleanedNumberText(const QString& text, const NumberFieldOptions& options)
{
    // A currency text is always rewritten with two decimals, so "3.5" becomes "3.50".
    if (options.Currency) return Format(Val(text), QStringLiteral("0.00"));
    if (!options.Number) return std::nullopt;
    double value = Val(text);
    // Only an empty text stays empty; any other text that Val reads as 0 is rewritten from that
    // value.
    if (options.AllowEmpty && value == 0 && text.isEmpty()) return QString();
    if (!options.AllowNegative) value = std::abs(value);
    // The absolute value comes before the floor. With negatives allowed, -2.5 becomes -3; without
    // them, it becomes 2.
    if (!options.AllowDecimal) value = std::floor(value);
    return UniversalExtension::Double2StrTPX(value, false, -1);
}

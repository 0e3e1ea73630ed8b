/*
 * Value rules shared across the program: how a Variant reads as a boolean, how dotted version
 * texts compare, and two small text helpers.
 */
#include "core/GlobalMethods.h"

#include "core/UniversalExtension.h"

namespace GlobalMethods {

bool CBool(const Variant& value)
{
    // Objects and arrays have no text; being there, they read as True.
    if (value.IsObject() || value.IsArray()) return true;
    const QString text = value.StringValue();
    // An empty text, or "false", "no" or "off" in any letter case, is False; a value for which
    // IsNumeric holds is True only when its DoubleValue is nonzero; any other text is True.
    if (text.isEmpty()) return false;
    for (const char* no : {"false", "no", "off"})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
    if (value.IsNumeric()) return value.DoubleValue() != 0;
    return true;
}

qint64 CompareVersions(const QString& a, const QString& b)
{
    std::vector<qint64> left = UniversalExtension::SplitIntegerArrayTPX(a, QStringLiteral("."));
    std::vector<qint64> right = UniversalExtension::SplitIntegerArrayTPX(b, QStringLiteral("."));
    left.resize(3, 0);
    right.resize(3, 0);
    for (size_t i = 0; i < 3; ++i) {
        if (left[i] > right[i]) return 1;
        if (left[i] < right[i]) return -1;
    }
    return 0;
}

QString LiteralAsStringTPX(const QString& text) { return text; }

bool LeftMatchTPX(const QString& text, const QString& prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }

} // namespace GlobalMethods

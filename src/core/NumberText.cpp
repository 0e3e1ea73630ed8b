/*
 * Formats doubles as text through Format patterns, with optional grouping and a chosen count of
 * decimals, and booleans as Yes or No.
 */
#include "core/UniversalExtension.h"

#include "platform/values/NumberFormat.h"

#include <cmath>

namespace UniversalExtension {

QString Double2StrTPX(double value, bool grouping, qint64 decimals)
{
    QString decimalPart;
    // Decimals of -1 ask for up to two optional places, and whole values skip the decimal part
    // entirely. Zero or any other negative count gives no decimal part.
    if (decimals == -1) {
        if (std::floor(value) == value) return Format(value, QStringLiteral("-#"));
        decimalPart = QStringLiteral(".##");
    } else if (decimals >= 1) {
        decimalPart = u'.' + QString(static_cast<qsizetype>(decimals), u'0');
    }
    const QString pattern = (grouping ? QStringLiteral("-###,###,###,###,###,###,##0") : QStringLiteral("-0"))
                            + decimalPart;
    QString text = Format(value, pattern);
    // Optional places that come out empty can leave a bare point, which is cut off.
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString ToEnglishTPX(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

} // namespace UniversalExtension

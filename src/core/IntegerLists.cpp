/*
 * Converts between lists of 64-bit integers and separator-joined text, and takes the last
 * backslash-separated part of a path. Joining writes each number in decimal. Splitting reads each
 * field with Val, truncates it toward zero and clamps it into the 64-bit range, with NaN read as
 * 0.
 */
#include "core/UniversalExtension.h"

#include "platform/values/NumberFormat.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace UniversalExtension {

QString JoinIntegerArrayTPX(const std::vector<qint64>& values, const QString& separator)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(values.size()));
    for (const qint64 v : values) texts << QString::number(v);
    return texts.join(separator);
}

std::vector<qint64> SplitIntegerArrayTPX(const QString& text, const QString& separator)
{
    std::vector<qint64> values;
    // Empty text gives an empty list, not a list holding one value.
    if (text.isEmpty()) return values;
    // An empty separator leaves the whole text as one field. KeepEmptyParts keeps empty fields as
    // entries, so "1,,3" gives three values. Letters in the separator match in either case.
    const QStringList fields = separator.isEmpty() ? QStringList{text}
                                                   : text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    values.reserve(static_cast<size_t>(fields.size()));
    for (const QString& field : fields) {
        // Each field passes through a double, as the framework's reading does;
        // values beyond the 64-bit range are held at its ends.
        const double d = std::trunc(Val(field));
        if (std::isnan(d))
            values.push_back(0);
        else if (d >= 9223372036854775807.0)
            values.push_back(std::numeric_limits<qint64>::max());
        else if (d <= -9223372036854775808.0)
            values.push_back(std::numeric_limits<qint64>::min());
        else
            values.push_back(static_cast<qint64>(d));
    }
    return values;
}

// With no backslash, lastIndexOf gives -1 and mid(0) returns the whole path. A trailing backslash
// gives empty text.
QString FolderNameTPX(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

} // namespace UniversalExtension

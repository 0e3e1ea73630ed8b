/*
 * Fills the numbered caret placeholders of a template with the given values, in index order.
 */
#include "core/GlobalLocalization.h"

namespace GlobalLocalization {

QString LocalizeTPX(const QString& text, const QStringList& values)
{
    QString result = text;
    for (qsizetype i = 0; i < values.size(); ++i) result.replace(u'^' + QString::number(i), values[i]);
    return result;
}

} // namespace GlobalLocalization

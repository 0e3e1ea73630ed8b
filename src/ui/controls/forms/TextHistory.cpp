/*
 * Line-break measuring and case-blind comparison used by the text controls' history and line-break
 * trimming.
 */
#include "ui/controls/forms/TextHistory.h"

int TrailingLineBreakLength(const QString& text)
{
    if (text.endsWith(QStringLiteral("\r\n"))) return 2;
    if (text.endsWith(u'\r') || text.endsWith(u'\n')) return 1;
    return 0;
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

#pragma once
// Fills the numbered placeholders "^0", "^1", ... of a template.
#include <QString>
#include <QStringList>

namespace GlobalLocalization {

// Replaces every "^i" by values[i], for i from 0 upward, each step over the
// whole result of the step before. A placeholder without a value stays.
QString LocalizeTPX(const QString& text, const QStringList& values);
inline QString LocalizeTPX(const QString& text) { return text; }

template <class... Values>
QString LocalizeTPX(const QString& text, const QString& first, const Values&... rest)
{
    return LocalizeTPX(text, QStringList{first, QString(rest)...});
}

} // namespace GlobalLocalization

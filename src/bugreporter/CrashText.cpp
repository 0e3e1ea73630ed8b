#include "bugreporter/CrashText.h"

#include "bugreporter/BugReporter.h"
#include "platform/values/LineEndings.h"

namespace BugReporter {

QStringList StackSection(const QStringList& head, const QStringList& stack)
{
    QStringList lines{QStringLiteral("------> Vt Stack: Begin <------")};
    for (const QString& line : head) lines << Log(line);
    lines << Log(QString());
    lines << stack;
    lines << QStringLiteral("------> Vt Stack: End <------");
    return lines;
}

std::optional<QString> CrashTextOfReport(const QString& report)
{
    QStringList lines = report.split(EndOfLine());
    if (!lines.isEmpty() && lines.first().startsWith(QStringLiteral("Version: "))) lines.removeFirst();
    const qsizetype blank = lines.indexOf(QString());
    if (blank < 1 || !lines.first().startsWith(QStringLiteral("Exception Type: "))) return std::nullopt;
    QStringList stack = lines.mid(blank + 1);
    // The last frame's line ends like every other.
    while (!stack.isEmpty() && stack.last().isEmpty()) stack.removeLast();
    return StackSection(lines.mid(0, blank), stack).join(EndOfLine());
}

} // namespace BugReporter

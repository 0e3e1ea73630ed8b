#pragma once
// The crash text's stack section, with which every crash text begins, and the
// crash text of a report that a fatal signal or another thread's uncaught
// exception left (CrashReportFile). Such a report holds only the facts, as a
// signal handler can write them: its version line, the exception line, an
// empty line and the stack; the crash text is made from them later, in the
// same form as that of the crash road in the running process.
#include <QString>
#include <QStringList>
#include <optional>

namespace BugReporter {

// "------> Vt Stack: Begin <------", the head lines and an empty line (each
// written to the debug log as it is added), the stack's lines, and
// "------> Vt Stack: End <------".
QStringList StackSection(const QStringList& head, const QStringList& stack);

// The crash text of a report's text whose lines end in the platform's line
// end; none when the text is no report of that form.
std::optional<QString> CrashTextOfReport(const QString& report);

} // namespace BugReporter

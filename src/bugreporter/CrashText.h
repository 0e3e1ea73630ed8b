#pragma once
// The crash text's stack section, with which every crash text begins, and the
// crash text of a report that a fatal signal or another thread's uncaught
// exception left (CrashReportFile). Such a report holds only the facts, as a
// signal handler can write them: its version line, the exception line, an
// empty line and the stack; the crash text is made from them later, in the
// same form as that of the crash road in the running process.
//
// A crash text that leaves the program (shown, sent, saved) names no folder of
// the player's: AnonymousCrashText.
#include "bugreporter/PlayerTraces.h"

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

// The crash text, or a report's text, as it may leave the program: each line
// of a stack (after the empty line of a stack section, or of a report's
// facts) that the C library wrote names its module by file name alone, with
// the function demangled and the offset (StackLine.h), the module's name as
// AnonymousName gives it; every other line as AnonymousText gives it. Lines,
// their order and the markers stay; a text already made so stays as it is.
QString AnonymousCrashText(const QString& text, const UserTraces& user);

} // namespace BugReporter

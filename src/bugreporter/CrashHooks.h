#pragma once
// The two hooks BugReporter::Initialize installs for the rest of the run:
// a native fault (a signal) leaves a report in the DiagnosticReports folder
// (in memory and on the standard error where none can be written there) and
// starts the program afresh to show it in the crash window (the report stays
// for the next start when no window dealt with it), and a C++ exception that
// nothing caught on the user-interface thread goes the crash road with the
// kind "C++ exception", after which the process ends with exit code 1. After
// the first crash of the run (AppCrashed) either hook writes no report of its
// own: a native fault before that crash's window opened shows the crash the
// road took up, and otherwise the process only ends.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace BugReporter::CrashHooks {

// Installs each hook the first time; later calls do nothing.
void InstallOnce();

// What the C++ hook does: the crash road, then the end of the process with 1.
void CppExceptionCaught();

// The command that shows a fatal signal's crash window: the program, its
// leading arguments, then the crash-report option and the report's path
// (CrashReportWindow.h), in the environment given (none: the crashed
// process's own). The program's entry names the program itself; without a
// command (another program around the library, a test) a fatal signal only
// leaves its report.
void SetCrashWindowCommand(const QString& program, const QStringList& leadingArguments,
                           const QList<QByteArray>& environment = {});

} // namespace BugReporter::CrashHooks

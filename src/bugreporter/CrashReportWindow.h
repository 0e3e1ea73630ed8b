#pragma once
// The crash window of a process that died of a fatal signal, or of a C++
// exception that nothing caught on a worker thread: the dying process starts
// the program afresh with the option "--crash-report" and the path of the
// report it wrote, and that process shows nothing but the report, in the
// crash window in the crashed style. Once the player has answered the window
// (Quit Now, or the window closed) the report is removed; a report that no
// window dealt with stays for the crash-log check of the next start.
#include <QString>
#include <QStringList>
#include <optional>

namespace BugReporter {

extern const char* const kCrashReportOption;

// The report that the command line names after the option, or none.
std::optional<QString> CrashReportArgument(const QStringList& arguments);

// Shows the report in the modal crash window, writes it to the debug log,
// and answers the process's exit code, 1. Only a report of this application,
// a regular file directly in its DiagnosticReports folder, is shown (and
// removed); for any other path nothing happens.
int ShowCrashReport(const QString& path);

} // namespace BugReporter

#pragma once
// The crash window of a process that died of a fatal signal, or of a C++
// exception that nothing caught on a worker thread: the dying process starts
// the program afresh with the option "--crash-report" and the path of the
// report it wrote, and that process shows nothing but the crash text made
// from the report (CrashText.h), in the crash window in the crashed style.
// Once the player has answered the window (Quit Now, the report sent, or the
// window closed by the player) the report is removed; a report that no answer
// dealt with stays for the crash-log check of the next start.
#include "platform/files/FolderItem.h"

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

// Writes the crash text to a report of its own, after the version line, and
// answers it; none when no report could be written (no reports folder).
FolderItemPtr KeepCrashText(const QString& text);

// Shows the crash text in the modal crash window. The report, when there is
// one, is removed once the player has answered the window (Quit Now, the
// report sent, or the window closed by the player); until then, and when the
// window ends otherwise (the application's quit on a termination signal), it
// keeps the crash for the next start.
void ShowCrashWindowOverReport(const QString& text, const FolderItemPtr& report);

} // namespace BugReporter

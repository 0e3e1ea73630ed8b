#pragma once
// The crash window of a process that died of a fatal signal, or of a C++
// exception that nothing caught on a worker thread: the dying process starts
// the program afresh with the option "--crash-report" and the path of the
// report it wrote, and that process shows nothing but the crash text made
// from the report (CrashText.h), in the crash window in the crashed style.
// Once the player has answered the window (Quit Now, the report sent, or the
// window closed by the player) the report is removed; a report that no answer
// dealt with stays for the crash-log check of the next start. Where the dying
// process could write no report, it hands the report on as the standard
// input, and the option names "-".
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
// removed), or for "-" the one handed on as the standard input; for any other
// path nothing happens.
int ShowCrashReport(const QString& path);

// The crash road's first report: the kind (its printable ASCII) and this
// point's stack, written without the heap (CrashReportFile::Write).
void KeepFirstFacts(const QString& kind);

// Writes the crash text, after the version line, in place of the first facts
// (or to a new report when they found no file), and answers the report that
// holds the crash: the text's, else the facts'; none when no file holds it.
FolderItemPtr KeepCrashText(const QString& text);

// Shows the crash text, made anonymous (AnonymousCrashText), in the modal
// crash window. The report, when there is one, is removed once the player has answered the window (Quit Now, the
// report sent, or the window closed by the player); until then, and when the
// window ends otherwise (the application's quit on a termination signal), it
// keeps the crash for the next start.
void ShowCrashWindowOverReport(const QString& text, const FolderItemPtr& report);

} // namespace BugReporter

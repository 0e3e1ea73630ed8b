#pragma once
// The crash road: the hooks and memory reserve made ready at start-up, the
// crash text, the modal crash window, and the check for crash reports of
// earlier runs.
//
// Two roads lead into HandleCrash: an exception that no handler caught (the
// application's UnhandledException, kind "RuntimeException") and an uncaught
// C++ exception on the user-interface thread (kind "C++ exception"; the
// process then ends with 1). Native faults on this system are signals, and a
// signal handler may not show a window: the native-fault hook leaves a report
// file and starts the program afresh to show it in the crash window
// (CrashReportWindow.h); a report no window dealt with is offered by
// CrashLogCheck at the next start. A crash while the crash window of this
// process shows only ends the process; that window's text waits in a report
// for the next start.
#include <QString>
#include <atomic>
#include <memory>

class RuntimeException;
class FolderItem;

namespace BugReporter {

// Set by the first HandleCrash of a run and never reset. The crash hooks read
// it too, a signal handler among them: once it is set, a further crash writes
// no report of its own.
extern std::atomic<bool> AppCrashed;
// Set once the crash window of this process is on its way (the crash road,
// once its text is made; a process started to show a report, at once). From
// then on a further crash ends the process without a second window; before
// it, a native fault shows the crash the road took up from a fresh process.
extern std::atomic<bool> CrashWindowOpen;

// Keeps a memory reserve of 1,048,576 bytes and, once per run, installs the
// native-fault hook and the hook for uncaught C++ exceptions. Does nothing
// while the reserve is held.
void Initialize();
// Whether the reserve is held (between Initialize and the first crash).
bool HoldsMemoryReserve();

// The crash road. The first call of a run writes the crash's first facts to a
// report (the kind and this point's stack), composes the crash text (writing
// its lines to the debug log), releases the reserve, writes the whole text to
// the debug log and to the report in place of the facts, and shows it in the
// modal crash window, keeping the report until the player answers the window;
// it returns when that window has closed. Every later call returns at once.
// error and crashFile may be none; a crash file is read into the text and
// removed.
void HandleCrash(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                 const QString& extra);

// The run-time class name of the exception; NilObjectException for none.
QString GetExceptionName(const RuntimeException* error);

// Writes the line to the debug log and answers it.
QString Log(const QString& line);

// Looks for crash reports of earlier runs: deletes all but the newest, and
// offers that one, when it is recent and of this version, in the floating
// report window (CrashLogCheck.h has the rules).
void CrashLogCheck();

// Opens a new window to write to support (Help > "Contact Support..."); each
// call opens a further one.
void ShowInteractiveBugReporter();

// Forgets that a crash was handled (tests only).
void _ResetForTesting();

} // namespace BugReporter

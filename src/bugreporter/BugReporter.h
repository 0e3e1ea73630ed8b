#pragma once
// The crash road and the bug reporter.
//
// This build has the crash road in its simplest form: the first crash of a run
// is written to the debug log and shown in the platform's plain message box.
// The report window, its form post, the crash hooks and the crash-log check of
// earlier runs are not part of this build (see the README).
#include <QString>
#include <memory>

class RuntimeException;
class FolderItem;

namespace BugReporter {

// Keeps the memory reserve for the crash road; once per run.
void Initialize();

// The crash road. The first call of a run reports the crash (kind stands in for
// the error's class when there is no error); every later call returns at once.
void HandleCrash(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                 const QString& extraText);

// The composed crash text: exception type, message, error number, stack, the
// crash file's contents and the extra text.
QString CrashText(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                  const QString& extraText);

// Crash logs of earlier runs: this build writes none, so there is nothing to offer.
void CrashLogCheck();

// The bug reporter window for contacting support; not part of this build.
void ShowInteractiveBugReporter();
constexpr bool kInteractiveReporterBuilt = false;

// Forgets that a crash was handled (tests only).
void _ResetForTesting();

} // namespace BugReporter

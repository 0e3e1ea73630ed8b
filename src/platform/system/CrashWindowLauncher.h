#pragma once
// Starts, from a signal handler, a fresh process of the program that shows
// the crash window for a report, a file or one in memory only. Everything is
// made ready beforehand, and the start takes no lock and no heap memory: a
// bare clone of the process (no fork handlers, which take the allocator's
// locks that a crash may hold), the signal mask cleared, every file but the
// standard three closed, then exec. The dying process does not wait for it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace CrashWindowLauncher {

// The command: the program's file and its arguments, which the report's path
// follows, and the environment ("NAME=value" each); no environment passes on
// the dying process's own. Called on a normal thread before anything can
// crash; a later call replaces the command.
void Prepare(const QString& program, const QStringList& arguments, const QList<QByteArray>& environment = {});

// What stands for the report's path when the report is in memory only: the
// fresh process reads it from its standard input.
inline constexpr const char* kReportOnStandardInput = "-";

// Starts the command for the report this process wrote last (CrashReportFile):
// its path, or for a report in memory only, kReportOnStandardInput with the
// report as the standard input. Safe in a signal handler. False when no
// command was prepared, no report written or no process could be made.
bool StartForWrittenReport();

} // namespace CrashWindowLauncher

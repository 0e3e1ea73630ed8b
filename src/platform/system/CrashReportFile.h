#pragma once
// The crash report a dying process leaves behind: one file in a folder of our
// own, written without taking a lock or a byte of heap, so that it can be
// written from a signal handler. Its first line names the program's version,
// then come the kind of crash and the call stack of the writer.
//
//     Version: 2.0.3
//     Exception Type: SIGSEGV @ 0x0
//
//     <one line for each frame of the stack>
#include <QByteArray>
#include <QString>
#include <optional>

namespace CrashReportFile {

// Where reports go, how their names begin and the version they name. Called
// once, on a normal thread, before anything can crash; makes the folder, and
// holds it, only as a folder of the player's own (OwnFolder): where it is
// not, reports go to memory only, as where no file can be made.
void Prepare(const QString& folder, const QString& namePrefix, const QString& version);

// Loads the unwinder a crash report's backtrace uses, as Prepare does; a
// program may do it earlier, before other threads load libraries.
void LoadUnwinder();

// Writes one report "<prefix>_<seconds since 1970>_<process id>.crash". Safe
// in a signal handler. Where no such file can be made (no folder, a folder
// that may not be written, a name taken), the report goes to the standard
// error and to a file in memory only (WrittenInMemory). Answers False when it
// went nowhere but the standard error, or before Prepare.
bool Write(const char* kind);
// The same with an address after the kind: "SIGSEGV @ 0x0".
bool WriteWithAddress(const char* kind, const void* address);
// A report whose version line is followed by the text given rather than by a
// kind and this point's stack: a crash now told in full. It takes the place
// of the report this process wrote last, at once, and is a new one when
// there is none. Not for a signal handler. False when the text is in no file;
// a report it was to replace is then as it was.
bool WriteText(const QByteArray& text);

// The path of the report this process wrote last, or "" when it wrote none
// to a file. Safe in a signal handler.
const char* WrittenPath();
// The report that went to memory only, read from its start by the crash
// window: its descriptor, or -1. Safe in a signal handler.
int WrittenInMemory();
// Whether this process wrote a report, to a file or to memory. Safe in a
// signal handler.
bool HasWritten();
// In a process started to show a report: the report handed to it as its
// standard input (a file in memory), or none when that is no such file.
std::optional<QByteArray> ReadHandedReport();

} // namespace CrashReportFile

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

namespace CrashReportFile {

// Where reports go, how their names begin and the version they name. Called
// once, on a normal thread, before anything can crash; makes the folder.
void Prepare(const QString& folder, const QString& namePrefix, const QString& version);

// Loads the unwinder a crash report's backtrace uses, as Prepare does; a
// program may do it earlier, before other threads load libraries.
void LoadUnwinder();

// Writes one report "<prefix>_<seconds since 1970>_<process id>.crash". Safe
// in a signal handler. Answers False when nothing could be written (not
// prepared, no folder, a name taken).
bool Write(const char* kind);
// The same with an address after the kind: "SIGSEGV @ 0x0".
bool WriteWithAddress(const char* kind, const void* address);
// A report whose version line is followed by the text given rather than by a
// kind and this point's stack: a crash already told in full. Not for a signal
// handler.
bool WriteText(const QByteArray& text);

// The path of the report this process wrote, or "" before it wrote one.
// Safe in a signal handler.
const char* WrittenPath();

} // namespace CrashReportFile

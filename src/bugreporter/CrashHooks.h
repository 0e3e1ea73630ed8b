#pragma once
// The two hooks BugReporter::Initialize installs for the rest of the run:
// native faults (signals) leave a report in the DiagnosticReports folder for
// the next start, and a C++ exception that nothing caught on the
// user-interface thread goes the crash road with the kind "C++ exception",
// after which the process ends with exit code 1.
namespace BugReporter::CrashHooks {

// Installs each hook the first time; later calls do nothing.
void InstallOnce();

// What the C++ hook does: the crash road, then the end of the process with 1.
void CppExceptionCaught();

} // namespace BugReporter::CrashHooks

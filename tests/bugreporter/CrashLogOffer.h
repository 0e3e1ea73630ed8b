#pragma once
// Runs the start-up crash-log check with the user's state folder at the given
// path; answers the floating window it opened, or none.
#include <QString>
#include <memory>

class wndBugReporterFloating;

std::shared_ptr<wndBugReporterFloating> CheckCrashLogsUnder(const QString& stateFolder);

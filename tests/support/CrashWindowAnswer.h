#pragma once
// Answers the crash window of a real process (a child started by a test): a
// timer looks for each new crash window, draws it once, prints "crash
// window: <title>" with the exception line of its crash text to stderr, and
// then runs the answer, by default a push of "Quit Now". A window that fails
// to draw ends its process before it is printed.
//
// A fatal signal's crash window is shown by a fresh process of the program;
// in a test child that fresh process is the running test again, in a role of
// its own (ChildProcess.h), which shows the window with
// ShowCrashReportOfCommandLine.
#include <QByteArray>
#include <functional>

class wndBugReporter;

// Starts the timer for the rest of the process.
void AnswerCrashWindows(std::function<void(wndBugReporter&)> answer = nullptr);

// In a child whose crash hooks are installed: a crash window for a report is
// shown by the running test again, in the role.
void ShowReportCrashWindowsInRole(const QByteArray& role);

// In that role: shows the crash window for the report named on this
// process's command line; answers the exit code.
int ShowCrashReportOfCommandLine();

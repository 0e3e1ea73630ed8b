#pragma once
// Answers the crash window of a real process (a child started by a test): a
// timer looks for each new crash window, prints "crash window: <title>" with
// the exception line of its crash text to stderr, and then runs the answer, by
// default a push of "Quit Now".
#include <functional>

class wndBugReporter;

// Starts the timer for the rest of the process.
void AnswerCrashWindows(std::function<void(wndBugReporter&)> answer = nullptr);

#pragma once
// Starts the run-time (and so Qt's application object) once per test program.
void EnsureTestRuntime();

// Runs the event loop until the condition holds or the time is up; answers the condition.
#include <functional>
bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs = 2000);

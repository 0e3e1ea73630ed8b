#pragma once
// The process entry and the early start-up: file types, the application object
// with its version data and menu bar, and the application's menu handlers,
// then the framework and its event loop.
#include <QString>

// The process entry; answers the exit code.
int ProgramEntry(int argc, char** argv);

// The main routine: early start-up, framework initialisation, event loop.
// Answers the loop's exit code, or 1 when an exception escaped.
int _Main();

// The process started by a crashed run: early start-up, then the crash
// window for the report; answers the exit code, 1.
int _CrashReportMain(const QString& report);

void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();

// The maker's notice text, the application's long version.
extern const char* const kLongVersionNotice;

#pragma once
// The run-time under the framework: it owns Qt's application object, keeps the
// registered application object, runs the event loop and is the one boundary
// at which exceptions stop. No C++ exception crosses Qt's event loop.
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class Application;

// Starts the run-time with the process arguments; creates Qt's application
// object once. Safe to call again (tests): later calls do nothing. Qt is
// given only the arguments before the first "--" and takes its own options
// (-reverse, -style …) from them; every argument after it is a file, whatever
// its name. An argument Qt took that names a file in the working folder is
// said on stderr, with the way to open it.
void RuntimeInit(int argc, char** argv);
bool RuntimeIsInitialised();
// The process arguments, the program's own name first: what Qt left of those
// before the first "--", then those after it; each name's bytes survive
// (LocalNames).
QStringList RuntimeArguments();

// Makes the object the application: Application::Current() answers it and the
// framework raises the application events on it. nullptr unregisters (tests).
void RuntimeRegisterAppObject(Application* app);

// Runs the late start-up hook, then, as soon as the loop runs, raises Open on
// the registered application and after it OpenDocument for every file named
// on the command line, in order (relative paths against the working folder).
// No more files are opened than may wait for a running game from another
// start (kMaxDocumentsWaiting); the rest are named on stderr.
void RunFrameworkInitialization(const std::function<void()>& lateStartup, const QStringList& documents = {});

// A start of the program where it may already run for this user on this
// display: hands the documents to the running program (it raises
// OpenDocument with each, in order, then brings its front window forward),
// waiting for one that is still starting, and answers the exit code this
// process then ends with: 0 when every file was taken; 1, with a line on
// stderr, when some could not be sent or were refused. Answers nothing when
// no program answers in time or none runs; from the start of the loop this
// process then takes what later starts hand over, unless another program
// holds that place. Nothing is handed over on a window system that shows
// nothing to a user. The place lies in the runtime folder the program may
// use (RuntimeFolderUse::ForHandoff); where there is none, nothing is
// handed over either.
std::optional<int> RuntimeHandOffOrListen(const QStringList& documents);

// The event loop; answers the exit code when the application has quit.
int RuntimeRun();

// Ends the event loop with a code (the last step of Application::Quit).
void RuntimeExitLoop(int code);

// Ends the process with the code once the program has closed what it keeps
// (the settings' store among it), without tearing down the libraries' own
// objects: Qt's network layer may still be resolving a host name on a
// worker thread then, and that worker crashes when the layer is torn down
// under it. Output is flushed first.
[[noreturn]] void RuntimeEndProcess(int code);

// Runs an action at the exception boundary: whatever it throws is handed to the
// application's UnhandledException. Answers False when the action threw.
bool RuntimeCall(const std::function<void()>& action);

// Hands an exception that escaped a handler to the application. When the
// application does not handle it, the framework reports it and ends the
// process with exit code 1.
void RuntimeUnhandledException(std::exception_ptr error);

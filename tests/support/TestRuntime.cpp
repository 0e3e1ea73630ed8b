#include "support/TestRuntime.h"

#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void EnsureTestRuntime()
{
    static int argc = 1;
    static char name[] = "quillmere-tests";
    static char* argv[] = {name, nullptr};
    // No test talks to the maker's real server: unless a test points the
    // setting at its own server, requests go to a closed local port.
    if (!qEnvironmentVariableIsSet("QUILLMERE_SERVER_HOST")) qputenv("QUILLMERE_SERVER_HOST", "127.0.0.1:1");
    RuntimeInit(argc, argv);
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

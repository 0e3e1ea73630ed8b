#include "platform/system/TerminationSignals.h"

#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gRequested = 0;
std::function<void()> gRequest;

void Handler(int signal)
{
    if (gRequested) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gRequested = 1;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

void Drain()
{
    char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

namespace TerminationSignals {

void Install(std::function<void()> onRequest)
{
    gRequest = std::move(onRequest);
    if (gPipe[0] >= 0 || !QCoreApplication::instance()) return;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        Drain();
        if (gRequest) RuntimeCall(gRequest);
    });
    struct sigaction action{};
    action.sa_handler = Handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

} // namespace TerminationSignals

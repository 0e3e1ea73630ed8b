#include "platform/system/TerminationSignals.h"

#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gRequested = 0;
volatile sig_atomic_t gSignal = 0;
std::function<void()> gRequest;
// Posted by the handler (sem_post is safe there) and by the event loop when
// it takes the request.
sem_t gArrived;
sem_t gTaken;

void EndBySignal(int signal)
{
    ::signal(signal, SIG_DFL);
    ::kill(::getpid(), signal);
}

void Handler(int signal)
{
    if (gRequested) {
        EndBySignal(signal);
        return;
    }
    gRequested = 1;
    gSignal = signal;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    ::sem_post(&gArrived);
    errno = savedErrno;
}

// Waits for a request, then for the event loop to take it; ends the process
// by the signal when the loop does not answer in time.
void Watch()
{
    while (::sem_wait(&gArrived) != 0) {}
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += TerminationSignals::kGraceMilliseconds / 1000;
    deadline.tv_nsec += long(TerminationSignals::kGraceMilliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    int waited;
    do {
        waited = ::sem_clockwait(&gTaken, CLOCK_MONOTONIC, &deadline);
    } while (waited != 0 && errno == EINTR);
    if (waited != 0) EndBySignal(gSignal);
}

void Drain()
{
    char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {}
}

} // namespace

namespace TerminationSignals {

void Install(std::function<void()> onRequest)
{
    gRequest = std::move(onRequest);
    if (gPipe[0] >= 0 || !QCoreApplication::instance()) return;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    ::sem_init(&gArrived, 0, 0);
    ::sem_init(&gTaken, 0, 0);
    // The watcher takes none of the signals itself, so the handler runs on
    // another thread and the watcher's end of the process is the default one.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&blocked, signal);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    std::thread(Watch).detach();
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        Drain();
        ::sem_post(&gTaken);
        if (gRequest) RuntimeCall(gRequest);
    });
    struct sigaction action {};
    action.sa_handler = Handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

} // namespace TerminationSignals

#pragma once
// Sees a file opened by another process or thread (inotify): the moment
// another start of the program tries the lock beside the handoff socket.
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

class FileOpenWatch {
public:
    // Opens made before the watch began are not seen.
    explicit FileOpenWatch(const QString& path) : mInotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (mInotify >= 0) ::inotify_add_watch(mInotify, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~FileOpenWatch()
    {
        if (mInotify >= 0) ::close(mInotify);
    }
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    // Waits until the file has been opened since the watch began, or the time is up.
    bool AwaitOpened(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            alignas(inotify_event) char buffer[4096];
            if (::read(mInotify, buffer, sizeof buffer) > 0) return true;
            if (deadline.hasExpired() || mInotify < 0) return false;
            pollfd entry{mInotify, POLLIN, 0};
            ::poll(&entry, 1, int(deadline.remainingTime()));
        }
    }

private:
    int mInotify = -1;
};

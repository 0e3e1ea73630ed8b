/*
 * Installs a seccomp filter that turns one system call into a notification, and a supervisor
 * thread that takes each notification, runs the action for the first, and answers CONTINUE so the
 * call proceeds unchanged. A pipe wakes the supervisor when it is time to stop.
 */
#include "support/SyscallHook.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

SyscallHook::SyscallHook(long number, std::function<void()> action) : mAction(std::move(action))
{
    // Load the call number; on a match fall through to USER_NOTIF, otherwise skip one instruction
    // to ALLOW.
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program {
        (unsigned short)(sizeof filter / sizeof filter[0]), filter
    };
    // No-new-privs lets an unprivileged process install the filter; if either step fails,
    // mListener stays -1 and Installed is false.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::pipe2(mStop, O_CLOEXEC) != 0) return;
    mListener = int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
    // Started after the filter, which it inherits: it never makes the call.
    if (mListener >= 0) mSupervisor = std::thread([this] { Supervise(); });
}

SyscallHook::~SyscallHook()
{
    if (mSupervisor.joinable()) {
        const char stop = 0;
        (void)!::write(mStop[1], &stop, 1);
        mSupervisor.join();
    }
    for (const int fd : {mListener, mStop[0], mStop[1]})
        if (fd >= 0) ::close(fd);
}

void SyscallHook::Supervise()
{
    for (;;) {
        pollfd ready[] = {{mListener, POLLIN, 0}, {mStop[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A stop byte, or a listener that has hung up or is in error, ends the thread.
        if (ready[1].revents != 0 || (ready[0].revents & (POLLHUP | POLLERR)) != 0) return;
        seccomp_notif call{};
        if (::ioctl(mListener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) continue;
        // exchange lets only the first notification run the action.
        if (!mFired.exchange(true) && mAction) mAction();
        seccomp_notif_resp answer{};
        answer.id = call.id;
        answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(mListener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
}

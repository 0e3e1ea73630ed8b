#pragma once
// Test helpers for code that uses the registry: a private registry file per
// test, and child processes that write to it (and may be killed while they do).
#include "platform/registry/RegistryDatabase.h"
#include "support/RegistryScratch.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process and answers its exit code (0 when body returned,
// 1 when it threw, 128 + signal when it was killed).
inline int RunInChild(const std::function<void()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            body();
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body(ack) in a child process, where body loops forever and calls ack(n)
// after each completed write n. Once `wanted` acknowledgements arrived and then
// delayUs microseconds passed, the child is killed with SIGKILL, wherever it is.
// Answers the last acknowledged n (the child may have done more), or -1 when
// the child ended on its own before.
inline long long KillChildAfter(int wanted, int delayUs,
                                const std::function<void(const std::function<void(long long)>&)>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int out = fds[1];
        try {
            body([out](long long n) {
                if (write(out, &n, sizeof n) != ssize_t(sizeof n))
                    _exit(2);
            });
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    long long last = -1;
    int got = 0;
    long long n = 0;
    while (got < wanted && read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) {
        last = n;
        ++got;
    }
    if (delayUs > 0)
        usleep(delayUs);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    return got == wanted ? last : -1;
}

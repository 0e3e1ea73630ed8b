/*
 * Runs the current gtest test again in a child process of the test program and collects its output
 * and its end. ChildEnvironment builds the child's environment and RunningTestFilter picks the
 * test. RunTestInChild forks and execs the child, reads its combined stdout and stderr through a
 * pipe until end of file or time-out, then reaps it. The child learns its role from QM_CHILD_ROLE
 * through ChildRole.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char* const kRoleVariable = "QM_CHILD_ROLE";
}

QByteArray ChildRole() { return qgetenv(kRoleVariable); }

// The role comes first, then the extra variables, then each inherited variable whose name is not
// already set. Names are compared with their '=', so an inherited QM_CHILD_ROLE=x is dropped in
// favour of the new role. An entry without '=' gives an empty name, which every variable starts
// with, so it is dropped too.
QList<QByteArray> ChildEnvironment(const QByteArray& role, const QList<QPair<QByteArray, QByteArray>>& environment)
{
    QList<QByteArray> variables{QByteArray(kRoleVariable) + '=' + role};
    for (const auto& [name, value] : environment) variables << name + '=' + value;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        const QByteArray name = variable.left(variable.indexOf('=') + 1);
        bool replaced = false;
        for (const QByteArray& own : variables) replaced = replaced || own.startsWith(name);
        if (!replaced) variables << variable;
    }
    return variables;
}

QString TestProgram() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

// Names exactly the running test, so the child runs only that one.
QString RunningTestFilter()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=") + QString::fromUtf8(info->test_suite_name()) + u'.'
           + QString::fromUtf8(info->name());
}

// /proc/self/cmdline ends each argument with a NUL, so splitting leaves a final empty element,
// which is removed.
QStringList OwnCommandLine()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList arguments;
    for (const QByteArray& argument : file.readAll().split('\0')) arguments << QString::fromLocal8Bit(argument);
    if (!arguments.isEmpty() && arguments.last().isEmpty()) arguments.removeLast();
    return arguments;
}

ChildResult RunTestInChild(const QByteArray& role, const QList<QPair<QByteArray, QByteArray>>& environment,
                           int timeoutMs, const QByteArray& programName)
{
    ChildResult result;
    const QByteArray filter = RunningTestFilter().toUtf8();
    // Everything the child needs is made before the fork: a multi-threaded
    // parent's child may only call async-signal-safe functions until exec.
    QList<QByteArray> variables = ChildEnvironment(role, environment);
    // The pointers point into the data of variables, which must stay unchanged until execve.
    std::vector<char*> envp;
    for (QByteArray& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    QByteArray name = programName;
    // argv[0] is programName and the only argument is the filter; the file run is always the real
    // test program.
    char* argv[] = {name.data(), const_cast<char*>(filter.constData()), nullptr};
    const QByteArray executable = QFile::encodeName(TestProgram());

    int output[2];
    if (::pipe(output) != 0) return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A group of its own, so that a time-out ends what it started too.
        ::setpgid(0, 0);
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execve(executable.constData(), argv, envp.data());
        ::_exit(127);
    }
    ::close(output[1]);
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd fd{output[0], POLLIN, 0};
        // The remaining time is worked out from the start each round, so the whole wait, not each
        // read, is bounded by timeoutMs; once it is used up, poll gets zero.
        const int remaining = std::max<qint64>(0, timeoutMs - clock.elapsed());
        // A time-out or poll error kills the child's whole process group (negative pid) and marks
        // the result as timed out.
        if (::poll(&fd, 1, static_cast<int>(remaining)) <= 0) {
            ::kill(-pid, SIGKILL);
            result.TimedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(output[0], buffer, sizeof buffer);
        // The parent closed its write end, so end of file comes once the child and every process
        // sharing the pipe have closed it.
        if (count <= 0) break;
        bytes.append(buffer, count);
    }
    ::close(output[0]);
    // The child is reaped after a kill too.
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.Output = QString::fromUtf8(bytes);
    // A normal exit sets the code, a signal sets Signal, and any other status leaves both at their
    // defaults.
    if (WIFEXITED(status)) {
        result.Exited = true;
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Signal = WTERMSIG(status);
    }
    return result;
}

#pragma once
// Runs the current test again in a child process, for what must really happen
// to a process: a crash, a signal, an exit code. The child is this test
// program, started on the same test with the role in QM_CHILD_ROLE; the test
// asks ChildRole() which side it is on.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct ChildResult {
    bool Exited = false; // ended by exit(): ExitCode holds the code
    int ExitCode = -1;
    int Signal = 0;        // ended by this signal
    QString Output;        // stdout and stderr together
    bool TimedOut = false; // killed after the time limit
};

// The role this process was started in, or "" in the parent.
QByteArray ChildRole();

// Starts the running test in a child with the role and the extra environment
// variables, and waits for its end and for every process it started that
// still writes to its output (killing them all after timeoutMs). The child is
// started by programName (its argv[0]): the name the C library's stack lines
// give the program, as a player's start from their own folder gives it.
ChildResult RunTestInChild(const QByteArray& role, const QList<QPair<QByteArray, QByteArray>>& environment = {},
                           int timeoutMs = 60000, const QByteArray& programName = "/proc/self/exe");

// What a child in the role gets as its environment: this process's own, with
// the role and the extra variables set ("NAME=value" each).
QList<QByteArray> ChildEnvironment(const QByteArray& role,
                                   const QList<QPair<QByteArray, QByteArray>>& environment = {});
// The test program's file, and the argument that runs the running test alone.
QString TestProgram();
QString RunningTestFilter();
// The arguments this process was started with, the program first.
QStringList OwnCommandLine();

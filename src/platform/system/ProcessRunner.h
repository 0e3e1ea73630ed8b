#pragma once
// Runs a program to its end: the program named by its full path, its
// arguments handed over as they are (no shell sees them), standard input
// empty, both output streams read while it runs so a talkative tool never
// blocks on a full pipe. A tool still running at the time limit is killed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct ProcessOutcome {
    enum class Ending {
        Exited,     // Status is the exit code
        Signalled,  // Status is the signal that ended it
        NotStarted, // the system refused to start it: FailureName, FailureReason
        TimedOut,   // killed at the time limit
        Stopped,    // killed because the caller asked it to stop
    };
    Ending HowEnded = Ending::NotStarted;
    int Status = 0;
    QByteArray Output;
    QByteArray ErrorOutput;
    QString FailureName;
    QString FailureReason;
};

// Blocks the calling thread until the program has ended; timeLimitMs <= 0
// waits without limit.
ProcessOutcome RunProcess(const QString& programPath, const QStringList& arguments, int timeLimitMs);
// The same, asking shouldStop every 50 ms or so while the program runs; when
// it answers True the program is killed (a worker whose window has closed).
ProcessOutcome RunProcess(const QString& programPath, const QStringList& arguments, int timeLimitMs,
                          const std::function<bool()>& shouldStop);

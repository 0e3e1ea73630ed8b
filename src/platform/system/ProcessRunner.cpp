/*
 * Runs a program synchronously through QProcess and folds how it ended into a ProcessOutcome. The
 * three-argument form passes an empty stop function, so both forms share one wait loop. That loop
 * waits in slices, capped at 50 ms only when a stop function is given. It kills the program on a
 * stop or at the time limit, and the outputs are read only after the program has ended.
 */
#include "platform/system/ProcessRunner.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {
// Fixed names for FailureName; any other code becomes "UnknownError".
QString ErrorName(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart: return QStringLiteral("FailedToStart");
    case QProcess::Crashed: return QStringLiteral("Crashed");
    case QProcess::Timedout: return QStringLiteral("Timedout");
    case QProcess::ReadError: return QStringLiteral("ReadError");
    case QProcess::WriteError: return QStringLiteral("WriteError");
    default: return QStringLiteral("UnknownError");
    }
}
} // namespace

ProcessOutcome RunProcess(const QString& programPath, const QStringList& arguments, int timeLimitMs)
{
    return RunProcess(programPath, arguments, timeLimitMs, nullptr);
}

ProcessOutcome RunProcess(const QString& programPath, const QStringList& arguments, int timeLimitMs,
                          const std::function<bool()>& shouldStop)
{
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(programPath);
    process.setArguments(arguments);
    // A program that reads its input sees its end at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    // -1 waits as long as starting takes. A failure returns here, with Status 0 and no output.
    if (!process.waitForStarted(-1)) {
        outcome.HowEnded = ProcessOutcome::Ending::NotStarted;
        outcome.FailureName = ErrorName(process.error());
        outcome.FailureReason = process.errorString();
        return outcome;
    }
    // QProcess drains both pipes into its buffers while it waits. With a
    // stop question the wait goes in short slices, asking between them.
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    bool stopped = false;
    for (;;) {
        // The slice is the time left, never below 0, or -1 for no limit. A 5000 ms limit after
        // 4980 ms gives 20, and with a stop function min(20, 50) = 20.
        int slice = timeLimitMs > 0 ? int(qMax<qint64>(0, timeLimitMs - clock.elapsed())) : -1;
        if (shouldStop) slice = slice < 0 ? 50 : qMin(slice, 50);
        finished = process.waitForFinished(slice);
        // A program found NotRunning after a wait that answered false still counts as finished.
        if (finished || process.state() == QProcess::NotRunning) {
            finished = true;
            break;
        }
        if (shouldStop && shouldStop()) {
            stopped = true;
            break;
        }
        if (timeLimitMs > 0 && clock.elapsed() >= timeLimitMs) break;
    }
    if (!finished) {
        // The unlimited wait after kill makes the exit status and the buffered output final before
        // they are read.
        process.kill();
        process.waitForFinished(-1);
        outcome.HowEnded = stopped ? ProcessOutcome::Ending::Stopped : ProcessOutcome::Ending::TimedOut;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        outcome.HowEnded = ProcessOutcome::Ending::Signalled;
    } else {
        outcome.HowEnded = ProcessOutcome::Ending::Exited;
    }
    outcome.Status = process.exitCode();
    outcome.Output = process.readAllStandardOutput();
    outcome.ErrorOutput = process.readAllStandardError();
    return outcome;
}

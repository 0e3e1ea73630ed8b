#include "platform/system/ProcessRunner.h"

#include <QProcess>

namespace {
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
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(programPath);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        outcome.HowEnded = ProcessOutcome::Ending::NotStarted;
        outcome.FailureName = ErrorName(process.error());
        outcome.FailureReason = process.errorString();
        return outcome;
    }
    // QProcess drains both pipes into its buffers while it waits.
    if (!process.waitForFinished(timeLimitMs > 0 ? timeLimitMs : -1)) {
        process.kill();
        process.waitForFinished(-1);
        outcome.HowEnded = ProcessOutcome::Ending::TimedOut;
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

/*
 * Runs an external tool through RunProcess and turns its ending into the runner's Result,
 * ErrorCode and HadError fields. The instance Run clears the result and flag, checks the path,
 * maps each ProcessOutcome ending to a code, then decodes the output. The static forms run a fresh
 * runner for one call and hand back its code and text.
 */
#include "core/NSTaskTPX.h"

#include "core/UniversalExtension.h"
#include "platform/system/ProcessRunner.h"
#include "platform/values/LineEndings.h"

#include <QFileInfo>

namespace {
QString AsText(const QByteArray& bytes, bool convertText)
{
    // Without conversion each byte becomes one Latin-1 character, so no byte is lost or replaced.
    if (!convertText) return QString::fromLatin1(bytes);
    return ReplaceLineEndings(UniversalExtension::EnsureUTF8EncodingTPX(bytes), EndOfLine());
}
} // namespace

void NSTaskTPX::Run(const QString& toolPath, const QStringList& arguments, bool convertText)
{
    // Clearing first lets one runner be reused without text or the flag from an earlier call
    // showing through.
    HadError = false;
    Result.clear();
    const QFileInfo tool(toolPath);
    // Only an absolute path to an existing file is run; a bare tool name is refused, not looked up
    // on the search path.
    if (toolPath.isEmpty() || !tool.isAbsolute() || !tool.exists()) {
        Result = QStringLiteral("Failed to execute the command was the tool was not found: ") + toolPath;
        HadError = true;
        return;
    }
    const ProcessOutcome outcome = RunProcess(toolPath, arguments, TimeLimitMilliseconds);
    switch (outcome.HowEnded) {
    case ProcessOutcome::Ending::NotStarted:
        Result = outcome.FailureReason + EndOfLine() + EndOfLine() + outcome.FailureName;
        ErrorCode = -1;
        HadError = true;
        return;
    case ProcessOutcome::Ending::TimedOut:
    case ProcessOutcome::Ending::Stopped:
        Result = QStringLiteral("The tool did not finish in time and was stopped: ") + toolPath;
        ErrorCode = -1;
        HadError = true;
        return;
    // A signal reported with status 0 still gives 2, so a signalled tool never reports the success
    // code 0.
    case ProcessOutcome::Ending::Signalled: ErrorCode = outcome.Status != 0 ? outcome.Status : 2; break;
    case ProcessOutcome::Ending::Exited: ErrorCode = outcome.Status; break;
    }
    Result = AsText(outcome.Output, convertText);
    // A tool that only complained on its error output and still exited with 0
    // leaves the output empty, as its output was.
    if (ErrorCode != 0 && Result.isEmpty()) Result = AsText(outcome.ErrorOutput, convertText);
}

qint64 NSTaskTPX::Run(const QString& toolPath, const QStringList& arguments, QString& output, bool convertText)
{
    // A local runner keeps this call's fields apart from any other instance and uses the default
    // time limit.
    NSTaskTPX runner;
    runner.Run(toolPath, arguments, convertText);
    output = runner.Result;
    return runner.ErrorCode;
}

qint64 NSTaskTPX::RunForExitCode(const QString& toolPath, const QStringList& arguments, bool convertText)
{
    QString ignored;
    return Run(toolPath, arguments, ignored, convertText);
}

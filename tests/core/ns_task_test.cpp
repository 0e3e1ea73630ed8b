// The external-tool runner with real child processes.
#include "core/NSTaskTPX.h"
#include "platform/values/LineEndings.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Scripts run through the shell's -c option, so each case can write to either stream and choose
// its own exit code.
const QString kShell = QStringLiteral("/bin/sh");

QStringList Script(const QString& text) { return {QStringLiteral("-c"), text}; }

TEST(NSTask, ExitCodesAndWhichStreamBecomesTheResult)
{
    EnsureTestRuntime();
    // Result is standard output, except that a failing run with nothing on standard output reports
    // its error text instead. A run that ends by a signal reports the signal's number as
    // ErrorCode. HadError stays false in every row because the tool did start.
    const struct {
        const char* script;
        qint64 code;
        QString result;
    } cases[] = {
        {"printf abc", 0, QStringLiteral("abc")},
        {"printf oops >&2; exit 3", 3, QStringLiteral("oops")},
        {"printf warning >&2; exit 0", 0, QString()}, // error text alone does not count on success
        {"printf out; printf err >&2; exit 1", 1, QStringLiteral("out")},
        {"kill -9 $$", 9, QString()}, // ended by a signal: its number
    };
    for (const auto& c : cases) {
        // A new runner for each row, so nothing carries over from the previous case.
        NSTaskTPX runner;
        runner.Run(kShell, Script(QString::fromLatin1(c.script)), true);
        EXPECT_EQ(runner.ErrorCode, c.code) << c.script;
        EXPECT_EQ(runner.Result, c.result) << c.script;
        EXPECT_FALSE(runner.HadError) << c.script;
    }
}

TEST(NSTask, ArgumentsReachTheToolAsTheyStand)
{
    EnsureTestRuntime();
    QString output;
    // The static form returns the exit code and fills output. "$HOME; echo hi" reaches echo as one
    // literal argument, unexpanded, because no shell sits in between.
    EXPECT_EQ(NSTaskTPX::Run(QStringLiteral("/bin/echo"), {QStringLiteral("$HOME; echo hi"), QStringLiteral("a b")},
                             output, true),
              0);
    EXPECT_EQ(output, QStringLiteral("$HOME; echo hi a b") + EndOfLine());
    // With no arguments echo prints only a line break, which arrives converted to EndOfLine
    // because the last argument is true.
    EXPECT_EQ(NSTaskTPX::Run(QStringLiteral("/bin/echo"), {}, output, true), 0);
    EXPECT_EQ(output, EndOfLine());
}

TEST(NSTask, AMissingOrRefusedToolIsAFailure)
{
    EnsureTestRuntime();
    NSTaskTPX runner;
    // ErrorCode is set to 5 first, so the next check can show that a failed start leaves it alone.
    runner.Run(kShell, Script(QStringLiteral("exit 5")), true);
    ASSERT_EQ(runner.ErrorCode, 5);
    const QString missing = QStringLiteral("/no/such/tool");
    runner.Run(missing, {}, true);
    EXPECT_TRUE(runner.HadError);
    EXPECT_EQ(runner.Result, QStringLiteral("Failed to execute the command was the tool was not found: ") + missing);
    EXPECT_EQ(runner.ErrorCode, 5); // kept from the run before

    QString output;
    // A relative tool path also fails to execute, yet the static form returns 0 and puts the
    // failure text in output.
    EXPECT_EQ(NSTaskTPX::Run(QStringLiteral("relative/tool"), {}, output, true), 0);
    EXPECT_TRUE(output.startsWith(QStringLiteral("Failed to execute")));

    // A plain text file exists but cannot be run. The result is HadError, ErrorCode -1, and a
    // Result ending with two line breaks followed by the error name FailedToStart.
    QTemporaryDir folder;
    const QString notProgram = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notProgram);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    file.close();
    NSTaskTPX refused;
    refused.Run(notProgram, {}, true);
    EXPECT_TRUE(refused.HadError);
    EXPECT_EQ(refused.ErrorCode, -1);
    EXPECT_TRUE(refused.Result.endsWith(EndOfLine() + EndOfLine() + QStringLiteral("FailedToStart")))
        << refused.Result.toStdString();
}

TEST(NSTask, LineEndingsAreConvertedOnlyWhenAsked)
{
    EnsureTestRuntime();
    // printf writes a CRLF, a lone CR, an LF and the two UTF-8 bytes of é.
    const QStringList args = Script(QStringLiteral("printf 'a\\r\\nb\\rc\\n\\303\\251'"));
    QString output;
    // With conversion, each of the three endings becomes EndOfLine and the bytes decode as UTF-8.
    NSTaskTPX::Run(kShell, args, output, true);
    EXPECT_EQ(output, QStringLiteral("a") + EndOfLine() + QStringLiteral("b") + EndOfLine() + QStringLiteral("c")
                          + EndOfLine() + QStringLiteral("\u00e9"));
    // Without conversion the raw endings stay and each byte becomes one character, so the Latin-1
    // bytes of output equal the tool's raw bytes.
    NSTaskTPX::Run(kShell, args, output, false);
    EXPECT_EQ(output.toLatin1(), QByteArray("a\r\nb\rc\n\xc3\xa9"));
}

TEST(NSTask, LargeOutputOnBothStreamsDoesNotBlockTheTool)
{
    EnsureTestRuntime();
    NSTaskTPX runner;
    // One MiB goes to each stream, standard error first. The run must still finish with exit 4,
    // and Result must be the whole standard output.
    runner.Run(kShell,
               Script(QStringLiteral(
                   "head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero | tr '\\0' o; exit 4")),
               false);
    EXPECT_FALSE(runner.HadError);
    EXPECT_EQ(runner.ErrorCode, 4);
    EXPECT_EQ(runner.Result.size(), 1048576);
    EXPECT_TRUE(runner.Result.startsWith(QLatin1Char('o')));
}

TEST(NSTask, AToolThatOverrunsItsTimeIsStopped)
{
    EnsureTestRuntime();
    NSTaskTPX runner;
    // A 200 ms limit against a 60-second sleep: the tool is stopped, HadError is set, ErrorCode is
    // -1, and Result explains that it did not finish.
    runner.TimeLimitMilliseconds = 200;
    runner.Run(kShell, Script(QStringLiteral("sleep 60")), true);
    EXPECT_TRUE(runner.HadError);
    EXPECT_EQ(runner.ErrorCode, -1);
    EXPECT_TRUE(runner.Result.contains(QStringLiteral("did not finish")));
}

} // namespace

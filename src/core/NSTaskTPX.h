#pragma once
// Runs a command-line tool named by its full path with a list of arguments,
// waits for its end and keeps its exit code and output text.
//
// Result: the standard output (or, when the tool failed and wrote nothing
// there, its error output), or the text of a failure. ErrorCode: the exit
// code; the signal number, or 2, for a tool ended by a signal; -1 when the
// system refused to start it or it overran the time limit. HadError: the tool
// was not found, not started or overran.
#include <QString>
#include <QStringList>

class NSTaskTPX {
public:
    virtual ~NSTaskTPX() = default;

    QString Result;
    qint64 ErrorCode = 0;
    bool HadError = false;
    // A tool still running after this long is stopped.
    int TimeLimitMilliseconds = 5 * 60 * 1000;

    // With convertText the output is read as text and its line endings made
    // the platform's; without it each byte of the output is one character.
    virtual void Run(const QString& toolPath, const QStringList& arguments, bool convertText);

    // A runner for one call: the exit code, and the output into output.
    static qint64 Run(const QString& toolPath, const QStringList& arguments, QString& output, bool convertText);
    // The same without the output (C++ cannot overload the instance Run on its result).
    static qint64 RunForExitCode(const QString& toolPath, const QStringList& arguments, bool convertText);
};

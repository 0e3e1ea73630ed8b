/*
 * Both functions work on a text split into lines at the platform's line end and join it again the
 * same way. CrashTextOfReport turns a report's bare facts into the form StackSection builds: begin
 * marker, head lines, an empty line, stack lines, end marker. AnonymousCrashText walks the lines
 * of either form with a three-state cursor (Other, Head, Stack), so that only lines inside a stack
 * have their module name rewritten and every other line gets the general text rule.
 */
#include "bugreporter/CrashText.h"

#include "bugreporter/BugReporter.h"
#include "platform/runtime/StackLine.h"
#include "platform/values/LineEndings.h"

namespace BugReporter {

namespace {

const QString kStackBegin = QStringLiteral("------> Vt Stack: Begin <------");
const QString kStackEnd = QStringLiteral("------> Vt Stack: End <------");
const QString kVersionLine = QStringLiteral("Version: ");
const QString kExceptionLine = QStringLiteral("Exception Type: ");

} // namespace

QStringList StackSection(const QStringList& head, const QStringList& stack)
{
    QStringList lines{kStackBegin};
    for (const QString& line : head) lines << Log(line);
    lines << Log(QString());
    lines << stack;
    lines << kStackEnd;
    return lines;
}

std::optional<QString> CrashTextOfReport(const QString& report)
{
    QStringList lines = report.split(EndOfLine());
    // Example: "Version: 1.2", "Exception Type: SIGSEGV", "", "#0 frame", "" loses its version
    // line, giving head ["Exception Type: SIGSEGV"] and stack ["#0 frame"].
    if (!lines.isEmpty() && lines.first().startsWith(kVersionLine)) lines.removeFirst();
    const qsizetype blank = lines.indexOf(QString());
    // blank is -1 when there is no empty line and 0 when the first remaining line is empty; both
    // are rejected, so the head always holds at least the exception line.
    if (blank < 1 || !lines.first().startsWith(kExceptionLine)) return std::nullopt;
    QStringList stack = lines.mid(blank + 1);
    // The last frame's line ends like every other.
    while (!stack.isEmpty() && stack.last().isEmpty()) stack.removeLast();
    return StackSection(lines.mid(0, blank), stack).join(EndOfLine());
}

QString AnonymousCrashText(const QString& text, const UserTraces& user)
{
    QStringList lines = text.split(EndOfLine());
    enum class Part { Other, Head, Stack };
    // A report's facts begin with the exception line, after the version line.
    const qsizetype first = !lines.isEmpty() && lines.first().startsWith(kVersionLine) ? 1 : 0;
    // A bare report has no begin marker, so it starts in Head when its first fact is the exception
    // line; a made crash text starts in Other and enters Head at the marker.
    Part part = lines.value(first).startsWith(kExceptionLine) ? Part::Head : Part::Other;
    for (QString& line : lines) {
        if (line == kStackBegin) {
            part = Part::Head;
        } else if (line == kStackEnd) {
            part = Part::Other;
        } else if (part == Part::Head && line.isEmpty()) {
            part = Part::Stack;
        } else if (part == Part::Stack) {
            // Only a line that ReadStackLine can parse is rebuilt with just its module name
            // changed; continue skips the general rewrite. An unparsed stack line falls through to
            // AnonymousText.
            if (std::optional<StackFrameName> frame = ReadStackLine(line)) {
                frame->Module = AnonymousName(frame->Module, user);
                line = StackFrameText(*frame);
                continue;
            }
        }
        line = AnonymousText(line, user);
    }
    return lines.join(EndOfLine());
}

} // namespace BugReporter

/*
 * Sends each debug line to the installed sink or, when none is set, to stderr as UTF-8 followed by
 * a newline.
 */
#include "platform/runtime/DebugLog.h"

#include <cstdio>

namespace System {

namespace {
DebugLogSink& Sink()
{
    // A function-local static, built on first use, so logging works before any sink is installed.
    static DebugLogSink sink;
    return sink;
}
} // namespace

void DebugLog(const QString& line)
{
    if (Sink()) {
        Sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

DebugLogSink SetDebugLogSink(DebugLogSink sink)
{
    DebugLogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

} // namespace System

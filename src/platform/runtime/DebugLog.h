#pragma once
// The system debug log. Lines go to stderr by default; tests install a sink to
// read what was written.
#include <QString>
#include <functional>

namespace System {

void DebugLog(const QString& line);

using DebugLogSink = std::function<void(const QString&)>;
// Replaces the sink; an empty function restores the default. Answers the previous sink.
DebugLogSink SetDebugLogSink(DebugLogSink sink);

} // namespace System

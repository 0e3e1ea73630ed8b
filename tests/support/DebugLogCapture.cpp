/*
 * Construction installs a sink that appends each debug log line to Lines and keeps the sink it
 * replaced; destruction puts that sink back. Contains looks for a fragment in any line.
 */
#include "support/DebugLogCapture.h"

DebugLogCapture::DebugLogCapture()
{
    mPrevious = System::SetDebugLogSink([this](const QString& line) { Lines << line; });
}

DebugLogCapture::~DebugLogCapture() { System::SetDebugLogSink(std::move(mPrevious)); }

bool DebugLogCapture::Contains(const QString& fragment) const
{
    for (const QString& line : Lines)
        if (line.contains(fragment)) return true;
    return false;
}

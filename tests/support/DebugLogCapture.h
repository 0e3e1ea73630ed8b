#pragma once
// Collects the lines written to the system debug log while it lives.
#include "platform/runtime/DebugLog.h"

#include <QStringList>

class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    QStringList Lines;
    bool Contains(const QString& fragment) const;

private:
    System::DebugLogSink mPrevious;
};

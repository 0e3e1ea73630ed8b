#pragma once
// The report panel's worker: gathers the detailed system profile off the
// interface thread, so that the uploading page keeps drawing. It asks for one
// interface update as soon as it starts. A profile that cannot be gathered
// leaves the result empty and the error in ErrorMessage: the user's report is
// still sent, without the profile.
#include "bugreporter/ThreadTPX.h"

#include <atomic>

class ThreadSystemReport : public ThreadTPX {
public:
    // Ends the worker while the profile it writes still exists.
    ~ThreadSystemReport() override;

    bool ObtainProfile = false;
    QString SystemProfileResult;

    // Asked by the owner before it stops the worker: a tool still running is
    // killed, so the stop does not wait for it.
    void CancelTool() { mCancelTool = true; }

protected:
    void OnRun() override;

private:
    std::atomic<bool> mCancelTool{false};
};

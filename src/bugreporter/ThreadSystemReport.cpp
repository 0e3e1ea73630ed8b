/*
 * Runs the detailed, silent profile on the worker; exceptions become an empty result plus
 * ErrorMessage.
 */
#include "bugreporter/ThreadSystemReport.h"

#include "bugreporter/SystemProfile.h"

#include <exception>

ThreadSystemReport::~ThreadSystemReport()
{
    // Cancel first, so StopAndWait does not block on a running tool.
    CancelTool();
    StopAndWait();
}

void ThreadSystemReport::OnRun()
{
    RequestGUIUpdate(true);
    if (!ObtainProfile) return;
    try {
        SystemProfileResult = BugReporter::GetSystemProfile(true, true, [this] { return mCancelTool.load(); });
    } catch (const std::exception& error) {
        SystemProfileResult.clear();
        HadErrors = true;
        ErrorMessage = QString::fromLocal8Bit(error.what());
    }
}

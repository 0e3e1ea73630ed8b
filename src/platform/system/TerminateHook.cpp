#include "platform/system/TerminateHook.h"

#include "platform/system/CrashReportFile.h"
#include "platform/system/CrashWindowLauncher.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>
#include <unistd.h>

namespace {

std::function<void()> gAction;
std::thread::id gInterfaceThread;
std::atomic<bool> gEntered{false};
const std::atomic<bool>* gAlreadyCrashed = nullptr;

[[noreturn]] void OnTerminate()
{
    // Only the first thread to get here reports; a second one ends the process.
    if (!gEntered.exchange(true)) {
        if (std::this_thread::get_id() == gInterfaceThread && gAction) {
            try {
                gAction();
            } catch (...) {
            }
        } else if (!gAlreadyCrashed || !gAlreadyCrashed->load()) {
            // Not after a crash the program has taken up already (its crash
            // window may be showing): then the process only ends.
            if (CrashReportFile::Write("C++ exception")) CrashWindowLauncher::StartForWrittenReport();
        }
    }
    std::fflush(nullptr);
    ::_exit(1);
}

} // namespace

namespace TerminateHook {

void Install(std::function<void()> onInterfaceThread, const std::atomic<bool>* alreadyCrashed)
{
    gAlreadyCrashed = alreadyCrashed;
    gAction = std::move(onInterfaceThread);
    gInterfaceThread = std::this_thread::get_id();
    std::set_terminate(OnTerminate);
}

} // namespace TerminateHook

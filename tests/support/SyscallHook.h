#pragma once
// Puts a test's own step between two steps of the code under test, with no
// waiting on time: the first time this thread, or one it starts afterwards,
// makes the system call, the action runs on a thread of its own while the
// call waits, and then the call goes on as it was made (seccomp's user
// notification). What another user does at just that moment is played so.
// For a forked child only: the filter stays for the rest of the process.
#include <atomic>
#include <functional>
#include <thread>

class SyscallHook {
public:
    SyscallHook(long number, std::function<void()> action);
    ~SyscallHook();
    SyscallHook(const SyscallHook&) = delete;
    SyscallHook& operator=(const SyscallHook&) = delete;

    // False where the system refused the filter.
    bool Installed() const { return mListener >= 0; }
    // Whether the call was made, and the action run.
    bool Fired() const { return mFired; }

private:
    void Supervise();

    std::function<void()> mAction;
    int mListener = -1;
    int mStop[2] = {-1, -1};
    std::atomic<bool> mFired = false;
    std::thread mSupervisor;
};

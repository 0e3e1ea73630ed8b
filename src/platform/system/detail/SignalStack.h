#pragma once
// The stack the crash hooks' signal handler runs on, for the calling thread:
// a thread that overflowed its own stack has none left to run the handler
// on, and the system keeps one such stack per thread. A thread makes one at
// its start and lets it go at its end, which puts back the stack it had
// replaced (a sanitizer keeps one of its own on every thread).
#include <csignal>
#include <cstddef>

class SignalStack {
public:
    // Room for the report, its call stack and the start of the crash window.
    static constexpr size_t kSize = 128 * 1024;

    SignalStack();
    ~SignalStack();
    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;

private:
    void* mMemory = nullptr;
    size_t mLength = 0;
    stack_t mPrevious{};
    bool mInstalled = false;
};

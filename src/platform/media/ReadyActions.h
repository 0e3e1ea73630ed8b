#pragma once
// Actions that wait until something is ready: kept in the order they were
// asked for and run in that order once it is; asked for after that, run at
// once. An action that asks for another while the kept ones run has it run
// after them. On the interface thread only.
#include <deque>
#include <functional>

class ReadyActions {
public:
    // Runs the action now when ready; else keeps it for Ready().
    void RunOrKeep(std::function<void()> action);
    // Ready from now on: runs what was kept, in order.
    void Ready();
    bool IsReady() const { return mReady; }

private:
    bool mReady = false;
    std::deque<std::function<void()>> mKept;
};

#include "platform/media/ReadyActions.h"

void ReadyActions::RunOrKeep(std::function<void()> action)
{
    if (mReady)
        action();
    else
        mKept.push_back(std::move(action));
}

void ReadyActions::Ready()
{
    // Ready only once the queue is empty, so an action asked for while the
    // kept ones run waits its turn behind them.
    while (!mKept.empty()) {
        std::function<void()> action = std::move(mKept.front());
        mKept.pop_front();
        action();
    }
    mReady = true;
}

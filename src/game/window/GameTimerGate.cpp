/*
 * Holds back timer firings while any Click guard lives. Once the last guard is gone, a zero-period
 * single-shot timer replays them in their order.
 */
#include "game/window/GameTimerGate.h"

#include "platform/runtime/Timer.h"

GameTimerGate::GameTimerGate() : mAfterClick(std::make_unique<Timer>())
{
    mAfterClick->SetPeriod(0);
    mAfterClick->Action = [this] { RunWaiting(); };
}

GameTimerGate::~GameTimerGate() = default;

GameTimerGate::Click::Click(GameTimerGate& gate) : mGate(gate) { ++mGate.mDepth; }

GameTimerGate::Click::~Click() { mGate.Leave(); }

void GameTimerGate::Run(const Timer* timer, std::function<void()> action)
{
    if (mDepth > 0) {
        // A null timer records settings 0 and is never dropped later.
        mWaiting.push_back({timer, timer ? timer->Settings() : 0, std::move(action)});
        return;
    }
    action();
}

void GameTimerGate::Leave()
{
    // Only the outermost click schedules the replay, and only when something waits.
    if (--mDepth > 0 || mWaiting.empty()) return;
    // From the event loop, not from inside the handler that ends the click.
    mAfterClick->SetRunMode(Timer::ModeSingle);
}

void GameTimerGate::RunWaiting()
{
    // A click begun by a replayed action stops the loop; the rest wait for its end.
    while (!mWaiting.empty() && mDepth == 0) {
        Waiting waiting = std::move(mWaiting.front());
        mWaiting.erase(mWaiting.begin());
        // Changed settings mean the click set this timer anew, so its old firing is dropped.
        if (waiting.timer && waiting.timer->Settings() != waiting.settings) continue;
        waiting.action();
    }
}

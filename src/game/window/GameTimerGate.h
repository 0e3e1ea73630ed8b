#pragma once
// Keeps the game's timers out of the middle of a click. The story expects a
// timer to act between clicks; a message box opened during a click runs a
// nested event loop, in which a timer would otherwise fire. While a click is
// being handled, a timer's action waits and runs once the click has ended,
// from the event loop.
#include <functional>
#include <memory>
#include <vector>

class Timer;

class GameTimerGate {
public:
    GameTimerGate();
    ~GameTimerGate();
    GameTimerGate(const GameTimerGate&) = delete;
    GameTimerGate& operator=(const GameTimerGate&) = delete;

    // Marks a click for as long as it lives; clicks may nest.
    class Click {
    public:
        explicit Click(GameTimerGate& gate);
        ~Click();
        Click(const Click&) = delete;
        Click& operator=(const Click&) = delete;

    private:
        GameTimerGate& mGate;
    };

    bool InClick() const { return mDepth > 0; }

    // Runs the action now, or after the click when one is being handled.
    void Run(std::function<void()> action);

private:
    void Leave();
    void RunWaiting();

    int mDepth = 0;
    std::vector<std::function<void()>> mWaiting;
    std::unique_ptr<Timer> mAfterClick;
};

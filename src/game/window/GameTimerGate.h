#pragma once
// Keeps the game's timers out of the middle of a click. The story expects a
// timer to act between clicks; a message box opened during a click runs a
// nested event loop, in which a timer would otherwise fire. While a click is
// being handled, a timer's action waits and runs once the click has ended,
// from the event loop. A waiting action is dropped when the click set its
// timer anew (stopped, restarted or started it again): the click has decided
// what that timer does next, and the old firing no longer stands.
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
    // Whether firings are held back for after the click.
    bool HasWaiting() const { return !mWaiting.empty(); }

    // Runs the firing of the timer now, or after the click when one is being
    // handled and the click leaves the timer as it was.
    void Run(const Timer* timer, std::function<void()> action);

private:
    void Leave();
    void RunWaiting();

    int mDepth = 0;
    struct Waiting {
        const Timer* timer;
        unsigned long long settings; // the timer's settings when it fired
        std::function<void()> action;
    };
    std::vector<Waiting> mWaiting;
    std::unique_ptr<Timer> mAfterClick;
};

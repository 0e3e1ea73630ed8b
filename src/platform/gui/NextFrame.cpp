#include "platform/gui/NextFrame.h"

#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace {

struct WaitingAction {
    quint64 Id;
    std::function<void()> Action;
};

std::deque<WaitingAction>& Waiting()
{
    static std::deque<WaitingAction> waiting;
    return waiting;
}

// Runs the waiting actions up to and including the one with the id; all of them without one.
void RunWaiting(std::optional<quint64> upTo = std::nullopt)
{
    std::vector<std::function<void()>> due;
    auto& waiting = Waiting();
    while (!waiting.empty() && (!upTo || waiting.front().Id <= *upTo)) {
        due.push_back(std::move(waiting.front().Action));
        waiting.pop_front();
    }
    // Taken off the list first: an action may itself wait for the next frame.
    for (const auto& action : due) RuntimeCall(action);
}

} // namespace

void CallAfterNextFrame(std::function<void()> action, int latestMs)
{
    if (!action) return;
    static quint64 lastId = 0;
    const quint64 id = ++lastId;
    Waiting().push_back({id, std::move(action)});
    QTimer::singleShot(std::max(latestMs, 0), QCoreApplication::instance(), [id] {
        const auto& waiting = Waiting();
        if (std::any_of(waiting.begin(), waiting.end(), [id](const WaitingAction& w) { return w.Id == id; }))
            RunWaiting(id);
    });
}

void _FramePainted()
{
    if (Waiting().empty()) return;
    // Queued: the frame reaches the screen when the paint pass that called
    // this has ended.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { RunWaiting(); });
}
